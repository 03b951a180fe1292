// The in-filer's read operations, the walk over "objects" and the object and database-reference
// entries, read straight into the drawing's database.
#include <gtest/gtest.h>

#include "filer/normalize_path_separators.h"
#include "host/db_reference.h"
#include "host/services.h"
#include "json_in_filer_test_support.h"
#include "stand_in_hooks.h"
#include "tests/drawing_snapshot.h"
#include "tests/scratch_directory.h"

namespace Tarvel {
namespace {

using TarvelApp::Database;

// GetRefIds reports a pointer and a count through its arguments. The two pointers in the braces
// select the vector's range constructor, so the ids are copied; a count of 0 gives an empty
// vector.
std::vector<int32_t> RefIds(const TRDbReference& reference)
{
    const int32_t* ids = nullptr;
    int count = 0;
    reference.GetRefIds(ids, count);
    return {ids, ids + count};
}

// number is the one in the database, not the file's, and must be taken. An object that is not a
// reference makes the cast throw std::bad_cast, which fails the test instead of reading a wrong
// type.
const TRDbReference& Reference(int32_t number)
{
    return dynamic_cast<const TRDbReference&>(*Database().GetDbObject(number));
}

using JSONInFilerDocumentTest = InFilerTest;

TEST_F(JSONInFilerDocumentTest, ADocumentWithoutObjectsCreatesNothing)
{
    const std::string before = TarvelApp::DrawingSnapshot();
    // The database is not reset between the texts: as each must leave it as it was, one snapshot
    // taken before the loop serves for all three.
    for (const std::wstring text : {L"{}", L"{\"objects\": []}", L"{\"other\": 5}"}) {
        SCOPED_TRACE(NarrowBytes(text));
        Read(text);
        EXPECT_EQ(TarvelApp::DrawingSnapshot(), before);
        EXPECT_TRUE(filer.GetIDTranslationMap().empty());
    }
}

TEST_F(JSONInFilerDocumentTest, ObjectEntriesApplyTheirPairsInFileOrder)
{
    // No "type": an object. Class and name before "id" are set before the object enters the
    // database; the second "name" wins; "parentId" is the file's number, untranslated.
    Read(LR"({"objects": [
        {"class": "TR_Part", "name": "erst", "id": 42, "name": "Platte", "parentId": 7, "unknown": [1]},
        {"type": 233, "id": 43, "name": "Mutter"}]})");
    // The fresh database already holds object 1, so new objects are numbered from 2 in file order:
    // the file's 42 becomes 2 and 43 becomes 3, as the translation map at the end records.
    const TRObject& plate = Object(2);
    EXPECT_EQ(plate.GetClassName(), "TR_Part");
    EXPECT_EQ(plate.GetName(), "Platte");
    EXPECT_EQ(plate.GetParentId()->GetTRId(), 7);
    EXPECT_EQ(plate.GetParentId()->GetDatabaseId(), 1);
    EXPECT_EQ(Object(3).GetName(), "Mutter");
    EXPECT_EQ(filer.GetIDTranslationMap(), (std::map<int32_t, int32_t>{{42, 2}, {43, 3}}));
}

TEST_F(JSONInFilerDocumentTest, UnderStateRestoreObjectsKeepTheFilesNumbers)
{
    filer.SetStateRestore(true);
    Read(LR"({"objects": [{"id": 42, "name": "Platte"},
        {"type": 278, "id": 43, "label": 1}]})");
    EXPECT_EQ(Object(42).GetName(), "Platte");
    // The reference keeps 43 as the object keeps 42. Nothing is renumbered, so there is no pair to
    // enter and the translation map stays empty.
    EXPECT_NE(Database().GetDbObject(43), nullptr);
    EXPECT_TRUE(filer.GetIDTranslationMap().empty());
}

// An entry without "id" is added all the same, under a new number that no number of the file
// stands for, so that its CAD entities are held by an object of the drawing; so are those that
// an entry lists before its "id".
TEST_F(JSONInFilerDocumentTest, AnEntryWithoutIdIsAddedUnderANewNumberThatTheFileDoesNotName)
{
    Read(LR"({"objects": [{"name": "ohne", "cadObjects": [{"id": 9}], "members": [{"real": {"value": 1}}]},
        {"type": 279, "partId": 9}, {"cadObjects": [{"id": 8}], "id": 4, "name": "danach"}]})");
    // Each entity comes before its object: #2 of "ohne" (#3), #5 of "danach" (#6).
    const TRObject& unnumbered = Object(3);
    EXPECT_EQ(unnumbered.GetName(), "ohne");
    EXPECT_EQ(unnumbered.GetMembers().size(), 1u);
    // partId is kept as the file gives it, although the map below translates the file's 9 to 2.
    EXPECT_EQ(Reference(4).GetPartId(), 9);
    EXPECT_EQ(Object(6).GetName(), "danach");
    for (const auto& [entity, owner] : {std::pair{2, 3}, {5, 6}}) {
        SCOPED_TRACE(entity);
        EXPECT_EQ(TarvelApp::Build::IdOf(entity)->GetCADEntity()->GetOwnerId()->GetTRId(), owner);
    }
    // Object 3 and reference 4 came without an id, so no number of the file leads to them. 8 and 4
    // belong to the same entry, yet 8 has the lower new number, 5, because the entity is added
    // before its object.
    EXPECT_EQ(filer.GetIDTranslationMap(), (std::map<int32_t, int32_t>{{4, 6}, {8, 5}, {9, 2}}));
}

TEST_F(JSONInFilerDocumentTest, ReferenceEntriesTakeTheirKeysByName)
{
    // In the first entry "type" stands last and still decides what is created, so the reader must
    // know it before it applies the other pairs. "class" has no meaning for a reference and is
    // passed over.
    Read(LR"({"objects": [
        {"refIdsArray": [5, 6], "solidIndex": 3, "splitParentId": 9, "splitIndex": 2, "partId": 8, "label": 2,
         "operationId": 4, "id": 20, "class": "anything", "type": 278},
        {"type": 279, "id": 21, "partId": 8},
        {"type": 280, "id": 22}]})");
    const TRDbReference& face = Reference(2);
    EXPECT_EQ(face.GetKind(), TRDbReference::FaceKind);
    EXPECT_EQ(face.GetOperationId(), 4);
    EXPECT_EQ(face.GetLabel(), 2);
    EXPECT_EQ(face.GetPartId(), 8);
    EXPECT_EQ(face.GetSplitIndex(), 2);
    EXPECT_EQ(face.GetSplitParentId(), 9);
    EXPECT_EQ(face.solidIndex, 3);
    EXPECT_EQ(RefIds(face), (std::vector<int32_t>{5, 6}));
    EXPECT_EQ(Reference(3).GetKind(), TRDbReference::EdgeKind);
    EXPECT_EQ(Reference(3).solidIndex, 0);
    EXPECT_TRUE(RefIds(Reference(3)).empty());
    EXPECT_EQ(Reference(4).GetKind(), TRDbReference::VertexKind);
    EXPECT_EQ(filer.GetIDTranslationMap(), (std::map<int32_t, int32_t>{{20, 2}, {21, 3}, {22, 4}}));
}

TEST_F(JSONInFilerDocumentTest, AFaceReferenceOfLabelZeroHoldsTheMarker)
{
    Read(LR"({"objects": [{"type": 278, "id": 1, "label": 0, "refIdsArray": [5, 6]},
        {"type": 278, "id": 2, "refIdsArray": [5, 6]},
        {"type": 279, "id": 3, "label": 0, "refIdsArray": [5, 6]}]})");
    // The file's 1, 2 and 3 become 2, 3 and 4. For a face of label 0 the ids 5 and 6 are replaced
    // by the single id -1; the edge with the same label keeps both, so the rule depends on the
    // kind as well as on the label.
    EXPECT_EQ(RefIds(Reference(2)), (std::vector<int32_t>{-1}));
    EXPECT_EQ(RefIds(Reference(3)), (std::vector<int32_t>{-1})); // no "label": still 0
    EXPECT_EQ(RefIds(Reference(4)), (std::vector<int32_t>{5, 6}));
}

TEST_F(JSONInFilerDocumentTest, AnEntryOfAnotherTypeEndsTheWalk)
{
    for (const int type : {271, -1, 0, 232}) {
        SCOPED_TRACE(type);
        // Brings the database back to its one object. Without it the second round would find
        // "davor" under a later number than 2.
        StandIn::ResetKernel();
        EXPECT_EQ(ReadFails(LR"({"objects": [{"id": 1, "name": "davor"}, {"type": )" + std::to_wstring(type) +
                            LR"(, "id": 2}, {"id": 3, "name": "danach"}]})"),
                  Thrown::AsText("neues Objekt konnte nicht angelegt werden"));
        // The failure does not undo what was read before it: object 2 stays, and with object 1
        // that makes two. "danach" stands behind the refused entry and is not reached.
        EXPECT_EQ(Object(2).GetName(), "davor");
        EXPECT_EQ(Database().GetObjectMap().size(), 2u);
    }
}

TEST_F(JSONInFilerDocumentTest, AFileIsReadFromItsPathWithBackslashesAsSlashes)
{
    // In the raw literals each backslash is itself. The second path has them in pairs and gets
    // pairs of slashes back: characters are replaced one for one, and repeated separators are not
    // merged.
    EXPECT_EQ(NormalizePathSeparators(R"(D:\data\parts.json)"), "D:/data/parts.json");
    EXPECT_EQ(NormalizePathSeparators(R"(\\server\\share)"), "//server//share");
    const ScratchDirectory directory;
    // The two bytes of the "ü" stand in an ordinary literal between the raw ones, because a raw
    // literal would keep \xC3\xBC as eight characters.
    directory.Write("parts.json", R"({"objects": [{"id": 5, "name": "Gr)"
                                  "\xC3\xBC"
                                  R"(n"}]})");
    // The backslash joins directory and name, so where the platform separates with slashes the
    // file is found only if ReadFromFile converts the path first.
    filer.ReadFromFile(directory.Path().string() + "\\parts.json", &Database());
    EXPECT_EQ(Object(2).GetName(), "Gr\xC3\xBCn"); // the file's bytes, as they stand
}

TEST_F(JSONInFilerDocumentTest, ANarrowStreamIsRefused)
{
    std::istringstream narrow(R"({"objects": [{"id": 5}]})");
    EXPECT_EQ(ThrownBy([&] { filer.RejectNarrowStream(narrow, &Database()); }),
              Thrown::AsText("JSONInFilerVisitor does only support wide characters!"));
    EXPECT_EQ(Database().GetObjectMap().size(), 1u);
    EXPECT_EQ(filer.GetOpenMode(), 34);
}

// What the reader refuses, each with where in the file and what was expected there.
TEST_F(JSONInFilerDocumentTest, AFileThatIsNotAsExpectedFailsWithWhereAndWhat)
{
    // The offset of a syntax error counts characters from 0: in {"objects": [} the last brace is
    // character 13. Errors about content give a path instead, whose list places count from 0 as
    // well. Of the ids, 4294967296 is 2^32 and would be 0 if cut to 32 bits, and -2147483649 is
    // one below the smallest int32_t.
    struct Case {
        std::wstring text;
        std::string error;
    } cases[] = {
        {L"", "pellow: invalid JSON at offset 0: The document is empty."},
        {L"{\"objects\": [}", "pellow: invalid JSON at offset 13: Invalid value."},
        {L"[]", "The object file holds an array at the root where an object is expected."},
        {L"null", "The object file holds null at the root where an object is expected."},
        {LR"({"objects": {}})", "The object file holds an object at objects where an array is expected."},
        {LR"({"objects": [5])", "pellow: invalid JSON at offset 15: Missing a comma or '}' after an object member."},
        {LR"({"objects": [{}, 5]})", "The object file holds the number 5 at objects[1] where an object is expected."},
        {LR"({"objects": [{"type": "233"}]})",
         "The object file holds a text at objects[0].type where a 32-bit integer is expected."},
        {LR"({"objects": [{"name": 12}]})",
         "The object file holds the number 12 at objects[0].name where a text is expected."},
        {LR"({"objects": [{"id": 4294967296}]})",
         "The object file holds the number 4294967296 at objects[0].id where a 32-bit integer is expected."},
        {LR"({"objects": [{"id": -2147483649}]})",
         "The object file holds the number -2147483649 at objects[0].id where a 32-bit integer is expected."},
        {LR"({"objects": [{"id": 1, "parentId": true}]})",
         "The object file holds true at objects[0].parentId where a 32-bit integer is expected."},
        {LR"({"objects": [{"id": 1, "objectInfo": []}]})",
         "The object file holds an array at objects[0].objectInfo where an object is expected."},
        {LR"({"objects": [{"id": 1, "cadObjects": {}}]})",
         "The object file holds an object at objects[0].cadObjects where an array is expected."},
        {LR"({"objects": [{"id": 1, "members": [{}]}]})",
         "The object file holds an empty object at objects[0].members[0] where a member entry (an object whose key "
         "is the member's tag) is expected."},
        {LR"({"objects": [{"type": 278, "id": 1, "refIdsArray": [1, "2"]}]})",
         "The object file holds a text at objects[0].refIdsArray[1] where a 32-bit integer is expected."},
        {LR"({"objects": [{"type": 278, "id": 1, "label": 1.5e10}]})",
         "The object file holds the number 15000000000 at objects[0].label where a 32-bit integer is expected."},
        {LR"({"objects": [{"type": 279, "refIdsArray": null}]})",
         "The object file holds null at objects[0].refIdsArray where an array is expected."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        StandIn::ResetKernel();
        EXPECT_EQ(ReadFails(c.text), Thrown::AsText(c.error));
    }
}

// A positive number that two "id"s give (of objects, references or CAD entities, with state
// restore or without) would stand for two new objects: refused, naming both places.
TEST_F(JSONInFilerDocumentTest, ANumberGivenAsIdTwiceIsRefusedNamingBothPlaces)
{
    // Objects, references and CAD entities share one range of numbers: an entity's 7 collides with
    // the 7 of a reference. Where a single entry repeats the key "id", the path gets an index for
    // the repetition, as in objects[0].id[0] and objects[0].id[1].
    struct Case {
        std::wstring objects;
        bool stateRestore;
        std::string error;
    } cases[] = {
        {LR"({"id": 5}, {"id": 6}, {"id": 5})", false, "the id 5 at objects[0].id and again at objects[2].id"},
        {LR"({"id": 5}, {"type": 278, "label": 1, "id": 5})", true,
         "the id 5 at objects[0].id and again at objects[1].id"},
        {LR"({"id": 5, "cadObjects": [{"id": 7}]}, {"id": 6, "cadObjects": [{"id": 8}, {"id": 7}]})", false,
         "the id 7 at objects[0].cadObjects[0].id and again at objects[1].cadObjects[1].id"},
        {LR"({"type": 280, "id": 7}, {"id": 5, "cadObjects": [{"id": 7}]})", false,
         "the id 7 at objects[0].id and again at objects[1].cadObjects[0].id"},
        {LR"({"id": 5, "name": "A", "id": 5})", false, "the id 5 at objects[0].id[0] and again at objects[0].id[1]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        StandIn::ResetKernel();
        filer.SetStateRestore(c.stateRestore);
        EXPECT_EQ(ReadFails(L"{\"objects\": [" + c.objects + L"]}"),
                  Thrown::AsText("The object file holds " + c.error + ", where every entry needs an id of its own."));
    }
    // 0 and negative numbers name nothing: any number of entries may give them.
    StandIn::ResetKernel();
    filer.SetStateRestore(false);
    Read(LR"({"objects": [{"id": 0, "cadObjects": [{"id": 0}, {"id": 0}]}, {"id": 0}, {"id": -1}, {"id": -1}]})");
    // Object 1 and the four entries make five. The two CAD objects with id 0 add no entity, and
    // without state restore the objects with 0 or -1 receive new numbers.
    EXPECT_EQ(Database().GetObjectMap().size(), 5u);
}

// The kernel's errors about what an entry holds say where the file holds it, in the kernel's
// words, as kernel errors still.
TEST_F(JSONInFilerDocumentTest, AKernelErrorAboutAnEntryNamesItsPlace)
{
    // The second case repeats "id" with different numbers, so the check for equal ids does not
    // stop it; the first "id" puts the object in as number 3 and the second would add it again.
    // Under state restore the file's numbers are used as they are: 1 collides with the object
    // already present, and 0, which a read without state restore accepts, is refused.
    struct Case {
        std::wstring objects;
        bool stateRestore;
        std::string error;
    } cases[] = {
        {LR"({"id": 4}, {"id": 5, "objectInfo": {"flags": 1, "coordinateSystem": {"point": {}, "vectorX": {"x": 1},
            "vectorY": {"x": 2}, "vectorZ": {"z": 1}}}})",
         false,
         "The coordinate system cannot be inverted: its axes are not independent. The object file holds it at "
         "objects[1].objectInfo.coordinateSystem."},
        {LR"({"id": 4}, {"name": "A", "id": 5, "id": 6})", false,
         "The object is already in database 1 as number 3. The object file holds it at objects[1].id[1]."},
        {LR"({"id": 1})", true,
         "Object number 1 is already taken in database 1. The object file holds it at objects[0].id."},
        {LR"({"id": 4, "cadObjects": [{"id": 1}]})", true,
         "Object number 1 is already taken in database 1. The object file holds it at objects[0].cadObjects[0].id."},
        {LR"({"type": 278, "id": 0})", true,
         "Object number 0 is the null id and cannot be given to an object. The object file holds it at objects[0].id."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        StandIn::ResetKernel();
        filer.SetStateRestore(c.stateRestore);
        EXPECT_EQ(ReadFails(L"{\"objects\": [" + c.objects + L"]}"), Thrown::AsKernelError(c.error));
    }
}

TEST_F(JSONInFilerDocumentTest, AStreamWithANullCharacterIsRefusedRatherThanCutThere)
{
    // The length is given because a wide string built from the literal alone would end at the null
    // character. The 15 characters before it are valid by themselves; a reader that stopped there
    // would report an empty list and lose the rest without notice.
    EXPECT_EQ(ReadFails(std::wstring(L"{\"objects\": []}\0{\"objects\": [{\"id\": 1}]}", 38)),
              Thrown::AsText("The object file holds a null character at offset 15 of the stream where only JSON text "
                             "is expected."));
}

TEST_F(JSONInFilerDocumentTest, ParentIdsThatFormARingAmongTheNewObjectsAreRefused)
{
    // The message follows the parent ids from the first entry of the ring: in the third case 5 has
    // parent 7, 7 has 6, and 6 has 5, so objects[0], objects[2] and objects[1] are named in that
    // order. "D" hangs below the ring without being part of it and is not named.
    struct Case {
        std::wstring objects;
        std::string error;
    } cases[] = {
        {LR"({"name": "A", "id": 5, "parentId": 5})",
         R"(The parent id of the object file's objects[0] ("A", id 5) names the object itself: no object of the )"
         R"(drawing would hold it.)"},
        {LR"({"name": "frei", "id": 4, "parentId": 1}, {"name": "A", "id": 5, "parentId": 6},
             {"name": "B", "id": 6, "parentId": 5})",
         R"(The parent ids of the object file's objects[1] ("A", id 5) and objects[2] ("B", id 6) form a ring: each )"
         R"(would hang below another of them, and no object of the drawing would hold them.)"},
        {LR"({"name": "A", "id": 5, "parentId": 7}, {"name": "B", "id": 6, "parentId": 5},
             {"name": "C", "id": 7, "parentId": 6}, {"name": "D", "id": 8, "parentId": 7})",
         R"(The parent ids of the object file's objects[0] ("A", id 5), objects[2] ("C", id 7) and objects[1] )"
         R"(("B", id 6) form a ring: each would hang below another of them, and no object of the drawing would )"
         R"(hold them.)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        StandIn::ResetKernel();
        EXPECT_EQ(ReadFails(L"{\"objects\": [" + c.objects + L"]}"), Thrown::AsText(c.error));
    }
    // A chain that ends outside the new objects is no ring, whatever the numbers.
    StandIn::ResetKernel();
    Read(LR"({"objects": [{"id": 2, "parentId": 3}, {"id": 3, "parentId": 0}, {"id": 4, "parentId": -4}]})");
    // The first chain runs from 2 to 3 and ends at 0; -4 names no entry. So three objects join
    // object 1.
    EXPECT_EQ(Database().GetObjectMap().size(), 4u);
}

TEST_F(JSONInFilerDocumentTest, UnderStateRestoreARingIsFoundInTheFilesNumbers)
{
    filer.SetStateRestore(true);
    // What is compared is the kind of the thrown value, a plain text and not a kernel error; the
    // wording is left to the test above.
    EXPECT_EQ(ReadFails(LR"({"objects": [{"name": "A", "id": 5, "parentId": 6}, {"name": "B", "id": 6,
        "parentId": 5}]})")
                  .kind,
              "std::string");
}

TEST_F(JSONInFilerDocumentTest, TheRegistryMakesANewInFilerForEveryRequest)
{
    const AllUnknown first(UnknownRegistry::Generate(307, true));
    const AllUnknown second(UnknownRegistry::Generate(307, true));
    ASSERT_NE(dynamic_cast<JSONInFilerVisitor*>(first.GetUnknown()), nullptr);
    // Both holders are alive here, so two different addresses mean two objects; had the first been
    // released, the second could have been given the same memory.
    EXPECT_NE(first.GetUnknown(), second.GetUnknown());
    EXPECT_EQ(UnknownRegistry::TypName(307), "JSONInFilerVisitor");
    EXPECT_EQ(UnknownRegistry::Description(307), "JSON InFiler for object files");
}

} // namespace
} // namespace Tarvel

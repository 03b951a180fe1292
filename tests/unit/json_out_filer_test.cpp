// The out-filer's lifecycle and entries: opening, finishing and printing, the document's
// release, the id rule with renumbering and the database check, the object and reference
// entries, and the errors it lists and goes on after.
#include <gtest/gtest.h>

#include <comdef.h>

#include <filesystem>
#include <sstream>

#include "drawing_builder.h"
#include "filer/json_out_filer_visitor.h"
#include "graphic_builder.h"
#include "object_file_test_support.h"
#include "stand_in_hooks.h"
#include "tests/scratch_directory.h"
#include "thrown.h"

namespace Tarvel {
namespace {

using namespace TarvelApp;
using namespace TarvelApp::Build;

// The coordinate system written for an object that was given none: origin at zero and the three
// unit axes.
const std::string kIdentity = R"("coordinateSystem":{"point":{"x":0,"y":0,"z":0},"vectorX":{"x":1,"y":0,"z":0},)"
                              R"("vectorY":{"x":0,"y":1,"z":0},"vectorZ":{"x":0,"y":0,"z":1}})";
// The graphic values of an object whose graphic was not touched, with both tolerances at -1.
const std::string kNewGraphic = R"("graphicInfo":{"visible":1,"selectable":1,"fileGraphics":0,"highlightingStyle":0,)"
                                R"("chordHeightTol":-1,"angleTol":-1})";

// The entry of an object without CAD objects and members, at its place in the tree.
std::string PlainEntry(const std::string& name, int32_t id, int32_t parentId)
{
    // The entry ends after "objectInfo", since an object without members has no "members" key at
    // all. The ids are passed in because they depend on the order in which a test creates its
    // objects.
    return R"({"type":233,"class":"TR_Part","name":")" + name + R"(","id":)" + std::to_string(id) + R"(,"parentId":)" +
           std::to_string(parentId) + R"(,"objectInfo":{"flags":0,)" + kIdentity + "," + kNewGraphic + "}}";
}

// The test framework builds a new fixture for each test, so the ids start again each time: 1 for
// the root, 2 for the first object a test adds.
class JSONOutFilerTest : public ::testing::Test {
protected:
    DrawingBuilder drawing;
};

TEST_F(JSONOutFilerTest, AnExportWithoutObjectsIsAnEmptyDocumentPrettyOrCompact)
{
    // Both layouts come from the same empty document. Pretty printing indents by four blanks, and
    // the empty array stays on one line.
    for (const bool pretty : {true, false}) {
        SCOPED_TRACE(pretty);
        JSONOutFilerVisitor filer;
        std::wostringstream text;
        filer.OpenStream(text, pretty);
        // Entries are collected in memory, and the stream is not touched before the document is
        // finished.
        EXPECT_TRUE(text.str().empty()) << "nothing is written before FinishUp";
        filer.FinishUp();
        EXPECT_EQ(text.str(), pretty ? L"{\n    \"objects\": []\n}" : L"{\"objects\":[]}");
        // Finishing also releases the document. All three pointers have to be null afterwards, or
        // the filer would keep pointing into freed values.
        EXPECT_EQ(filer.jsonHelper, nullptr);
        EXPECT_EQ(filer.rootWrapper, nullptr);
        EXPECT_EQ(filer.currentWrapper, nullptr);
    }
}

TEST_F(JSONOutFilerTest, AnObjectWithoutCadObjectsAndMembersHasItsSixKeys)
{
    // The axes are turned by 90 degrees about z and the three origin values differ, so swapped
    // axes or coordinates would show in the text.
    const ObjectBuilder part =
        drawing.Object("TR_Part", "Platte")
            .Flags(4)
            .CoordSystem(TRPoint3d(1, 2.5, -3), TRVector3d(0, 1, 0), TRVector3d(-1, 0, 0), TRVector3d(0, 0, 1));
    EXPECT_EQ(
        Exported({part.IdNumber()}),
        R"({"objects":[{"type":233,"class":"TR_Part","name":"Platte","id":2,"parentId":1,"objectInfo":{"flags":4,)"
        R"("coordinateSystem":{"point":{"x":1,"y":2.5,"z":-3},"vectorX":{"x":0,"y":1,"z":0},)"
        R"("vectorY":{"x":-1,"y":0,"z":0},"vectorZ":{"x":0,"y":0,"z":1}},)" +
            kNewGraphic + "}}]}");
}

TEST_F(JSONOutFilerTest, TheVersionIsTheDefaultAfterOpeningUnlessOneWasSet)
{
    // Each pair holds the version set and the version expected. -1 counts as not set and becomes
    // 16, while 12 and 10 are kept.
    for (const auto& [set, written] : {std::pair{-1, 16}, std::pair{12, 12}, std::pair{10, 10}}) {
        JSONOutFilerVisitor filer;
        // Set before opening, because the default is filled in when the filer opens.
        filer.SetVersion(set);
        std::wostringstream text;
        filer.OpenStream(text, false);
        EXPECT_EQ(filer.GetVersion(), written) << set;
    }
}

TEST_F(JSONOutFilerTest, OpeningSetsPrettyPrintAndClearsTheFlaggedValuesSwitch)
{
    JSONOutFilerVisitor filer;
    // Set before opening to show that the value is lost. An export that wants flagged values has
    // to set the switch after opening.
    filer.writeFlaggedValues = true;
    std::wostringstream text;
    filer.OpenStream(text, true);
    EXPECT_TRUE(filer.IsPrettyPrint());
    EXPECT_FALSE(filer.writeFlaggedValues);
    EXPECT_EQ(filer.outputStream, &text);
    // The first entry goes into the "objects" array without any further step.
    EXPECT_EQ(filer.currentWrapper, filer.objectsWrapper);
    EXPECT_EQ(filer.GetOpenMode(), 34);
}

TEST_F(JSONOutFilerTest, ANarrowStreamIsAlwaysRefused)
{
    JSONOutFilerVisitor filer;
    std::ostringstream narrow;
    // The refusal comes before anything is stored, so the filer is left as if it had not been
    // called.
    EXPECT_EQ(ThrownBy([&] { filer.OpenNarrowStream(narrow, true); }),
              Thrown::AsText("JSONOutFilerVisitor does only support wide characters!"));
    EXPECT_EQ(filer.jsonHelper, nullptr);
    EXPECT_EQ(filer.outputStream, nullptr);
}

TEST_F(JSONOutFilerTest, AFileThatCannotBeOpenedIsRefusedWithItsPathAndLeavesNothing)
{
    const ScratchDirectory directory;
    // Four ways to fail: a folder that does not exist, a folder in place of a file, the same
    // folder with a trailing separator, and an empty path. For the last one the text begins with
    // the blank before "could".
    const std::string cases[] = {(directory.Path() / "missing" / "a.json").string(), directory.Path().string(),
                                 (directory.Path() / "").string(), ""};
    for (const std::string& path : cases) {
        SCOPED_TRACE(path);
        JSONOutFilerVisitor filer;
        EXPECT_EQ(ThrownBy([&] { filer.OpenFile(path, true); }), Thrown::AsText(path + " could not be opened"));
        EXPECT_EQ(filer.ownedFileStream, nullptr);
        EXPECT_EQ(filer.jsonHelper, nullptr);
    }
    // No attempt may leave a file behind or create the folder "missing".
    EXPECT_TRUE(std::filesystem::is_empty(directory.Path()));
}

TEST_F(JSONOutFilerTest, UnopenedTheFilerPrintsNothingAndRefusesEntries)
{
    JSONOutFilerVisitor filer;
    // Printing reports false and finishing returns without an error. Only writing an entry is
    // refused, because there is no document to put it into.
    EXPECT_FALSE(filer.PrintDocument());
    filer.FinishUp();
    EXPECT_EQ(ThrownBy([&] { filer.VisitTRObject(&drawing.Root().Get()); }),
              Thrown::AsText("The JSONOutFilerVisitor is not open: open it on a stream or a file before writing."));
}

// Every value of a document is released once (the sanitizer build checks it): printed by FinishUp,
// dropped after an error, left when the filer goes without FinishUp, or replaced by a second open.
TEST_F(JSONOutFilerTest, EveryDocumentIsReleasedWhateverEndsIt)
{
    ObjectBuilder part = drawing.Object("TR_Part", "Platte");
    // Nested arrays, a user member and a CAD entity give the document values at several depths, so
    // a value released twice or not at all shows in the sanitizer build.
    part.Member(Array("holes", {Point(1, 2, 3), Array({Number(4)})})).Member(User("options"));
    part.Entity().EntityType(1);
    const int32_t number = part.IdNumber();
    const MemberPTR<ArrayMem> objects = ObjectList({number});
    // Writes one object and one reference straight into the filer, without the surrounding export,
    // so each block below can decide how the document ends.
    const auto visit = [&](JSONOutFilerVisitor& filer) {
        filer.VisitTRObject(&part.Get());
        filer.VisitTRDbReference(&Reference(TRDbReference::FaceKind, {.partId = number, .refIds = {7}}).Get());
    };
    {
        // The filer's destructor has to release the document here. The stream was declared later
        // and is destroyed first, so the filer must not print at that point.
        SCOPED_TRACE("without FinishUp");
        JSONOutFilerVisitor filer;
        std::wostringstream text;
        filer.OpenStream(text, false);
        visit(filer);
    }
    {
        SCOPED_TRACE("an entry dropped after a COM error");
        JSONOutFilerVisitor filer;
        std::wostringstream text;
        filer.OpenStream(text, false);
        // By the time the class name is read the entry has already been started, so a half-built
        // entry has to be released.
        StandIn::RaiseComErrorOnNextAccess(part.Get(), StandIn::Access::ClassName, "busy");
        visit(filer);
        filer.FinishUp();
        // The first 26 characters are enough: they show that the array starts with the reference's
        // type 278 and that the object's type 233 is gone. The rest holds an id that depends on
        // the references created before.
        EXPECT_EQ(NarrowBytes(text.str()).substr(0, 26), R"({"objects":[{"type":278,"c)");
    }
    {
        SCOPED_TRACE("a second open");
        JSONOutFilerVisitor filer;
        std::wostringstream first;
        filer.OpenStream(first, false);
        // Fills the first document, so that the second open has something to replace. The first
        // stream stays empty because that document is dropped and not printed.
        visit(filer);
        std::wostringstream second;
        filer.OpenStream(second, false);
        filer.FinishUp();
        EXPECT_EQ(first.str(), L"");
        EXPECT_EQ(second.str(), L"{\"objects\":[]}");
    }
    {
        SCOPED_TRACE("an export that ends in an exception of the kernel");
        // This block comes last because it spoils the part for good: from here on, writing it
        // throws.
        part.Member(AllMemb(new Punkt()));
        // The member just added is the last in the list, and its handle is replaced by an empty
        // one.
        static_cast<Punkt*>(part.Get().GetMembers().back())->point = UnknownPTR<TRPoint3d>();
        EXPECT_EQ(ThrownBy([&] { Exported({number}); }), Thrown::AsText("Uninitialized UnknownPTR"));
    }
}

TEST_F(JSONOutFilerTest, EntriesFollowTheExportsOrderObjectsFirstThenReferences)
{
    // The ids are 2 for "A", 3 for its child "B" and 4 for "C". Exporting "A" alone also brings
    // "B", once as an "objectMem" among the members of "A" and once as an entry of its own.
    ObjectBuilder assembly = drawing.Object("TR_Part", "A");
    assembly.Child("TR_Part", "B");
    // "C" is not exported, so the edge reference to it below must not appear. The face reference
    // to "A" must.
    const int32_t outside = drawing.Object("TR_Part", "C").IdNumber();
    const int32_t face = Reference(TRDbReference::FaceKind, {.partId = assembly.IdNumber()}).IdNumber();
    Reference(TRDbReference::EdgeKind, {.partId = outside});
    EXPECT_EQ(Exported({assembly.IdNumber()}),
              R"({"objects":[{"type":233,"class":"TR_Part","name":"A","id":2,"parentId":1,"objectInfo":{"flags":0,)" +
                  kIdentity + "," + kNewGraphic +
                  R"(},"members":[{"objectMem":{"name":"B","memberInfo":{"visible":1,"parentId":2},"id":3}}]},)" +
                  PlainEntry("B", 3, 2) + R"(,{"type":278,"class":"TRDbFaceRef","id":)" + std::to_string(face) +
                  R"(,"operationId":0,"label":0,"partId":2,"splitIndex":0,"splitParentId":0,"solidIndex":0,)"
                  R"("refIdsArray":[]}]})");
}

// With renumbering on every id gets 1, 2, 3, ... in the order the file first holds it, the
// object's own, its parent's, its members' and its references' alike; 0 and -1 stay, and labels
// and indices are no ids.
TEST_F(JSONOutFilerTest, RenumberingNumbersIdsInTheOrderTheFileHoldsThem)
{
    // Before renumbering, "A" is 2, "Z" 3, "B" 4 and the reference 5. The file meets "A" first, so
    // 2 becomes 1. Its parent, the root, follows, so 1 becomes 2. Then come the partner with 3 and
    // the child with 4, which happen to keep their numbers.
    ObjectBuilder part = drawing.Object("TR_Part", "A");
    const int32_t other = drawing.Object("TR_Part", "Z").IdNumber();
    part.Member(Id("partner", other)).Member(Id("none", 0));
    part.Child("TR_Part", "B");
    // The reference itself keeps 5, and its part id 2 becomes 1. In the list -1 stays, 2 becomes
    // 1, and 40 gets the next free number 6, although no object has that id. Label 7 and the
    // indices 5 and 9 pass through unchanged.
    Reference(TRDbReference::FaceKind, {.operationId = other,
                                        .splitParentId = 0,
                                        .label = 7,
                                        .partId = part.IdNumber(),
                                        .splitIndex = 5,
                                        .solidIndex = 9,
                                        .refIds = {-1, part.IdNumber(), 40}});
    const std::string renumbered = Exported({part.IdNumber()}, {.options = IndependentOutFilerVisitor::kRenumberIds});
    EXPECT_EQ(renumbered,
              R"({"objects":[{"type":233,"class":"TR_Part","name":"A","id":1,"parentId":2,"objectInfo":{"flags":0,)" +
                  kIdentity + "," + kNewGraphic +
                  R"(},"members":[{"aid":{"name":"partner","memberInfo":{"visible":1,"parentId":1},"value":3}},)"
                  R"({"aid":{"name":"none","memberInfo":{"visible":1,"parentId":1},"value":0}},)"
                  R"({"objectMem":{"name":"B","memberInfo":{"visible":1,"parentId":1},"id":4}}]},)" +
                  PlainEntry("B", 4, 1) +
                  R"(,{"type":278,"class":"TRDbFaceRef","id":5,"operationId":3,"label":7,"partId":1,"splitIndex":5,)"
                  R"("splitParentId":0,"solidIndex":9,"refIdsArray":[-1,1,6]}]})");
    // Each export numbers afresh.
    JSONOutFilerVisitor filer;
    // The same filer runs twice. If it kept its table of numbers, the second text could differ
    // from the first.
    const ExportSetup setup{.options = IndependentOutFilerVisitor::kRenumberIds};
    EXPECT_EQ(ExportedThrough(filer, {part.IdNumber()}, setup), renumbered);
    EXPECT_EQ(ExportedThrough(filer, {part.IdNumber()}, setup), renumbered);
}

// With checkDb set, an id of another database or of an object that does not exist is written as
// the null id; the owner database is the exported object's.
TEST_F(JSONOutFilerTest, TheDatabaseCheckWritesIdsOfNoObjectAsTheNullId)
{
    ObjectBuilder part = drawing.Object("TR_Part", "A");
    // This object exists and belongs to the same database, so its id 3 has to survive the check.
    const int32_t other = drawing.Object("TR_Part", "Z").IdNumber();
    part.Member(Id("partner", other)).Member(Id("gone", 500));
    // It has the number of "Z" but names database 2. The number alone would find an object, so
    // only a comparison of the databases can reject it.
    part.Member(AllMemb(new AId(UnknownPTR<TRId>(AllUnknown(new TRId(other, 2))), "foreign")));
    const std::string members =
        R"("members":[{"aid":{"name":"partner","memberInfo":{"visible":1,"parentId":2},"value":3}},)"
        R"({"aid":{"name":"gone","memberInfo":{"visible":1,"parentId":2},"value":$GONE}},)"
        R"({"aid":{"name":"foreign","memberInfo":{"visible":1,"parentId":2},"value":$FOREIGN}}]})";
    // Works on a copy of the pattern, so that it can be filled twice: with 500 and 3 when nothing
    // is checked, with 0 and 0 when the check is on. The lengths 5 and 8 are those of the two
    // placeholders.
    const auto expected = [&](const std::string& gone, const std::string& foreign) {
        std::string text = members;
        text.replace(text.find("$GONE"), 5, gone);
        text.replace(text.find("$FOREIGN"), 8, foreign);
        return text;
    };
    EXPECT_NE(Exported({part.IdNumber()}).find(expected("500", "3")), std::string::npos);
    // The switch belongs to the class and not to one filer, so it is set before the filer is made.
    OutFilerVisitor::checkDb = true;
    JSONOutFilerVisitor filer;
    EXPECT_NE(ExportedThrough(filer, {part.IdNumber()}).find(expected("0", "0")), std::string::npos);
    EXPECT_EQ(filer.ownerDatabaseId, 1);
}

// Does not use the fixture, because each case needs a drawing of its own for the ids to start at
// 2.
TEST(JSONOutFilerComErrorTest, AnObjectWhoseEntryRaisesAComErrorIsDroppedAndListed)
{
    struct Case {
        StandIn::Access accessor;
        const char* description;
        std::string listed;
    } cases[] = {
        {StandIn::Access::Name, "Zugriff verweigert", "Writing object P3 failed. Zugriff verweigert"},
        {StandIn::Access::ClassName, nullptr, "Writing object P3 failed. "},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.listed);
        DrawingBuilder drawing;
        // The builders are kept so that the third part can be reached again after all five exist.
        std::vector<ObjectBuilder> parts;
        std::vector<int32_t> numbers;
        for (const char* name : {"P1", "P2", "P3", "P4", "P5"}) {
            parts.push_back(drawing.Object("TR_Part", name));
            numbers.push_back(parts.back().IdNumber());
        }
        // The error is raised once only. So even where reading the name fails, the listed text can
        // still give "P3".
        StandIn::RaiseComErrorOnNextAccess(parts[2].Get(), item.accessor, item.description);
        // The id 4 of the dropped part leaves a gap: the later parts keep 5 and 6, and no comma is
        // left in its place.
        EXPECT_EQ(Exported(numbers), "{\"objects\":[" + PlainEntry("P1", 2, 1) + "," + PlainEntry("P2", 3, 1) + "," +
                                         PlainEntry("P4", 5, 1) + "," + PlainEntry("P5", 6, 1) + "]}");
        EXPECT_EQ(ReportedTexts(), std::vector<std::string>{item.listed});
        EXPECT_EQ(StandIn::Reports()[0].level, 1);
    }
}

// A filer whose reference entries throw a text, as a kernel call inside one may.
class ThrowingReferenceFiler : public JSONOutFilerVisitor {
public:
    // The list of referenced ids comes last in a reference's entry, so everything before it has
    // been written when this throws. The exception is a text and not a COM error, which gives the
    // other form of report.
    void WriteRefIdsArray(TRDbReference*) override { throw std::string("no referenced ids"); }
};

TEST_F(JSONOutFilerTest, AReferenceWhoseEntryThrowsATextIsDroppedAndListedWithThePath)
{
    ObjectBuilder part = drawing.Object("TR_Assembly", "Gestell").Child("TR_Part", "Platte");
    // The array is there for the path: writing it leaves "holes" as the last part of the path that
    // the report shows.
    part.Member(Array("holes", {Number(1)}));
    Reference(TRDbReference::FaceKind, {.partId = part.IdNumber()});
    ThrowingReferenceFiler filer;
    // The entry is looked for by its type number, which no other entry here has.
    EXPECT_EQ(ExportedThrough(filer, {part.IdNumber()}).find("\"type\":278"), std::string::npos);
    // The path is where the members of the last object left it.
    EXPECT_EQ(ReportedTexts(),
              std::vector<std::string>{"Exception while writing object Gestell.Platte.holes. Object discarded. "
                                       "no referenced ids"});
}

// A filer whose hook before printing raises a COM error.
class ComErrorBeforePrintFiler : public JSONOutFilerVisitor {
public:
    const char* description = nullptr;
    // Runs after the entries have been collected and before anything is printed, so the error has
    // to leave the stream empty. A null description is allowed and gives an empty text in the
    // report.
    void CompleteDocument() override { throw _com_error(E_FAIL, _bstr_t(description)); }
};

TEST_F(JSONOutFilerTest, AComErrorWhileTheDocumentIsCompletedIsListedAndTheDocumentReleased)
{
    const int32_t part = drawing.Object("TR_Part", "Platte").IdNumber();
    for (const char* description : {"Speicher voll", static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(description != nullptr ? description : "no description");
        ComErrorBeforePrintFiler filer;
        filer.description = description;
        // The error is listed and not thrown on, so the caller gets an empty text.
        EXPECT_EQ(ExportedThrough(filer, {part}), "");
        // Both rounds use one drawing and their reports add up, so the latest is compared here and
        // the total of two after the loop.
        EXPECT_EQ(ReportedTexts().back(), std::string("Unknown com exception: ") + (description ? description : ""));
        EXPECT_EQ(filer.jsonHelper, nullptr);
    }
    EXPECT_EQ(StandIn::Reports().size(), 2u);
}

TEST_F(JSONOutFilerTest, TheSmallTextRules)
{
    // The text is cut after the last end marker, and without a marker it stays whole. In "a]]]>b"
    // the marker starts at the second bracket, which leaves "b". If the marker ends the text,
    // nothing remains.
    const std::pair<std::string, std::string> cuts[] = {
        {"Länge", "Länge"}, {"<![CDATA[label]]>Länge in mm", "Länge in mm"},
        {"a]]>b]]>c", "c"}, {"a]]]>b", "b"},
        {"Länge]]>", ""},   {"]]>", ""},
        {"", ""},
    };
    for (const auto& [text, cut] : cuts) {
        EXPECT_EQ(JSONOutFilerVisitor::TextAfterLastCdataEnd(text), cut) << text;
    }
    JSONOutFilerVisitor filer;
    EXPECT_FALSE(filer.IsNonEmptyText(nullptr));
    EXPECT_FALSE(filer.IsNonEmptyText(""));
    // A blank counts as text; nothing is trimmed.
    EXPECT_TRUE(filer.IsNonEmptyText(" "));

    ObjectBuilder classes = drawing.Object("TR_Folder", "AllClasses");
    // It is the parent that decides: the child of "AllClasses" qualifies, the folder itself does
    // not.
    EXPECT_TRUE(filer.IsAllClassesParent(&classes.Child("TR_Part", "A").Get()));
    EXPECT_FALSE(filer.IsAllClassesParent(&classes.Get()));
    ObjectBuilder orphan = drawing.Object("TR_Part", "B");
    // No object has the id 777. A parent that cannot be found gives false and no exception.
    orphan.Get().GetParentId()->SetTRId(777);
    EXPECT_FALSE(filer.IsAllClassesParent(&orphan.Get()));
}

} // namespace
} // namespace Tarvel

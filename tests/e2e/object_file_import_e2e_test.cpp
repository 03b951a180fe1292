// The object-file import through the loaded module, as the kernel and tarvel meet it: the
// in-filer's registration, OBJ_JSONImport with the new objects below the current object, and the
// in-filer's errors of every kind, which leave the drawing as it was.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <typeinfo>

#include "drawing_builder.h"
#include "host/in_filer_visitor.h"
#include "host/services.h"
#include "member_values.h"
#include "module_loader.h"
#include "stand_in_hooks.h"
#include "tarvel_process.h"
#include "tests/drawing_snapshot.h"
#include "tests/scratch_directory.h"
#include "tests/unit/thrown.h"

namespace Tarvel {
namespace {

using namespace TarvelApp;
using TarvelApp::testing::Outcome;

// A file of two top-level objects, one with a child, an entity and every member kind that the
// listing shows nothing of; and files that fail in the three ways the in-filer's errors come.
const char* const kFile = R"({"objects": [
    {"type": 233, "class": "TR_Part", "name": "Platte", "id": 3, "parentId": 1,
     "cadObjects": [{"type": 271, "id": 5}],
     "members": [{"objectMem": {"name": "Bohrung", "memberInfo": {"visible": 1, "parentId": 3}, "id": 4}},
                 {"objectReference": {"memberInfo": {"visible": 1, "parentId": 3}, "file": "f", "pathMember": "p",
                                      "objectName": "o"}},
                 {"userMember": {"type": 300, "name": "Optionen", "int": {"value": 7}}}]},
    {"type": 233, "class": "TR_Hole", "name": "Bohrung", "id": 4, "parentId": 3},
    {"type": 233, "class": "TR_Part", "name": "Mutter", "id": 6, "parentId": 1}]})";
const char* const kUnparsable = R"({"objects": [)";
const char* const kUnknownTag = R"({"objects": [{"id": 3, "name": "A"}, {"id": 4, "members": [{"foo": {}}]}]})";
const char* const kFlatSystem = R"({"objects": [{"id": 3, "objectInfo": {"coordinateSystem": {
    "point": {}, "vectorX": {}, "vectorY": {}, "vectorZ": {}}}}]})";
const char* const kFlatSystemError = "The coordinate system cannot be inverted: its axes are not independent. The "
                                     "object file holds it at objects[0].objectInfo.coordinateSystem.";
const char* const kDuplicateId = R"({"objects": [{"id": 3, "name": "A"}, {"id": 4, "name": "B"},
    {"id": 3, "name": "C"}]})";
const char* const kDuplicateIdError =
    "The object file holds the id 3 at objects[0].id and again at objects[2].id, where every entry needs an id of "
    "its own.";

class ObjectFileImportE2eTest : public ::testing::Test {
protected:
    const ScratchDirectory directory_;
};

TEST_F(ObjectFileImportE2eTest, TheModuleRegistersItsInFilerWhileItLoads)
{
    // The second round shows that unloading took the registration away: the type can be registered
    // again without a refusal in the log.
    for (int load = 1; load <= 2; ++load) {
        SCOPED_TRACE(load);
        StandIn::ResetKernel();
        {
            const LoadedModule module(QUILLET_MODULE_PATH);
            EXPECT_EQ(UnknownRegistry::TypName(307), "JSONInFilerVisitor");
            EXPECT_EQ(UnknownRegistry::Description(307), "JSON InFiler for object files");
            // Both objects are declared after the module and so are destroyed before it unloads,
            // while the code of their class is still there.
            const AllUnknown first(UnknownRegistry::Generate(307, true));
            const AllUnknown second(UnknownRegistry::Generate(307, true));
            ASSERT_NE(dynamic_cast<IndependentInFilerVisitor*>(first.GetUnknown()), nullptr);
            // The name from typeid is mangled, so it is searched for the class name rather than
            // compared.
            EXPECT_THAT(typeid(*first.GetUnknown()).name(), ::testing::HasSubstr("JSONInFilerVisitor"));
            // Each call must make a new in-filer, so that two imports share no state.
            EXPECT_NE(first.GetUnknown(), second.GetUnknown());
        }
        EXPECT_EQ(UnknownRegistry::TypName(307), "");
        EXPECT_TRUE(StandIn::LogMessages().empty()); // nothing refused
    }
}

TEST_F(ObjectFileImportE2eTest, ImportsBelowTheCurrentObject)
{
    StandIn::ResetKernel();
    DrawingBuilder drawing;
    const ObjectBuilder owner = drawing.Object("TR_Assembly", "Baugruppe"); // 2
    Vesh_Service::Get()->SetCurrentObjectId(owner.Id());
    const LoadedModule module(QUILLET_MODULE_PATH);
    const AllMemb result = module.Call("OBJ_JSONImport", {Build::Text(directory_.Write("teile.json", kFile))});
    EXPECT_EQ(result->GetAllAsString(), "[3, 6]");
    EXPECT_EQ(Build::IdOf(3)->GetTRObject()->GetParentId()->GetTRId(), 2);
    EXPECT_EQ(Build::IdOf(5)->GetTRObject()->GetParentId()->GetTRId(), 3); // the child, after the entity
    EXPECT_EQ(owner.Get().GetMembers().size(), 2u);
}

TEST_F(ObjectFileImportE2eTest, TheInFilersErrorsPassUnchangedAndLeaveTheDrawing)
{
    StandIn::ResetKernel();
    DrawingBuilder drawing;
    drawing.Object("TR_Part", "Bestand").Member(Build::Text("Notiz", "vorher"));
    const std::string before = DrawingSnapshot();
    const LoadedModule module(QUILLET_MODULE_PATH);
    const struct {
        const char* file;
        Thrown thrown;
    } cases[] = {
        {kUnparsable,
         Thrown::AsText("pellow: " + directory_.File("a.json") + ": invalid JSON at offset 13: Invalid value.")},
        {kUnknownTag, Thrown::AsWideText("Unsupported tag: foo")},
        {kFlatSystem, Thrown::AsKernelError(kFlatSystemError)},
        {kDuplicateId, Thrown::AsText(kDuplicateIdError)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.thrown.text);
        const std::string path = directory_.Write("a.json", c.file);
        EXPECT_EQ(ThrownBy([&] { module.Call("OBJ_JSONImport", {Build::Text(path)}); }), c.thrown);
        EXPECT_EQ(DrawingSnapshot(), before);
    }
}

TEST_F(ObjectFileImportE2eTest, TarvelListsTheImportedObjectsAndShowsEveryErrorKind)
{
    const std::string file = directory_.Write("teile.json", kFile);
    const Outcome imported = TarvelApp::testing::RunTarvel({"--empty", "--list", "OBJ_JSONImport(\"" + file + "\")"});
    EXPECT_EQ(imported, (Outcome{0,
                                 "2\n5\n"
                                 "1\tobject\tTR_DrawingRoot\tDrawing\t0\n"
                                 "2\tobject\tTR_Part\tPlatte\t1\n"
                                 "3\tentity\t-\t-\t2\n"
                                 "4\tobject\tTR_Hole\tBohrung\t2\n"
                                 "5\tobject\tTR_Part\tMutter\t1\n",
                                 ""}));
    const struct {
        const char* file;
        std::string error;
    } cases[] = {
        {kUnparsable, "pellow: " + directory_.File("b.json") + ": invalid JSON at offset 13: Invalid value."},
        {kUnknownTag, "Unsupported tag: foo"},
        {kFlatSystem, kFlatSystemError},
        {kDuplicateId, kDuplicateIdError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        const std::string call = "OBJ_JSONImport(\"" + directory_.Write("b.json", c.file) + "\")";
        EXPECT_EQ(TarvelApp::testing::RunTarvel({"--empty", "--list", call}),
                  (Outcome{1, "1\tobject\tTR_DrawingRoot\tDrawing\t0\n", "tarvel: " + call + ": " + c.error + "\n"}));
    }
}

// A name written with escapes, as Python's json and most JSON tools write whatever is not ASCII,
// becomes the drawing's UTF-8 name, which the export writes out as it stands; an escaped null
// character is refused where it stands, as a kernel text would end there.
TEST_F(ObjectFileImportE2eTest, TarvelImportsEscapedNamesAsTheirUtf8TextAndRefusesAnEscapedNull)
{
    const std::string escaped = directory_.Write("escaped.json", R"({"objects": [{"type": 233, "class": "TR_Part",
        "name": "\u00e9t\u2013x \ud83d\ude00", "id": 3, "parentId": 1}]})");
    const std::string exported = directory_.File("exported.json");
    EXPECT_EQ(TarvelApp::testing::RunTarvel({"--empty", "--list", "OBJ_JSONImport(\"" + escaped + "\")",
                                             "Vesh_JSONExport(\"" + exported + "\", [#2])"}),
              (Outcome{0,
                       "2\n"
                       "1\tobject\tTR_DrawingRoot\tDrawing\t0\n"
                       "2\tobject\tTR_Part\t\xC3\xA9t\xE2\x80\x93x \xF0\x9F\x98\x80\t1\n",
                       ""}));
    EXPECT_THAT(TarvelApp::testing::Contents(exported),
                ::testing::HasSubstr("\"name\": \"\xC3\xA9t\xE2\x80\x93x \xF0\x9F\x98\x80\",\n"));

    const std::string cut =
        directory_.Write("null.json", R"({"objects": [{"type": 233, "name": "a\u0000b", "id": 3}]})");
    const std::string call = "OBJ_JSONImport(\"" + cut + "\")";
    EXPECT_EQ(TarvelApp::testing::RunTarvel({"--empty", "--list", call}),
              (Outcome{1, "1\tobject\tTR_DrawingRoot\tDrawing\t0\n",
                       "tarvel: " + call + ": pellow: " + cut +
                           ": invalid JSON at offset 37: Escaped null character (\\u0000) in string.\n"}));
}

// The sample's test data container (#47), exported from the sample into a file with renumbered
// ids, imported below the root of an empty drawing, and exported again from there: the listing
// shows the container's tree in the drawing's numbers, and the second file is the first.
TEST_F(ObjectFileImportE2eTest, TarvelImportsWhatVeshJSONExportWroteAndExportsItAgainUnchanged)
{
    const std::string first = directory_.File("pruefdaten.json");
    const std::string second = directory_.File("wieder.json");
    ASSERT_EQ(TarvelApp::testing::RunTarvel({"Vesh_JSONExport(\"" + first + "\", [#47], -1, 1)"}).status, 0);
    EXPECT_EQ(TarvelApp::testing::RunTarvel({"--empty", "--list", "OBJ_JSONImport(\"" + first + "\")"}),
              (Outcome{0,
                       "2\n"
                       "1\tobject\tTR_DrawingRoot\tDrawing\t0\n"
                       "2\tobject\tFennickDataContainer\tPrüfdaten\t1\n"
                       "3\tobject\tTR_SheetPart\tPrüfblech\t2\n"
                       "4\tobject\tTR_SketchSet\tSkizzen\t3\n"
                       "5\tobject\tTR_Sketch\tKontur\t4\n"
                       "6\tobject\tTR_Bending\tBiegung\t5\n"
                       "7\tentity\t-\t-\t6\n"
                       "8\tobject\tTR_Container\tStanzteile\t5\n"
                       "9\tentity\t-\t-\t8\n"
                       "10\tentity\t-\t-\t8\n"
                       "11\tobject\tTR_SignatureContainer\tSignatur\t5\n"
                       "12\tentity\t-\t-\t11\n",
                       ""}));
    ASSERT_EQ(TarvelApp::testing::RunTarvel(
                  {"--empty", "OBJ_JSONImport(\"" + first + "\")", "Vesh_JSONExport(\"" + second + "\", [#2], -1, 1)"}),
              (Outcome{0, "2\n", ""}));
    EXPECT_EQ(TarvelApp::testing::Contents(second), TarvelApp::testing::Contents(first));
}

// Objects whose parent id names no object of the file (a new CAD entity, a new reference) go below
// the current object, and an entry without "id" is held by the object its parent id names, with
// its entity: an export of the drawing's root reaches every one of them again.
TEST_F(ObjectFileImportE2eTest, TarvelPlacesEveryNewObjectWhereAnExportReachesIt)
{
    const std::string file = directory_.Write("waisen.json", R"({"objects": [
        {"type": 233, "class": "TR_Part", "name": "Platte", "id": 10, "parentId": 1, "cadObjects": [{"id": 11}]},
        {"type": 233, "class": "TR_Part", "name": "unter Entität", "id": 12, "parentId": 11},
        {"type": 278, "class": "TRDbFaceRef", "id": 13, "label": 2, "partId": 10},
        {"type": 233, "class": "TR_Part", "name": "unter Referenz", "id": 14, "parentId": 13},
        {"type": 233, "class": "TR_Part", "name": "ohne Nummer", "parentId": 10, "cadObjects": [{"id": 15}]}]})");
    const std::string exported = directory_.File("wieder.json");
    EXPECT_EQ(TarvelApp::testing::RunTarvel({"--empty", "--list", "OBJ_JSONImport(\"" + file + "\")",
                                             "Vesh_JSONExport(\"" + exported + "\", [#root], -1, 1)"}),
              (Outcome{0,
                       "2\n4\n6\n"
                       "1\tobject\tTR_DrawingRoot\tDrawing\t0\n"
                       "2\tobject\tTR_Part\tPlatte\t1\n"
                       "3\tentity\t-\t-\t2\n"
                       "4\tobject\tTR_Part\tunter Entität\t1\n"
                       "5\treference\t-\t-\t-\n"
                       "6\tobject\tTR_Part\tunter Referenz\t1\n"
                       "7\tentity\t-\t-\t8\n"
                       "8\tobject\tTR_Part\tohne Nummer\t2\n",
                       ""}));
    // The root's export, imported below the root of an empty drawing: all of them, in the order
    // of the export's walk.
    EXPECT_EQ(TarvelApp::testing::RunTarvel({"--empty", "--list", "OBJ_JSONImport(\"" + exported + "\")"}),
              (Outcome{0,
                       "2\n"
                       "1\tobject\tTR_DrawingRoot\tDrawing\t0\n"
                       "2\tobject\tTR_DrawingRoot\tDrawing\t1\n"
                       "3\tobject\tTR_Part\tPlatte\t2\n"
                       "4\tentity\t-\t-\t3\n"
                       "5\tobject\tTR_Part\tohne Nummer\t3\n"
                       "6\tentity\t-\t-\t5\n"
                       "7\tobject\tTR_Part\tunter Entität\t2\n"
                       "8\tobject\tTR_Part\tunter Referenz\t2\n"
                       "9\treference\t-\t-\t-\n",
                       ""}));
}

// Objects of the sample exported with renumbering, imported below the root of an empty drawing
// and exported again with renumbering: the second file is the first when the first file's
// top-level objects had one parent, outside the export, whose place the current object takes. A
// top-level object without parent (a drawing's root), or of another parent than the first one's,
// comes back below the current object as well: the two files part at its "parentId".
TEST_F(ObjectFileImportE2eTest, ARoundTripGivesTheSameFileWhenTheTopLevelObjectsHadOneParent)
{
    const struct {
        const char* exported;
        const char* imported;
        std::string partAfter; // "" for the same file
    } cases[] = {
        {"[#47, #17]", "[#2, #13]", ""},
        {"[#root]", "[#2]", "\"name\": \"Drawing\",\n            \"id\": 1,\n            \"parentId\": "},
        {"[#5, #12]", "[#2, #3]", "\"name\": \"Geometrie\",\n            \"id\": 3,\n            \"parentId\": "},
    };
    const std::string first = directory_.File("erst.json");
    const std::string second = directory_.File("zweit.json");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exported);
        ASSERT_EQ(TarvelApp::testing::RunTarvel(
                      {"Vesh_JSONExport(\"" + first + "\", " + std::string(c.exported) + ", -1, 1)"})
                      .status,
                  0);
        ASSERT_EQ(TarvelApp::testing::RunTarvel({"--empty", "OBJ_JSONImport(\"" + first + "\")",
                                                 "Vesh_JSONExport(\"" + second + "\", " + c.imported + ", -1, 1)"})
                      .status,
                  0);
        const std::string before = TarvelApp::testing::Contents(first);
        const std::string after = TarvelApp::testing::Contents(second);
        if (c.partAfter.empty()) {
            EXPECT_EQ(after, before);
            continue;
        }
        const std::size_t parting = static_cast<std::size_t>(
            std::mismatch(before.begin(), before.end(), after.begin(), after.end()).first - before.begin());
        ASSERT_LT(parting, before.size());
        EXPECT_TRUE(before.substr(0, parting).ends_with(c.partAfter)) << before.substr(0, parting);
    }
}

} // namespace
} // namespace Tarvel

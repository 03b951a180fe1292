// The object-file import service (OBJ_JSONImport, Quillet::ImportJSON) over the drawing's import:
// where the new objects go, the file's numbers translated into the drawing's, the name filter,
// and a failed import that leaves the drawing exactly as it was.
#include <gtest/gtest.h>

#include "drawing_builder.h"
#include "host/db_reference.h"
#include "host/services.h"
#include "service/dispatcher.h"
#include "service/quillet.h"
#include "stand_in_hooks.h"
#include "tests/drawing_snapshot.h"
#include "tests/scratch_directory.h"
#include "thrown.h"

namespace Tarvel {
namespace {

using namespace TarvelApp;
using namespace TarvelApp::Build;

// A file whose numbers cross the drawing's: read in file order, "Platte" (file 5) gets #4, its
// entity (file 6) #5 and its child "Bohrung" (file 4) #6, so that the file's numbers are also
// numbers of the drawing, each naming another object than in the file.
const char* const kCrossingFile = R"({"objects": [
    {"type": 233, "class": "TR_Part", "name": "Platte", "id": 5, "parentId": 1,
     "cadObjects": [{"type": 271, "id": 6}],
     "members": [
        {"aid": {"name": "Bohrung zeigt", "memberInfo": {"visible": 1, "parentId": 5}, "value": 4}},
        {"objectMem": {"name": "Bohrung", "memberInfo": {"visible": 1, "parentId": 5}, "id": 4}},
        {"userMember": {"type": 300, "name": "Optionen", "int": {"value": 1}}},
        {"array": {"name": "Liste", "memberInfo": {"parentId": 5},
                   "members": [{"aid": {"memberInfo": {"parentId": 4}, "value": 5}}]}},
        {"faceReference": {"memberInfo": {"parentId": 5}, "referencedObjectId": 6}}]},
    {"type": 233, "class": "TR_Part", "name": "Bohrung", "id": 4, "parentId": 5},
    {"type": 278, "class": "TRDbFaceRef", "id": 7, "operationId": 5, "label": 2, "partId": 6,
     "splitIndex": 0, "splitParentId": 0, "solidIndex": 0, "refIdsArray": [6, 4]},
    {"type": 233, "class": "TR_Part", "name": "Mutter", "id": 8, "parentId": 1}]})";

class ObjectFileImportTest : public ::testing::Test {
protected:
    DrawingBuilder drawing;
    ObjectBuilder owner = drawing.Object("TR_Assembly", "Baugruppe"); // 2
    ObjectBuilder other = drawing.Object("TR_Part", "Bestand");       // 3
    const ScratchDirectory directory;

    ObjectFileImportTest() { Vesh_Service::Get()->SetCurrentObjectId(owner.Id()); }

    static AllMemb Import(std::vector<AllMemb> args) { return DispatchServiceFunction(nullptr, 1, args); }
    static TRObject& Object(int32_t number) { return *Build::IdOf(number)->GetTRObject(); }
    static int32_t IdHeld(const Members* member)
    {
        if (const auto* child = dynamic_cast<const ObjectMem*>(member)) {
            return child->GetId()->GetTRId();
        }
        return dynamic_cast<const AId&>(*member).GetId()->GetTRId();
    }
};

TEST_F(ObjectFileImportTest, ImportsBelowTheCurrentObjectInTheDrawingsNumbers)
{
    const AllMemb result = Import({Text(directory.Write("parts.json", kCrossingFile))});
    // Platte #4, its entity #5, Bohrung #6, the reference #7, Mutter #8.
    EXPECT_EQ(result->GetAllAsString(), "[4, 8]");

    TRObject& plate = Object(4);
    EXPECT_EQ(plate.GetParentId()->GetTRId(), 2);
    EXPECT_EQ(Object(6).GetParentId()->GetTRId(), 4);
    EXPECT_EQ(Object(8).GetParentId()->GetTRId(), 2);
    EXPECT_EQ(IdHeld(owner.Get().GetMember("Platte")), 4);
    EXPECT_EQ(IdHeld(owner.Get().GetMember("Mutter")), 8);

    EXPECT_EQ(IdHeld(plate.GetMember("Bohrung zeigt")), 6);
    EXPECT_EQ(IdHeld(plate.GetMember("Bohrung")), 6);
    const Members* element = plate.GetMember("Liste")->GetAsArray(false)->GetMember(0);
    EXPECT_EQ(IdHeld(element), 4);
    for (const Members* member : plate.GetMembers()) {
        SCOPED_TRACE(member->GetName());
        // From the file, translated; the user member, which the file gives none, gets its object.
        EXPECT_EQ(member->GetParentId()->GetTRId(), 4);
    }
    EXPECT_EQ(element->GetParentId()->GetTRId(), 6);
    EXPECT_EQ(static_cast<const FaceRefMem*>(plate.GetMember(""))->GetFaceRef()->GetTarvelRefId()->GetTRId(), 5);

    EXPECT_EQ(plate.GetCADObjectId(0)->GetTRId(), 5);
    EXPECT_EQ(Build::IdOf(5)->GetCADEntity()->GetOwnerId()->GetTRId(), 4);
    const auto& reference = dynamic_cast<const TRDbReference&>(*Database().GetDbObject(7));
    EXPECT_EQ(reference.GetPartId(), 5);
    EXPECT_EQ(reference.GetOperationId(), 4);
    const int32_t* ids = nullptr;
    int count = 0;
    reference.GetRefIds(ids, count);
    EXPECT_EQ(std::vector<int32_t>(ids, ids + count), (std::vector<int32_t>{5, 6}));
}

// 0 is the null id, never a number of the file: an object that the file numbers 0 gets a new
// number like any other, but no parent id, member id or CAD-object id 0 of the file comes to
// name it, so it does not become the parent of every object whose parent id is 0.
TEST_F(ObjectFileImportTest, AnObjectNumberedZeroIsNamedByNoZeroOfTheFile)
{
    const AllMemb result = Import({Text(directory.Write("parts.json", R"({"objects": [
        {"type": 233, "name": "Null", "id": 0, "parentId": 0, "cadObjects": [{"id": 0}],
         "members": [{"aid": {"name": "zeigt", "memberInfo": {"parentId": 0}, "value": 0}}]},
        {"type": 233, "name": "Eins", "id": 1, "parentId": 0,
         "members": [{"objectMem": {"name": "Kind", "memberInfo": {"parentId": 1}, "id": 2}}]},
        {"type": 233, "name": "Kind", "id": 2, "parentId": 1}]})"))});
    EXPECT_EQ(result->GetAllAsString(), "[4, 5]");
    std::string drawn;
    for (const int32_t number : {2, 4, 5, 6}) {
        const TRObject& object = Object(number);
        drawn += object.GetName() + " #" + std::to_string(number) + " below #" +
                 std::to_string(object.GetParentId()->GetTRId()) + ":";
        for (const Members* member : object.GetMembers()) {
            drawn += " " + member->GetName() + " #" + std::to_string(IdHeld(member)) + " (parent #" +
                     std::to_string(member->GetParentId()->GetTRId()) + ")";
        }
        for (int index = 0; index < object.GetNofCADObjects(); ++index) {
            drawn += " cad #" + std::to_string(object.GetCADObjectId(index)->GetTRId());
        }
        drawn += "\n";
    }
    EXPECT_EQ(drawn, "Baugruppe #2 below #1: Null #4 (parent #2) Eins #5 (parent #2)\n"
                     "Null #4 below #2: zeigt #0 (parent #4) cad #0\n"
                     "Eins #5 below #2: Kind #6 (parent #5)\n"
                     "Kind #6 below #5:\n");
}

TEST_F(ObjectFileImportTest, TheNameFilterKeepsTheListedTopLevelObjects)
{
    EXPECT_EQ(Import({Text(directory.Write("parts.json", kCrossingFile)), Array({Text("Mutter"), Text("Bohrung")})})
                  ->GetAllAsString(),
              "[8]");
    EXPECT_EQ(Database().GetObjectMap().size(), 4u);
    EXPECT_EQ(owner.Get().GetMember("Platte"), nullptr);
    // An empty list, and an empty header array, import everything.
    StandIn::ResetKernel();
    EXPECT_EQ(Import({Text(directory.Write("parts.json", kCrossingFile)), Array({}), Array({})})->GetAllAsString(),
              "[2, 6]");
}

TEST_F(ObjectFileImportTest, AnOptionalArgumentThatIsNoArrayFailsBeforeAnyFileIsRead)
{
    EXPECT_EQ(ThrownBy([&] {
                  Import({Text(directory.Write("parts.json", kCrossingFile)), Number(1)});
              }),
              Thrown::AsText("Typfehler: MemberPTR Inkompatible Typen"));
    EXPECT_EQ(Database().GetObjectMap().size(), 3u);
}

// Every failure leaves every object, member and reference of the drawing as it was, whatever
// the exception's type and however far the read had come.
TEST_F(ObjectFileImportTest, AFailedImportLeavesTheDrawingExactlyAsItWas)
{
    owner.Member(Text("Notiz", "vorher")).Member(Array("Liste", {Number(1)}));
    const std::string before = DrawingSnapshot();
    const std::string valid = R"({"type": 233, "name": "gut", "id": 10, "parentId": 1, "members": [
        {"nullMember": {"name": "leer", "memberInfo": {"visible": 0, "parentId": 1}}},
        {"string": {"value": "x"}}], "cadObjects": [{"id": 11}]},
        {"type": 278, "id": 12, "partId": 11, "label": 2, "refIdsArray": [11]})";
    struct Case {
        std::string objects;
        Thrown thrown;
    } cases[] = {
        {valid + R"(, {"type": 233, "id": 13, "members": [{"foo": {}}]})", Thrown::AsWideText("Unsupported tag: foo")},
        {valid + R"(, {"type": 271, "id": 13})", Thrown::AsText("neues Objekt konnte nicht angelegt werden")},
        {valid + R"(, {"type": 233, "id": 13, "name": 13})",
         Thrown::AsText("The object file holds the number 13 at objects[2].name where a text is expected.")},
        {valid + R"(, {"type": 233, "name": "A", "id": 13, "parentId": 14}, {"type": 233, "name": "B", "id": 14,
            "parentId": 13})",
         Thrown::AsText(R"(The parent ids of the object file's objects[2] ("A", id 13) and objects[3] ("B", id 14) )"
                        R"(form a ring: each would hang below another of them, and no object of the drawing would )"
                        R"(hold them.)")},
        {valid + R"(, {"type": 233, "id": 13, "members": [{"userMember": {"name": "ohne Typ"}}]})",
         Thrown::AsText("JSONInFilerVisitor::JCreateStoreable - unknown type")},
        {valid + R"(, {"type": 233, "id": 13, "objectInfo": {"coordinateSystem": {"point": {}, "vectorX": {},
            "vectorY": {}, "vectorZ": {}}}})",
         Thrown::AsKernelError("The coordinate system cannot be inverted: its axes are not independent. The object "
                               "file holds it at objects[2].objectInfo.coordinateSystem.")},
        {valid + R"(, {"type": 233, "name": "wieder", "id": 10})",
         Thrown::AsText(
             "The object file holds the id 10 at objects[0].id and again at objects[2].id, where every entry "
             "needs an id of its own.")},
        {valid + R"(, {"type": 233, "id": 13, "id": 14})",
         Thrown::AsKernelError(
             "The object is already in database 1 as number 7. The object file holds it at objects[2].id[1].")},
        // The "]" after the comma is where a value was expected.
        {valid + ", ", Thrown::AsText("pellow: " + directory.File("parts.json") + ": invalid JSON at offset " +
                                      std::to_string(std::string(R"({"objects": [)").size() + valid.size() + 2) +
                                      ": Invalid value.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.thrown.text);
        const std::string path = directory.Write("parts.json", R"({"objects": [)" + c.objects + "]}");
        EXPECT_EQ(ThrownBy([&] { Import({Text(path)}); }), c.thrown);
        EXPECT_EQ(DrawingSnapshot(), before);
        // The drawing goes on as before: the next object gets the next number.
        EXPECT_EQ(Database().GetObjectMap().rbegin()->first, 3);
    }
    EXPECT_EQ(ThrownBy([&] { Import({Text(directory.File("fehlt.json"))}); }),
              Thrown::AsText("pellow: cannot open " + directory.File("fehlt.json") + ": No such file or directory"));
    EXPECT_EQ(DrawingSnapshot(), before);
}

TEST_F(ObjectFileImportTest, AnOwnerThatIsGoneIsTheKernelsError)
{
    Vesh_Service::Get()->SetCurrentObjectId(Build::IdOf(77));
    EXPECT_EQ(ThrownBy([&] { Import({Text(directory.Write("parts.json", kCrossingFile))}); }),
              Thrown::AsKernelError("The import's owner #77 names no object of the drawing."));
}

} // namespace
} // namespace Tarvel

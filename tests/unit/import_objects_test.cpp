// The drawing's import through an in-filer: the file's numbers translated in everything the new
// objects and references hold, the top-level objects placed below the owner, the name filter,
// and a failed read that leaves the drawing as it was.
#include <gtest/gtest.h>

#include "drawing_builder.h"
#include "host/member_ptr.h"
#include "host/services.h"
#include "recording_filers.h"
#include "stand_in_hooks.h"
#include "thrown.h"

namespace Tarvel {
namespace {

using namespace TarvelApp;
using namespace TarvelApp::Build;

// The file: "Platte" (10, below 5, which the file does not hold) with the child "Bohrung" (11)
// and a CAD entity (13) with a face reference (14) into it, and "Mutter" (12, below 99). Every
// number in it is the file's, but the entity's owner, which a reader gives the number its
// object has in the drawing; 3 names an object of the drawing that the file does not hold.
void PlayFile(ScriptedInFiler& filer, TRDatabase& database)
{
    TRObject& plate = filer.AddObject(database, 10, "Platte", 5);
    filer.AddObject(database, 11, "Bohrung", 10);
    filer.AddObject(database, 12, "Mutter", 99);

    auto* entity = new AbstractCADEntity();
    filer.IDToTranslate(13, database.AddObject(entity));
    entity->SetOwnerId(plate.GetId());
    UnknownPTR<TRId> entityId(kTRIdTyp);
    entityId->SetTRId(13);
    plate.AddCADObjectId(entityId, true);

    auto* reference = new TRDbReference(TRDbReference::FaceKind);
    filer.IDToTranslate(14, database.AddObject(reference));
    reference->SetPartId(13);
    reference->SetOperationId(10);
    const int32_t ids[] = {13, -1, 3};
    reference->SetRefIds(ids, 3);

    // A face-reference member as the registry makes it for a reader.
    const AllMemb face(static_cast<Members*>(UnknownRegistry::Generate(kFaceRefMemTyp, true)));
    face->SetName("face");
    static_cast<FaceRefMem*>(face.GetMember())->GetFaceRef()->GetTarvelRefId()->SetTRId(13);
    const AllMemb nested = Array("nested", {Number(1)});
    nested->GetAsArray(false)->GetMember(0)->GetParentId()->SetTRId(10);
    // "typed" names its parent in the file; the others have none there.
    const AllMemb typed = TypedId("typed", "TR_Part", 10);
    typed->GetParentId()->SetTRId(12);
    for (const AllMemb& member :
         {Id("link", 12), AllMemb(new ObjectMem(Build::IdOf(11), "Bohrung")), typed, Id("existing", 3), face, nested}) {
        plate.AddMember(member.GetMember());
    }
}

class ImportObjectsTest : public ::testing::Test {
protected:
    DrawingBuilder drawing;
    ObjectBuilder owner = drawing.Object("TR_Assembly", "Baugruppe"); // 2
    ObjectBuilder existing = drawing.Object("TR_Part", "Bestand");    // 3

    AllMemb Import(ScriptedInFiler& filer, const std::vector<std::string>& names = {})
    {
        std::vector<AllMemb> listed;
        for (const std::string& name : names) {
            listed.push_back(Text(name));
        }
        return Grundklasse::GetZeichnung()->ImportObjects(owner.Id(), "parts.json", MemberPTR<ArrayMem>(Array(listed)),
                                                          &filer, MemberPTR<ArrayMem>(), 0);
    }
    static TRObject& Object(int32_t number) { return *Build::IdOf(number)->GetTRObject(); }
    static int32_t IdOfMember(const TRObject& object, const std::string& name)
    {
        Members* member = object.GetMember(name);
        return member->GetAsObjectMem(false) != nullptr ? member->GetAsObjectMem(false)->GetId()->GetTRId()
                                                        : member->GetAsAId(false)->GetId()->GetTRId();
    }
};

TEST_F(ImportObjectsTest, TranslatesTheFilesNumbersAndPlacesTheTopLevelObjectsBelowTheOwner)
{
    ScriptedInFiler filer(&PlayFile);
    const AllMemb result = Import(filer);
    // New numbers in file order: Platte 4, Bohrung 5, Mutter 6, the entity 7, the reference 8.
    EXPECT_EQ(result->GetAllAsString(), "[4, 6]");

    const TRObject& plate = Object(4);
    EXPECT_EQ(plate.GetParentId()->GetTRId(), 2);
    EXPECT_EQ(Object(5).GetParentId()->GetTRId(), 4);
    EXPECT_EQ(Object(6).GetParentId()->GetTRId(), 2);
    EXPECT_EQ(IdOfMember(owner.Get(), "Platte"), 4);
    EXPECT_EQ(IdOfMember(owner.Get(), "Mutter"), 6);

    EXPECT_EQ(IdOfMember(plate, "link"), 6);
    EXPECT_EQ(IdOfMember(plate, "Bohrung"), 5);
    EXPECT_EQ(IdOfMember(plate, "typed"), 4);
    EXPECT_EQ(IdOfMember(plate, "existing"), 3);
    EXPECT_EQ(static_cast<FaceRefMem*>(plate.GetMember("face"))->GetFaceRef()->GetTarvelRefId()->GetTRId(), 7);
    EXPECT_EQ(plate.GetMember("nested")->GetAsArray(false)->GetMember(0)->GetParentId()->GetTRId(), 4);
    // A member keeps the parent its file names, translated; one without gets its object.
    EXPECT_EQ(plate.GetMember("typed")->GetParentId()->GetTRId(), 6);
    EXPECT_EQ(plate.GetMember("link")->GetParentId()->GetTRId(), 4);
    EXPECT_EQ(plate.GetMember("nested")->GetParentId()->GetTRId(), 4);
    EXPECT_EQ(plate.GetCADObjectId(0)->GetTRId(), 7);
    EXPECT_EQ(Build::IdOf(7)->GetCADEntity()->GetOwnerId()->GetTRId(), 4);

    const auto* reference = dynamic_cast<const TRDbReference*>(Database().GetDbObject(8));
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(reference->GetPartId(), 7);
    EXPECT_EQ(reference->GetOperationId(), 4);
    EXPECT_EQ(reference->GetSplitParentId(), 0);
    const int32_t* ids = nullptr;
    int count = 0;
    reference->GetRefIds(ids, count);
    // The marker -1 and the drawing's own 3 are no numbers of the file.
    EXPECT_EQ(std::vector<int32_t>(ids, ids + count), (std::vector<int32_t>{7, -1, 3}));
}

// Every new object is held by an object: one whose parent is no new object (a new entity or
// reference, a number of nothing, one of the drawing's) is placed below the owner; one below a new
// object that the file gave no child member of it gets one. An object the filer added without a
// number of the file (no record) has none: a file number equal to its new one does not name it.
TEST_F(ImportObjectsTest, EveryNewObjectIsHeldByItsParentOrTheOwner)
{
    ScriptedInFiler filer([](ScriptedInFiler& reading, TRDatabase& database) {
        TRObject& plate = reading.AddObject(database, 10, "Platte", 5); // #4
        auto* entity = new AbstractCADEntity();                         // #5
        reading.IDToTranslate(13, database.AddObject(entity));
        entity->SetOwnerId(plate.GetId());
        auto* reference = new TRDbReference(TRDbReference::FaceKind); // #6
        reading.IDToTranslate(14, database.AddObject(reference));
        reference->SetPartId(10);
        reading.AddObject(database, 20, "unter Entität", 13);      // #7
        reading.AddObject(database, 21, "unter Referenz", 14);     // #8
        auto* unnumbered = new TRObject("TR_Part", "ohne Nummer"); // #9, below Platte
        database.AddObject(unnumbered);
        unnumbered->GetParentId()->SetTRId(10, 1);
        reading.AddObject(database, 22, "Kind", 9);         // #10: the file has no 9
        reading.AddObject(database, 23, "gehalten", 10);    // #11, which Platte holds
        reading.AddObject(database, 24, "Bestandskind", 3); // #12: 3 is the drawing's
        plate.AddMember(new ObjectMem(Build::IdOf(23), "gehalten"));
    });
    EXPECT_EQ(Import(filer)->GetAllAsString(), "[4, 7, 8, 10, 12]");
    std::string tree;
    for (const int32_t number : {2, 3, 4, 7, 8, 9, 10, 11, 12}) {
        const TRObject& object = Object(number);
        tree += object.GetName() + " #" + std::to_string(number) + " below #" +
                std::to_string(object.GetParentId()->GetTRId()) + ":";
        for (const Members* member : object.GetMembers()) {
            if (const auto* child = dynamic_cast<const ObjectMem*>(member)) {
                tree += " " + member->GetName() + " #" + std::to_string(child->GetId()->GetTRId());
            }
        }
        tree += "\n";
    }
    EXPECT_EQ(tree, "Baugruppe #2 below #1: Platte #4 unter Entität #7 unter Referenz #8 Kind #10 Bestandskind #12\n"
                    "Bestand #3 below #1:\n"
                    "Platte #4 below #2: gehalten #11 ohne Nummer #9\n"
                    "unter Entität #7 below #2:\n"
                    "unter Referenz #8 below #2:\n"
                    "ohne Nummer #9 below #4:\n"
                    "Kind #10 below #2:\n"
                    "gehalten #11 below #4:\n"
                    "Bestandskind #12 below #2:\n");
}

TEST_F(ImportObjectsTest, TheNameFilterKeepsTheListedTopLevelObjectsAndDropsTheOthersWithAllBelowThem)
{
    ScriptedInFiler filer(&PlayFile);
    EXPECT_EQ(Import(filer, {"Mutter", "Bohrung"})->GetAllAsString(), "[6]");
    for (const int32_t dropped : {4, 5, 7, 8}) {
        EXPECT_EQ(Database().GetDbObject(dropped), nullptr) << dropped;
    }
    EXPECT_EQ(Object(6).GetParentId()->GetTRId(), 2);
    EXPECT_EQ(owner.Get().GetMember("Platte"), nullptr);
    EXPECT_EQ(IdOfMember(owner.Get(), "Mutter"), 6);
}

TEST_F(ImportObjectsTest, AFailedReadLeavesTheDrawingAsItWas)
{
    const size_t objects = Database().GetObjectMap().size();
    ScriptedInFiler filer([](ScriptedInFiler& reading, TRDatabase& database) {
        reading.AddObject(database, 10, "Platte", 5);
        reading.AddObject(database, 11, "Bohrung", 10);
        throw new TRException("the file breaks off");
    });
    EXPECT_EQ(ThrownBy([&] { Import(filer); }), Thrown::AsKernelError("the file breaks off"));
    EXPECT_EQ(Database().GetObjectMap().size(), objects);
    EXPECT_EQ(Database().GetDbObject(4), nullptr);
    EXPECT_TRUE(owner.Get().GetMembers().empty());
    // The drawing goes on as before: the next object gets the next number.
    EXPECT_EQ(drawing.Object("TR_Part", "danach").IdNumber(), 4);
}

TEST_F(ImportObjectsTest, UnderStateRestoreTheObjectsKeepTheFilesNumbers)
{
    ScriptedInFiler filer([](ScriptedInFiler& reading, TRDatabase& database) {
        reading.AddObject(database, 10, "Platte", 5);
        reading.AddObject(database, 11, "Bohrung", 10);
    });
    filer.SetStateRestore(true);
    EXPECT_EQ(Import(filer)->GetAllAsString(), "[10]");
    EXPECT_TRUE(filer.GetIDTranslationMap().empty());
    EXPECT_EQ(Object(10).GetParentId()->GetTRId(), 2);
    EXPECT_EQ(Object(11).GetParentId()->GetTRId(), 10);
}

TEST_F(ImportObjectsTest, AnOwnerThatNamesNoObjectIsRefusedBeforeAnythingIsRead)
{
    bool read = false;
    ScriptedInFiler filer([&read](ScriptedInFiler&, TRDatabase&) { read = true; });
    EXPECT_EQ(ThrownBy([&] {
                  Grundklasse::GetZeichnung()->ImportObjects(Build::IdOf(77), "parts.json", MemberPTR<ArrayMem>(),
                                                             &filer, MemberPTR<ArrayMem>(), 0);
              }),
              Thrown::AsKernelError("The import's owner #77 names no object of the drawing."));
    EXPECT_FALSE(read);
}

} // namespace
} // namespace Tarvel

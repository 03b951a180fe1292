// The stand-in kernel's object model as readers and writers of object files use it: ids of
// their own, references held through handles, a code member's one code, the registry that
// refuses a taken number, geometry text, the accessors a test makes raise COM errors, and wide
// file streams that convert byte per character.
#include <gtest/gtest.h>

#include <comdef.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "drawing_builder.h"
#include "host/services.h"
#include "stand_in_hooks.h"
#include "structure_test_support.h"
#include "thrown.h"

namespace Tarvel {
namespace {

using namespace TarvelApp;
using namespace TarvelApp::Build;

TEST(ObjectModelTest, EveryStoredIdIsAnInstanceOfItsHoldersOwn)
{
    DrawingBuilder drawing;
    ObjectBuilder part = drawing.Object("TR_Part", "Platte").Member(Number("length", 120));
    EntityBuilder solid = part.Entity();
    TRObject& object = part.Get();
    const int32_t number = object.GetTRDbId();
    Members& length = *object.GetMember("length");

    // A reader sets a member's parent id through its handle: the object keeps its id.
    length.GetParentId()->SetTRId(77);
    EXPECT_EQ(object.GetId()->GetTRId(), number);
    EXPECT_EQ(object.GetId()->GetTRObject(), &object);
    EXPECT_EQ(Database().GetDbObject(number), &object);

    // So do the parent id of a child, the owner id of an entity and the CAD-object list.
    ObjectBuilder child = part.Child("TR_Part", "Bohrung");
    child.Get().GetParentId()->SetTRId(78);
    solid.Get().GetOwnerId()->SetTRId(79);
    EXPECT_EQ(object.GetTRDbId(), number);
    object.GetCADObjectId(0)->SetTRId(80);
    EXPECT_EQ(solid.Get().GetTRDbId(), solid.IdNumber());
    // The handles the kernel hands out for an object's own stored values are the stored ones.
    EXPECT_EQ(object.GetParentId(false).GetUnknown(), object.parentId.GetUnknown());
}

TEST(ObjectModelTest, AFaceReferenceMemberHoldsItsFaceReferenceThroughHandles)
{
    DrawingBuilder drawing;
    const int32_t solid = drawing.Object("TR_Entity", "Körper").Entity().IdNumber();
    const AllMemb made(static_cast<Members*>(UnknownRegistry::Generate(kFaceRefMemTyp, true)));
    const UnknownPTR<TRFaceRef> face = static_cast<FaceRefMem*>(made.GetMember())->GetFaceRef();
    face->point->Set(1, 2, 3);
    face->vector->Set(0, 0, 1);
    const UnknownPTR<TRPoint3d> point(kTRPoint3dTyp);
    const UnknownPTR<TRVector3d> vector(kTRVector3dTyp);

    // Without an existing referenced object the values are still copied out.
    EXPECT_FALSE(face->GetPointAndVector(point, vector));
    EXPECT_EQ(point->GetZ(), 3);
    face->GetTarvelRefId()->SetTRId(solid);
    EXPECT_TRUE(face->GetPointAndVector(point, vector));
    EXPECT_EQ(vector->GetZ(), 1);

    // A member that holds another reference than a face's fails with the handle's text.
    auto* member = static_cast<FaceRefMem*>(made.GetMember());
    member->reference = UnknownPTR<TRReference>(AllUnknown(new TRReference()));
    EXPECT_EQ(ThrownBy([&] { member->GetFaceRef()->GetTarvelRefId(); }), Thrown::AsText("Uninitialized UnknownPTR"));
}

TEST(ObjectModelTest, ACodeMembersCodeIsItsExpression)
{
    const AllMemb code = Code("check", "mass > 0", kCodeTyp);
    EXPECT_EQ(code->GetExpression(), "mass > 0");
    EXPECT_EQ(code->GetAllAsString(), "mass > 0");
    code->SetWert("mass > 1", false);
    EXPECT_EQ(code->GetExpression(), "mass > 1");
    EXPECT_EQ(
        ThrownBy([&] { code->SetWert("mass", true); }),
        Thrown::AsKernelError("The member \"check\" cannot evaluate \"mass\": this kernel evaluates no expressions."));
    // A compiled expression belongs to its member and goes with it.
    code->compiledExpression = new CocoR::Bytecode("mass > 1");
}

TEST(ObjectModelTest, TheRegistryRefusesATakenNumberByItsResultAndAWarning)
{
    StandIn::ResetKernel();
    const auto other = []() -> Unknown* { return new Real(); };
    EXPECT_EQ(UnknownRegistry::Item(kStringTyp, other, "Replacement", "Replacement", true), 0);
    EXPECT_EQ(UnknownRegistry::Item(4000, nullptr, "Nothing", "Nothing", true), 0);
    ASSERT_EQ(StandIn::LogMessages().size(), 2u);
    EXPECT_EQ(StandIn::LogMessages()[0].text,
              "The registration of type 205 (\"Replacement\") is refused: the number is already registered for "
              "\"String\".");
    EXPECT_EQ(StandIn::LogMessages()[0].level, 1);
    EXPECT_EQ(StandIn::LogMessages()[1].text,
              "The registration of type 4000 (\"Nothing\") is refused: it has no factory.");
    const AllMemb made(static_cast<Members*>(UnknownRegistry::Generate(kStringTyp, true)));
    EXPECT_EQ(made->GetTyp(), kStringTyp);
    EXPECT_EQ(UnknownRegistry::TypName(StandIn::SampleUserMember::kTyp), "SampleUserMember");

    // A test that needs another factory for a while gets it back afterwards.
    {
        const StandIn::TypeOverride reals(kStringTyp, other);
        const AllMemb overridden(static_cast<Members*>(UnknownRegistry::Generate(kStringTyp, true)));
        EXPECT_EQ(overridden->GetTyp(), kRealTyp);
    }
    const AllMemb restored(static_cast<Members*>(UnknownRegistry::Generate(kStringTyp, true)));
    EXPECT_EQ(restored->GetTyp(), kStringTyp);
}

TEST(ObjectModelTest, AnEntitysGeometryIsATextOfAKernelType)
{
    DrawingBuilder drawing;
    AbstractCADEntity& entity = drawing.Object("TR_Entity", "Körper").Entity().Get();
    std::string text = "untouched";
    int kernelType = 5;
    RenumberContext context;
    EXPECT_FALSE(entity.GetGeometryAsText(text, kernelType, 0, 1, &context));
    EXPECT_EQ(text, "untouched");
    EXPECT_EQ(kernelType, -1);
    EXPECT_EQ(StandIn::LastGeometryContext(), &context);

    EXPECT_FALSE(entity.SetGeometryFromText("", 7, 0, 1));
    EXPECT_TRUE(entity.SetGeometryFromText("BOX 1 2 3", 7, 0, 1));
    EXPECT_TRUE(entity.GetGeometryAsText(text, kernelType, 0, 1, nullptr));
    EXPECT_EQ(text, "BOX 1 2 3");
    EXPECT_EQ(kernelType, 7);
    EXPECT_EQ(StandIn::LastGeometryContext(), nullptr);

    EXPECT_EQ(Grundklasse::GetKernelId(), 1);
    StandIn::SetKernelId(42);
    EXPECT_EQ(Grundklasse::GetKernelId(), 42);
    EXPECT_FALSE(entity.GetMark());
    entity.SetMark(true);
    EXPECT_TRUE(entity.GetMark());
}

TEST(ObjectModelTest, AnArmedAccessorRaisesOneComErrorWithOrWithoutADescription)
{
    DrawingBuilder drawing;
    const AllMemb member = Text("material", "S235");
    const auto raised = [](auto&& access) -> std::string {
        try {
            access();
        } catch (const _com_error& error) {
            // The texts live as long as the _bstr_t that Description gives.
            const _bstr_t description = error.Description();
            const char* text = description;
            return text != nullptr ? text : "(no description)";
        }
        return "";
    };
    StandIn::RaiseComErrorOnNextAccess(*member.GetMember(), StandIn::Access::ParentId, "Zugriff verweigert");
    StandIn::RaiseComErrorOnNextAccess(*member.GetMember(), StandIn::Access::Text, nullptr);
    EXPECT_EQ(raised([&] { member->GetName(); }), "");
    EXPECT_EQ(raised([&] { member->GetParentId(); }), "Zugriff verweigert");
    EXPECT_EQ(raised([&] { member->GetParentId(); }), "");
    EXPECT_EQ(raised([&] { member->GetAsString(false)->GetVal(); }), "(no description)");
    EXPECT_EQ(member->GetAsString(false)->GetVal(), "S235");
}

// Wide file streams convert one byte per character without being imbued: every byte of a
// kernel text (UTF-8 included) goes out and comes back as it was.
TEST(ObjectModelTest, WideFileStreamsConvertOneBytePerCharacterByDefault)
{
    const ScratchDirectory directory;
    const std::string path = directory.File("wide.txt");
    const std::wstring text = L"S\u00e4ule \u00d812\u00ff";
    {
        std::wofstream out(path, std::ios::binary);
        out << text;
        ASSERT_TRUE(out.good());
    }
    std::ifstream bytes(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(bytes), std::istreambuf_iterator<char>()), "S\xe4ule \xd8"
                                                                                                    "12\xff");
    std::wifstream in(path, std::ios::binary);
    EXPECT_EQ(std::wstring(std::istreambuf_iterator<wchar_t>(in), std::istreambuf_iterator<wchar_t>()), text);

    // A character that has no byte is an error of the stream, not a silent substitute.
    std::wofstream beyond(directory.File("beyond.txt"), std::ios::binary);
    beyond << L"\u20ac" << std::flush;
    EXPECT_TRUE(beyond.fail());
}

} // namespace
} // namespace Tarvel

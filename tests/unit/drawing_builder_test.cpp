// The drawing builder states fixtures as the kernel keeps them: children hang below their parent
// as child-object members, entities join their owner's CAD-object list, members carry their
// kinds, values and attributes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "drawing_builder.h"
#include "host/services.h"
#include "sample_drawing.h"

namespace Tarvel {

using namespace TarvelApp;
namespace {

using namespace Build;

// Looks up the current drawing at every call. Each new DrawingBuilder starts a fresh drawing, so a
// reference obtained here should not be kept across the creation of another builder.
TRDatabase& Db()
{
    return *Grundklasse::GetZeichnung()->GetDatabase();
}

TEST(DrawingBuilderTest, StartsOnAFreshDrawingWithOnlyTheRoot)
{
    {
        // The inner scope ends this builder but leaves its object in the drawing's history; the
        // next builder must start without it.
        DrawingBuilder drawing;
        drawing.Object("TR_Part", "Left over");
    }
    DrawingBuilder drawing;
    // The single entry is the root itself, so a fresh drawing is not an empty map.
    ASSERT_EQ(Db().GetObjectMap().size(), 1u);
    EXPECT_EQ(drawing.Root().IdNumber(), Grundklasse::GetZeichnung()->GetRootId()->GetTRId());
    EXPECT_TRUE(drawing.Root().Get().GetMembers().empty());
}

TEST(DrawingBuilderTest, ChildHangsBelowItsParent)
{
    DrawingBuilder drawing;
    ObjectBuilder assembly = drawing.Object("TR_Assembly", "Gestell");
    ObjectBuilder part = assembly.Child("TR_Part", "Säule");

    const TRObject& child = part.Get();
    EXPECT_EQ(child.GetClassName(), "TR_Part");
    EXPECT_EQ(child.GetName(), "Säule");
    // The link runs both ways: the child's parent id leads up, and a child-object member in the
    // parent leads down. Comparing addresses shows that the builder hands out the kernel's own
    // object and not a copy.
    EXPECT_EQ(child.GetParentId()->GetTRObject(), &assembly.Get());
    // The full name joins the names from the top with a dot and leaves out the root.
    EXPECT_EQ(child.GetFullName(), "Gestell.Säule");

    VectorIterator children(&assembly.Get(), false);
    // Each call moves the iterator on by one child and gives null after the last, so the second
    // call below proves that there is exactly one.
    Members* member = children.nextOM();
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(member->GetName(), "Säule");
    EXPECT_EQ(member->GetAsObjectMem(false)->GetId()->GetTRObject(), &child);
    EXPECT_EQ(children.nextOM(), nullptr);
    // The root holds the assembly the same way.
    EXPECT_EQ(VectorIterator(&drawing.Root().Get(), false).nextOM()->GetAsObjectMem(false)->GetId()->GetTRId(),
              assembly.IdNumber());
}

TEST(DrawingBuilderTest, EntityIsOwnedByItsObject)
{
    DrawingBuilder drawing;
    ObjectBuilder owner = drawing.Object("TR_Entity", "Körper");
    // The setters return the entity builder, so the chain's result can be kept and asked for the
    // finished entity.
    EntityBuilder entity = owner.Entity().EntityType(2).Geometry("BOX 1 2 3");

    ASSERT_EQ(owner.Get().GetNofCADObjects(), 1);
    EXPECT_EQ(owner.Get().GetCADObjectId(0)->GetCADEntity(), &entity.Get());
    EXPECT_EQ(entity.Get().GetOwnerId()->GetTRObject(), &owner.Get());
    EXPECT_EQ(entity.Get().GetEntityType(), 2);
    std::string geometry;
    // Starts at a value other than the expected 1, so the check below proves that the call filled
    // it in.
    int kernelType = 0;
    EXPECT_TRUE(entity.Get().GetGeometryAsText(geometry, kernelType, 0, 1, nullptr));
    EXPECT_EQ(geometry, "BOX 1 2 3");
    EXPECT_EQ(kernelType, 1);
    // An entity is reachable only through the CAD-object list; unlike a child object it adds no
    // member to its owner.
    EXPECT_TRUE(owner.Get().GetMembers().empty());
}

// Every member kind that the factories make: its registry number, name and kernel text.
TEST(DrawingBuilderTest, MemberFactoriesMakeEveryKind)
{
    DrawingBuilder drawing;
    // The name stays empty for factories called with a value alone: Text("bare") makes a nameless
    // string whose value is "bare", not a member of that name.
    struct Case {
        AllMemb member;
        long typ;
        const char* name;
        const char* text;
    };
    // Arrays print their elements in brackets, nested ones included, so the three elements of
    // "dims" give "[1, [a, 2], []]". Code makes an object code unless a third argument picks
    // another kind. Reference, map, coordinate-system and user members have no text and give an
    // empty string.
    const Case cases[] = {
        {Text("material", "S235 – für Säulen"), kStringTyp, "material", "S235 – für Säulen"},
        {Text("bare"), kStringTyp, "", "bare"},
        {Number("mass", 2.5), kRealTyp, "mass", "2.5"},
        {Number(-0.1), kRealTyp, "", "-0.1"},
        {Point("centre", 1, -2, 0.5), kPunktTyp, "centre", "1, -2, 0.5"},
        {Id("link", 7), kAIdTyp, "link", "7"},
        {Array("dims", {Number(1), Array({Text("a"), Number(2)}), Array({})}), kArrayMemTyp, "dims", "[1, [a, 2], []]"},
        {Code("formula", "a + b"), kObjectCodeTyp, "formula", "a + b"},
        {Code("check", "a > 0", kCodeTyp), kCodeTyp, "check", "a > 0"},
        {TypedId("mate", "TR_Part", 4), kTypeSafeIdTyp, "mate", "4"},
        {FileReference("norm", "din.json", "Normteile", "M12", 3), kObjectRefTyp, "norm", "M12"},
        {FaceRef("face", 5, TRPoint3d(1, 2, 3), TRVector3d(0, 0, 1)), kFaceRefMemTyp, "face", ""},
        {EdgeRef("edge", 5), kEdgeRefMemTyp, "edge", ""},
        {VertexRef("vertex", 5), kVertexRefMemTyp, "vertex", ""},
        {DBArray("history", {Text("x")}), kDBArrayMemTyp, "history", "[x]"},
        {IdMap("map", {{1, 2}}), kObjectIdMapTyp, "map", ""},
        {CoordSys("axis", TRPoint3d(0, 0, 1)), kCoordSysMemTyp, "axis", ""},
        {User("user"), StandIn::SampleUserMember::kTyp, "user", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must come first, because the checks below go through the handle to the member.
        ASSERT_NE(c.member.GetMember(), nullptr);
        EXPECT_EQ(c.member->GetTyp(), c.typ);
        EXPECT_EQ(c.member->GetName(), c.name);
        EXPECT_EQ(c.member->GetAllAsString(), c.text);
    }
}

TEST(DrawingBuilderTest, MemberFactoriesFillTheKindsFields)
{
    DrawingBuilder drawing;
    const AllMemb typed = TypedId("mate", "TR_Part", 4);
    // The cast is unchecked and relies on the factory making exactly this kind, which the test of
    // the registry numbers confirms.
    EXPECT_EQ(static_cast<TypeSafeId*>(typed.GetMember())->GetClassName(), "TR_Part");

    const AllMemb file = FileReference("norm", "din.json", "Normteile", "M12", 3);
    const auto* reference = static_cast<ObjectRef*>(file.GetMember());
    EXPECT_EQ(reference->file.Get(), "din.json");
    EXPECT_EQ(reference->pathMember.Get(), "Normteile");
    EXPECT_EQ(reference->id->GetTRId(), 3);

    // Only the number is kept. The temporary builders are gone after this statement, but the
    // entity stays in the drawing and can still be referred to by its number.
    const int32_t solid = drawing.Object("TR_Entity", "Körper").Entity().IdNumber();
    const AllMemb faceMember = FaceRef("face", solid, TRPoint3d(1, 2, 3), TRVector3d(0, 0, 1));
    const UnknownPTR<TRFaceRef> face = static_cast<FaceRefMem*>(faceMember.GetMember())->GetFaceRef();
    const UnknownPTR<TRPoint3d> point(AllUnknown(new TRPoint3d()));
    const UnknownPTR<TRVector3d> normal(AllUnknown(new TRVector3d()));
    // Both objects have to exist beforehand, since the call writes its results into them. It is
    // asserted because the coordinates read below mean nothing if it fails.
    ASSERT_TRUE(face->GetPointAndVector(point, normal));
    EXPECT_EQ(face->GetTarvelRefId()->GetTRId(), solid);
    // The coordinates 1, 2, 3 all differ, so reading y = 2 also shows that they were not swapped.
    EXPECT_EQ(point->GetY(), 2);
    EXPECT_EQ(normal->GetZ(), 1);

    const AllMemb map = IdMap("map", {{1, 2}, {3, 4}});
    const auto& pairs = static_cast<ObjectIdMap*>(map.GetMember())->pairs;
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[1].second->GetTRId(), 4);

    // A quarter turn about z: x goes to (0, 1, 0) and y to (-1, 0, 0). No z axis is passed; it
    // follows as their cross product (0, 0, 1), which the last check confirms.
    const AllMemb axis = CoordSys("axis", TRPoint3d(0, 0, 1), TRVector3d(0, 1, 0), TRVector3d(-1, 0, 0));
    const auto& matrix = *static_cast<CoordSysMem*>(axis.GetMember())->matrix;
    EXPECT_EQ(matrix.GetOrigin()->GetZ(), 1);
    EXPECT_EQ(matrix.GetXAxis()->GetY(), 1);
    EXPECT_EQ(matrix.GetYAxis()->GetX(), -1);
    EXPECT_EQ(matrix.GetZAxis()->GetZ(), 1);
}

TEST(DrawingBuilderTest, MembersKeepOrderAttributesAndParent)
{
    DrawingBuilder drawing;
    // Every call returns the object builder, so members, flags and coordinate system can be
    // chained. The members must come out in the order of the calls.
    ObjectBuilder part =
        drawing.Object("TR_Part", "Platte")
            .Member(Text("material", "S235"))
            .Member(Number("mass", 2.5), {.prompt = "Masse", .expression = "a * b", .visible = 0, .flags = 6})
            .Flags(12)
            .CoordSystem(TRPoint3d(10, 20, 30), TRVector3d(0, 1, 0), TRVector3d(-1, 0, 0));

    const TRObject& object = part.Get();
    ASSERT_EQ(object.GetMembers().size(), 2u);
    // Fetched by position, the other by name, so that both ways of access are covered. This one
    // was added without attributes and shows the defaults: visible, with an empty prompt.
    const Members& plain = *object.GetMembers()[0];
    const Members& mass = *object.GetMember("mass");
    EXPECT_EQ(plain.GetName(), "material");
    EXPECT_EQ(plain.GetVisible(), 1);
    EXPECT_EQ(plain.GetPrompt(), "");
    EXPECT_EQ(mass.GetPrompt(), "Masse");
    EXPECT_EQ(mass.GetExpression(), "a * b");
    EXPECT_EQ(mass.GetVisible(), 0);
    EXPECT_EQ(mass.GetFlags(), 6);
    // The member was made before it had an owner; adding it to the object is what sets its parent.
    EXPECT_EQ(mass.GetParentId()->GetTRObject(), &object);

    EXPECT_EQ(object.GetFlags(), 12);
    const TRMatrix3d& system = *object.GetCoordSystem();
    EXPECT_EQ(system.GetOrigin()->GetY(), 20);
    EXPECT_EQ(system.GetXAxis()->GetY(), 1);
    EXPECT_EQ(system.GetYAxis()->GetX(), -1);
    EXPECT_EQ(system.GetZAxis()->GetZ(), 1);
}

TEST(DrawingBuilderTest, MemberNeedsAHandleThatHoldsOne)
{
    DrawingBuilder drawing;
    // A default-made handle holds no member. It is refused with an exception when added, rather
    // than leaving an empty entry in the object's list.
    EXPECT_THROW(drawing.Root().Member(AllMemb()), std::invalid_argument);
}

// A primitive kind of the test's own: the builder's graphic calls take any primitive.
class MarkPrimitive : public TRGraphicPrimitive {
public:
    // Does nothing, so a visitor passes over this primitive without any effect.
    void Accept(Visitor&) override {}
};

TEST(DrawingBuilderTest, GraphicTakesPrimitivesAndVisibility)
{
    DrawingBuilder drawing;
    EntityBuilder entity = drawing.Object("TR_Entity", "Körper").Entity();
    // An entity has no graphic until one of the builder's graphic calls is made.
    EXPECT_FALSE(entity.Get().HasGraphic());
    // The primitives are handed over as raw pointers and the test does not delete them. Two are
    // added to show that a second call appends instead of replacing the first.
    entity.Primitive(new MarkPrimitive()).Primitive(new MarkPrimitive()).GraphicVisible(false);
    EXPECT_EQ(entity.Get().GetGraphicInfo()->NofPrimitives(), 2);
    EXPECT_FALSE(entity.Get().GetGraphicInfo()->GetVisible());
}

TEST(DrawingBuilderTest, ClassJoinsTheKernelsClassTable)
{
    DrawingBuilder drawing;
    // Declares the class together with the interface it derives from; the IsA query below finds
    // the relation through this entry.
    drawing.Class("TR_ProductReference", {"I_ProductReference"});
    const ObjectBuilder reference = drawing.Object("TR_ProductReference", "Ref");
    EXPECT_TRUE(Vesh_Service::Get()->IsA(reference.Id(), "I_ProductReference", 1));
    // A new builder also resets the class table, so the same class name no longer derives from the
    // interface. Tests must therefore declare their classes anew for each builder.
    DrawingBuilder fresh;
    const ObjectBuilder again = fresh.Object("TR_ProductReference", "Ref");
    EXPECT_FALSE(Vesh_Service::Get()->IsA(again.Id(), "I_ProductReference", 1));
}

// The sample drawing: product structure, links, UTF-8 names and every member kind.
TEST(SampleDrawingTest, HoldsAProductStructure)
{
    const SampleDrawing sample = SampleDrawing::Build();
    // Resolves a number in the drawing that is current at the time of the call, so it depends on
    // the sample having been built last.
    const auto object = [](int32_t number) { return IdOf(number)->GetTRObject(); };

    ASSERT_NE(object(sample.assemblyRoot), nullptr);
    EXPECT_EQ(object(sample.assemblyRoot)->GetClassName(), "TR_AssemblyRoot");
    EXPECT_EQ(object(sample.assembly)->GetParentId()->GetTRId(), sample.assemblyRoot);
    // The literal is split because a hex escape takes in all hex digits that follow: without the
    // break, the digits of "12" would become part of \x98.
    EXPECT_EQ(object(sample.flangeNut)->GetName(), "Flanschmutter \xC3\x98"
                                                   "12");
    EXPECT_EQ(object(sample.basePlate)->GetName(), "Grundplatte f\xC3\xBCr S\xC3\xA4ule");

    // The assembly does not contain the parts directly. It holds reference objects, and each of
    // them names its part through the id in its "productId" member.
    const struct {
        int32_t reference;
        int32_t part;
    } links[] = {{sample.basePlateReference, sample.basePlate}, {sample.flangeNutReference, sample.flangeNut}};
    for (const auto& link : links) {
        SCOPED_TRACE(link.reference);
        const TRObject* reference = object(link.reference);
        EXPECT_EQ(reference->GetParentId()->GetTRId(), sample.assembly);
        EXPECT_TRUE(Vesh_Service::Get()->IsA(reference->GetId(), "I_ProductReference", 1));
        EXPECT_EQ(reference->GetMember("productId")->GetAsAId(false)->GetId()->GetTRId(), link.part);
    }
    EXPECT_EQ(IdOf(sample.basePlateEntity)->GetCADEntity()->GetOwnerId()->GetTRObject()->GetClassName(), "TR_Entity");
    EXPECT_NE(IdOf(sample.flangeNutEntity)->GetCADEntity(), nullptr);
}

TEST(SampleDrawingTest, ShowsEveryMemberKind)
{
    // The returned numbers are not needed; the sample stays behind as the current drawing and is
    // read through Db().
    SampleDrawing::Build();
    std::set<long> kinds;
    for (const auto& [number, held] : Db().GetObjectMap()) {
        // The map also holds things that are not objects, such as CAD entities. The cast gives
        // null for those and they are skipped.
        if (const auto* object = dynamic_cast<const TRObject*>(held.GetUnknown())) {
            // Only members directly on an object are counted, not elements inside arrays, so the
            // sample has to show each kind as a member of its own.
            for (const Members* member : object->GetMembers()) {
                kinds.insert(member->GetTyp());
            }
        }
    }
    // Contains the kinds made by the factories plus kObjectMemTyp, which has no factory in the
    // test above because such members arise when a child is hung below its parent.
    const std::set<long> expected = {kStringTyp,
                                     kPunktTyp,
                                     kRealTyp,
                                     kObjectMemTyp,
                                     kCodeTyp,
                                     kObjectCodeTyp,
                                     kArrayMemTyp,
                                     kAIdTyp,
                                     kDBArrayMemTyp,
                                     kObjectIdMapTyp,
                                     kFaceRefMemTyp,
                                     kEdgeRefMemTyp,
                                     kVertexRefMemTyp,
                                     kObjectRefTyp,
                                     kCoordSysMemTyp,
                                     kTypeSafeIdTyp,
                                     StandIn::SampleUserMember::kTyp};
    // Later additions to the sample may bring further kinds.
    EXPECT_THAT(kinds, ::testing::IsSupersetOf(expected));
}

}  // namespace
}  // namespace Tarvel

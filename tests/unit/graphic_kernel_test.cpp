// The stand-in kernel's graphic side behaves as the converters rely on: materials, references,
// the sort visitor, bounding boxes and tolerances, checked accessors and the arc geometry.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "drawing_builder.h"
#include "graphic_builder.h"
#include "host/graphic_sort_visitor.h"
#include "host/services.h"
#include "thrown.h"

namespace Tarvel {

using namespace TarvelApp;
namespace {

// Each registry number must agree with the type name and the generated object. For a material the
// number is also what GetType returns, so 256 is both; a reference is told apart by its kind, 3
// for a face, 1 for an edge and 0 for a vertex.
TEST(GraphicKernelTest, TheRegistryMakesMaterialsAndReferences)
{
    const struct Case {
        long number;
        const char* name;
        // The value also selects the branch in the loop: 0 sends the row to the reference checks.
        long materialType;  // 0 for a reference
        int referenceKind;
    } cases[] = {
        {254, "TRMaterialInfo", 254, 0},    {255, "TRTextureMatInfo", 255, 0}, {256, "TRColorMatInfo", 256, 0},
        {257, "TRLinetypeMatInfo", 257, 0}, {278, "TRDbFaceRef", 0, 3},        {279, "TRDbEdgeRef", 0, 1},
        {280, "TRDbVertexRef", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UnknownRegistry::TypName(c.number), c.name);
        const AllUnknown made(UnknownRegistry::Generate(c.number, true));
        if (c.materialType != 0) {
            const auto* material = dynamic_cast<TRMaterialInfo*>(made.GetUnknown());
            // A fatal check, because the next line dereferences the result of the cast.
            ASSERT_NE(material, nullptr);
            EXPECT_EQ(material->GetType(), c.materialType);
        } else {
            const auto* reference = dynamic_cast<TRDbReference*>(made.GetUnknown());
            ASSERT_NE(reference, nullptr);
            EXPECT_EQ(reference->GetKind(), c.referenceKind);
        }
    }
    const AllUnknown texture(UnknownRegistry::Generate(255, true));
    const AllUnknown linetype(UnknownRegistry::Generate(257, true));
    // Textures and line types are colour materials too. Code that tells materials apart by cast
    // has to ask for these derived types before TRColorMatInfo, or it would treat them as plain
    // colours.
    EXPECT_NE(dynamic_cast<TRColorMatInfo*>(texture.GetUnknown()), nullptr);
    EXPECT_NE(dynamic_cast<TRColorMatInfo*>(linetype.GetUnknown()), nullptr);
}

TEST(GraphicKernelTest, ColoursArePackedRedFirstAndLineTypesNamedByTheKernelsTable)
{
    double red = 0, green = 0, blue = 0;
    // Red sits in the lowest byte: 0x00FF8000 splits into red 0x00, green 0x80 and blue 0xFF, and
    // each is divided by 255.
    TRMaterialInfo::GetRGB(0x00FF8000, red, green, blue);
    EXPECT_EQ(red, 0.0);
    EXPECT_EQ(green, 128 / 255.0);
    EXPECT_EQ(blue, 1.0);

    TRLinetypeMatInfo material;
    material.SetLinetype(1);
    EXPECT_EQ(material.GetLinetypeName(), "Dashed");
    // A number without a table entry is kept and not rejected; just its name is empty. A name set
    // explicitly afterwards takes the place of the lookup.
    material.SetLinetype(99);
    EXPECT_EQ(material.GetLinetype(), 99);
    EXPECT_EQ(material.GetLinetypeName(), "");
    material.SetLinetypeName("Bahnkante");
    EXPECT_EQ(material.GetLinetypeName(), "Bahnkante");
}

// The plain getter returns the stored -1, which stands for unset, and the ByMode getters replace
// it by 0.05 and 0.25. The two tolerances fall back independently: setting the chord height to
// 0.01 leaves the angle at its default.
TEST(GraphicKernelTest, TolerancesByModeFallBackToTheKernelsDefaults)
{
    TRGraphicInfo graphic;
    EXPECT_EQ(graphic.GetChordHeightTol(), -1.0);
    EXPECT_EQ(graphic.GetChordHeightTolByMode(), 0.05);
    EXPECT_EQ(graphic.GetAngleTolByMode(), 0.25);
    graphic.SetChordHeightAndAngleTol(0.01, -1.0);
    EXPECT_EQ(graphic.GetChordHeightTolByMode(), 0.01);
    EXPECT_EQ(graphic.GetAngleTolByMode(), 0.25);
}

TEST(GraphicKernelTest, TheBoundingBoxSpansEveryPositionOrLeavesThePoints)
{
    DrawingBuilder drawing;
    EntityBuilder entity = drawing.Object("TR_Entity", "Körper").Entity();
    GraphicBuilder graphic(entity.Get());
    // Recognizable start values show that a graphic without positions does not touch the points. A
    // caller therefore has to give them a meaning of its own beforehand.
    TRPoint3d lower(7, 7, 7), upper(8, 8, 8);
    graphic.Get().GetBoundingBox(lower, upper);
    EXPECT_EQ(lower.GetX(), 7);
    EXPECT_EQ(upper.GetZ(), 8);

    // Each primitive supplies a different extreme: the mesh x = -1 and y from -2 to 5, the circle
    // x = 10 despite its radius of 100, the edge z = -4 and the text z = 6. The edge's leftover 9,
    // 9 would show in the upper corner if it counted.
    graphic.Mesh({}, {.positions = {{1, -2, 3}, {-1, 5, 0}}});
    graphic.Circle({}, {10, 0, 0}, {0, 0, 1}, 100);  // its centre is its only position
    graphic.SimpleEdge({}, {0, 0, -4, 9, 9}, 0, 0);  // the remainder is no position
    graphic.Text({}, "T", 1, {0, 0, 6});
    // The points still hold 7 and 8 from before. The resulting upper y of 5 shows that old
    // contents are replaced and not merged into the box.
    graphic.Get().GetBoundingBox(lower, upper);
    EXPECT_EQ((std::vector<double>{lower.GetX(), lower.GetY(), lower.GetZ()}), (std::vector<double>{-1, -2, -4}));
    EXPECT_EQ((std::vector<double>{upper.GetX(), upper.GetY(), upper.GetZ()}), (std::vector<double>{10, 5, 6}));
    EXPECT_TRUE(entity.Get().HasGraphic());
}

TEST(GraphicKernelTest, TheSortVisitorListsEachKindInOrderAndClears)
{
    DrawingBuilder drawing;
    EntityBuilder entity = drawing.Object("TR_Entity", "Körper").Entity();
    GraphicBuilder graphic(entity.Get());
    // The reference is compared by address later, so adding more primitives must not move the ones
    // already there.
    TRGrMesh& first = graphic.Mesh({}, {}).Get();
    graphic.Vertex({}, {0, 0, 0});
    TRGrMesh& second = graphic.Mesh({}, {}).Get();
    graphic.Text({}, "T", 1, {0, 0, 0});

    GraphicPrimitiveSortVisitor visitor;
    // Accept sends each primitive to the visitor, which files it by kind. The vertex between the
    // two meshes shows that order is kept within a kind even when kinds alternate.
    graphic.Get().Accept(visitor);
    EXPECT_EQ(visitor.getMeshes(), (std::vector<TRGrMesh*>{&first, &second}));
    EXPECT_EQ(visitor.getVertices().size(), 1u);
    EXPECT_EQ(visitor.getText().size(), 1u);
    EXPECT_TRUE(visitor.getCircles().empty());

    // The copy has lists of its own, so clearing the visitor leaves it with two entries. They are
    // still pointers to the same meshes, not copies of them.
    const GraphicPrimitiveSortVisitor copy = visitor;
    visitor.Clear();
    EXPECT_TRUE(visitor.getMeshes().empty());
    EXPECT_TRUE(visitor.getText().empty());
    EXPECT_EQ(copy.getMeshes().size(), 2u);
}

TEST(GraphicKernelTest, AccessorsFailLoudlyPastTheEnd)
{
    DrawingBuilder drawing;
    EntityBuilder entity = drawing.Object("TR_Entity", "Körper").Entity();
    GraphicBuilder graphic(entity.Get());
    // A face is stored as its corner count followed by its indices, here 3, 0, 0, 0. That is why
    // one face takes four numbers and a cursor of 4 stands just past the end.
    const TRGrMesh& mesh = graphic.Mesh({}, {.positions = {{0, 0, 0}}, .faces = {{0, 0, 0}}}).Get();
    const TRGrCircularArc& arc = graphic.ArcThrough({}, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}).Get();
    int cursor = 4;
    const struct Case {
        const char* name;
        // The calls are stored and run later in the loop. The lambdas capture by reference, so the
        // mesh, the arc and the cursor must outlive the table.
        std::function<void()> call;
        Thrown thrown;
    } cases[] = {
        {"position", [&] { mesh.GetPositionAt(1); },
         Thrown::AsKernelError("Index 1 is out of range: the primitive has 1 positions.")},
        {"normal", [&] { mesh.GetNormalAt(0); },
         Thrown::AsKernelError("Index 0 is out of range: the mesh has 0 normals.")},
        {"face", [&] { mesh.GetNextFace(cursor); },
         Thrown::AsKernelError("No face left at cursor 4: the mesh has 1 faces in 4 numbers.")},
        {"arc vertex", [&] { arc.GetVertex(3); },
         Thrown::AsKernelError("Index 3 is out of range: the three-point arc has 3 vertices.")},
        {"primitive", [&] { graphic.Get().GetPrimitive(-1); },
         Thrown::AsKernelError("Index -1 is out of range: the graphic has 2 primitives.")},
        {"surface", [&] { TRGrMesh().SetSurface(9, std::vector<double>(10, 0.0)); },
         Thrown::AsKernelError("A surface has at most 9 parameters, 10 given.")},
        {"circle centre", [] { AllUnknown(new TRGrCircle(nullptr, {0, 0, 1}, 1)); },
         Thrown::AsKernelError("A circle needs a vertex, null given.")},
        {"null primitive", [&] { graphic.Get().AddPrimitive(nullptr); },
         Thrown::AsKernelError("A graphic cannot take a null primitive.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ThrownBy(c.call), c.thrown);
    }
    // The cursor is an in-out argument: the call returns a pointer to the corner count at position
    // 0 and moves the cursor to the next face, from 0 to 4.
    int start = 0;
    EXPECT_EQ(mesh.GetNextFace(start)[0], 3);
    EXPECT_EQ(start, 4);
}

TEST(GraphicKernelTest, SelectionValuesWithoutASelectionInfoAreEmpty)
{
    TRGrVertex vertex;
    // The values start as 1 and "x" so that the zeros and the empty name prove that the getter
    // overwrites its outputs even without a selection info. Asking does not create one either.
    int32_t id = 1, operation = 1, import = 1;
    std::string name = "x";
    vertex.GetSelInfoValues(id, operation, import, name);
    EXPECT_EQ((std::vector<int32_t>{id, operation, import}), (std::vector<int32_t>{0, 0, 0}));
    EXPECT_EQ(name, "");
    EXPECT_TRUE(vertex.GetSelInfo().IsNull());

    vertex.SetSelInfo(new SelInfo(5, 6, -7, "teil.stp"));
    vertex.GetSelInfoValues(id, operation, import, name);
    EXPECT_EQ((std::vector<int32_t>{id, operation, import}), (std::vector<int32_t>{5, 6, -7}));
    EXPECT_EQ(name, "teil.stp");
}

TEST(GraphicKernelTest, ReferencesKeepTheirIds)
{
    DrawingBuilder drawing;
    ReferenceBuilder face = Build::Reference(TRDbReference::FaceKind,
                                             {.operationId = 7, .splitParentId = 3, .label = 2, .refIds = {4, 5}});
    EXPECT_EQ(face.IdNumber(), 2);
    // The id number leads back to the very same object, so the number and the object agree in both
    // directions.
    EXPECT_EQ(Build::IdOf(2)->GetTRDbObject(), &face.Get());
    const int32_t* ids = nullptr;
    int count = 0;
    face.Get().GetRefIds(ids, count);
    EXPECT_EQ(std::vector<int32_t>(ids, ids + count), (std::vector<int32_t>{4, 5}));
    // A count of 2 with a null array must be refused, since there would be nothing to read the ids
    // from.
    EXPECT_EQ(ThrownBy([&] { face.Get().SetRefIds(nullptr, 2); }),
              Thrown::AsKernelError("A reference takes a list of 2 ids from a null array."));
}

TEST(GraphicKernelTest, DirectionsAndPositions)
{
    // Opposite directions count as parallel, while a deviation of 1e-6 already does not. The zero
    // vector is parallel to (1, 0, 0) here, so a true result does not guarantee two usable
    // directions.
    EXPECT_TRUE(TRMathematics::AreParallel(1, 0, 0, 2, 0, 0));
    EXPECT_TRUE(TRMathematics::AreParallel(1, 0, 0, -3, 0, 0));
    EXPECT_FALSE(TRMathematics::AreParallel(1, 0, 0, 1, 1e-6, 0));
    EXPECT_TRUE(TRMathematics::AreParallel(1, 0, 0, 0, 0, 0));

    TRGrVector zero;
    // Normalizing a zero vector leaves it at zero instead of dividing by its length.
    zero.Normalize();
    EXPECT_EQ(zero.Length(), 0.0);
    // The difference is (3, 4, 0) with length 5, which gives 0.6 and 0.8.
    TRGrVector v = TRGrPosition{3, 4, 5}.Sub({0, 0, 5});
    v.Normalize();
    EXPECT_EQ(v.x, 0.6);
    EXPECT_EQ(v.y, 0.8);
    const TRGrVector z = TRGrVector(1, 0, 0).CrossProduct({0, 1, 0});
    EXPECT_EQ(z.z, 1.0);

    // Difference subtracts its argument from the object it is called on: (1, 2, 3) minus (1, 1, 1)
    // is (0, 1, 2).
    const UnknownPTR<TRPoint3d> difference = TRPoint3d(1, 2, 3).Difference(TRPoint3d(1, 1, 1));
    const TRGrVector fromPoint(difference);
    EXPECT_EQ((std::vector<double>{fromPoint.x, fromPoint.y, fromPoint.z}), (std::vector<double>{0, 1, 2}));
}

UnknownPTR<TRPoint3d> Point(double x, double y, double z)
{
    UnknownPTR<TRPoint3d> point(kTRPoint3dTyp);
    point->Set(x, y, z);
    return point;
}

// The arc runs from the first point to the second, and the third lies between them, unlike
// ArcThrough, which takes the middle point second. The sign of the angle is relative to the
// normal: from (1, 0) over (-1, 0) to (0, 1) is clockwise about +z, hence -270 degrees.
TEST(GraphicKernelTest, TheCircleThroughThreePoints)
{
    UnknownPTR<TRVector3d> up(kTRVector3dTyp);
    up->Set(0, 0, 1);
    const struct Case {
        const char* name;
        TRGrPosition a, b, c;
        double radius, centreX, centreY, angle;
    } cases[] = {
        {"a quarter about the normal", {2, 1, 0}, {0, 3, 0}, {0.0 + std::numbers::sqrt2, 1 + std::numbers::sqrt2, 0},
         2, 0, 1, std::numbers::pi / 2},
        {"three quarters against the normal", {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, 1, 0, 0, -3 * std::numbers::pi / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The centre is returned through this handle, so the point must exist before the call; the
        // 9s stand out if it is not filled.
        const UnknownPTR<TRPoint3d> centre = Point(9, 9, 9);
        double radius = -1, t = -1;
        const bool found = Vesh_Service::CalcArcBy3Point(Point(c.a.x, c.a.y, c.a.z), Point(c.b.x, c.b.y, c.b.z),
                                                         Point(c.c.x, c.c.y, c.c.z), up, radius, centre, t);
        EXPECT_TRUE(found);
        EXPECT_NEAR(radius, c.radius, 1e-12);
        EXPECT_NEAR(centre->GetX(), c.centreX, 1e-12);
        EXPECT_NEAR(centre->GetY(), c.centreY, 1e-12);
        // The service returns the tangent of a quarter of the angle, not the angle: a quarter
        // circle gives tan(22.5°), about 0.414, and the arctangent times four restores 90 degrees.
        EXPECT_NEAR(4 * std::atan(t), c.angle, 1e-12);
    }

    const UnknownPTR<TRPoint3d> centre = Point(9, 9, 9);
    double radius = -1, t = -1;
    // Points on one line and two equal points define no circle. Both calls return false and leave
    // radius, centre and t as they were, so callers must check the result before using them.
    EXPECT_FALSE(Vesh_Service::CalcArcBy3Point(Point(0, 0, 0), Point(1, 1, 1), Point(2, 2, 2), up, radius, centre, t));
    EXPECT_FALSE(Vesh_Service::CalcArcBy3Point(Point(1, 0, 0), Point(1, 0, 0), Point(0, 1, 0), up, radius, centre, t));
    EXPECT_EQ(radius, -1);
    EXPECT_EQ(t, -1);
    EXPECT_EQ(centre->GetX(), 9);
}

}  // namespace
}  // namespace Tarvel

// The combined draco mesh: meshes laid end to end, their attributes, the sound handling of short
// normals and short face records, the encoder's settings, and the bytes read back by draco.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "graphic/draco_mesh_encoding.h"
#include "host/services.h"
#include "stand_in_hooks.h"
#include "tests/draco_decoding.h"
#include "thrown.h"

namespace Tarvel {
namespace {

using Testing::DracoLabel;

// An aggregate, so the tests fill it by position: positions, faces, normals, selection id.
// Reordering the fields would silently change or break every braced spec. A spec that leaves out
// the last field still gets id 1; only an explicit reset or nullopt leaves the mesh without
// selection info.
struct MeshSpec {
    std::vector<TRGrPosition> positions;
    // Indices count from the mesh's own first position. Records may have any length and any index,
    // because nothing here checks them; the tests on short and out-of-range faces depend on that.
    std::vector<std::vector<int>> faces;
    std::optional<std::vector<TRGrVector>> normals;
    std::optional<int32_t> selectionId = 1;
};

UnknownPTR<TRGrMesh> MakeMesh(const MeshSpec& spec)
{
    UnknownPTR<TRGrMesh> mesh(AllUnknown(new TRGrMesh));
    mesh->SetPositions(spec.positions);
    for (const auto& face : spec.faces) {
        mesh->AddFace(face);
    }
    // Asks whether a list was given, not whether it is long enough. A list shorter than the
    // positions still reaches SetNormals, while nullopt skips the call altogether.
    if (spec.normals) {
        mesh->SetNormals(*spec.normals);
    }
    if (spec.selectionId) {
        mesh->SetSelInfo(new SelInfo(*spec.selectionId));
    }
    return mesh;
}

// Keeps the kernel meshes alive and hands out the converters' non-owning list.
struct Meshes {
    // Both vectors get one entry per spec in the same order, so an index into list is also the
    // mesh number that the converters' error texts name.
    explicit Meshes(const std::vector<MeshSpec>& specs)
    {
        for (const MeshSpec& spec : specs) {
            held.push_back(MakeMesh(spec));
            // The raw pointer refers to the mesh, not to the slot in held, so it stays valid when
            // held grows and moves its handles.
            list.push_back(held.back().Get());
        }
    }
    std::vector<UnknownPTR<TRGrMesh>> held;
    std::vector<TRGrMesh*> list;
};

// A unit square in the plane z = level, as two triangles with upward normals.
MeshSpec Square(double level, int32_t selectionId)
{
    // Both triangles run counterclockwise seen from above: for 0, 1, 2 the edges (1,0,0) and
    // (1,1,0) have the cross product (0,0,1), which agrees with the stored normals.
    return {{{0, 0, level}, {1, 0, level}, {1, 1, level}, {0, 1, level}},
            {{0, 1, 2}, {0, 2, 3}},
            std::vector<TRGrVector>(4, TRGrVector(0, 0, 1)),
            selectionId};
}

// A tetrahedron: closed and manifold, with one normal per position.
MeshSpec Tetrahedron(double size, int32_t selectionId)
{
    // With a positive size the faces wind outwards: face 0, 2, 1 has a normal along -z and the
    // body lies above it. A negative size mirrors the body through the origin but leaves that
    // normal along -z, so the winding then points inwards.
    return {{{0, 0, 0}, {size, 0, 0}, {0, size, 0}, {0, 0, size}},
            {{0, 2, 1}, {0, 1, 3}, {0, 3, 2}, {1, 2, 3}},
            std::vector<TRGrVector>{{-0.57735, -0.57735, -0.57735}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
            selectionId};
}

// Uses the point number directly as the value index. That holds only while each attribute stores
// one value per point, as in a freshly combined mesh. Encode merges equal values, after which the
// two numberings can differ.
std::array<float, 3> FloatsAt(const draco::Mesh& mesh, draco::GeometryAttribute::Type type, uint32_t point)
{
    std::array<float, 3> value{};
    mesh.GetNamedAttribute(type)->GetValue(draco::AttributeValueIndex(point), value.data());
    return value;
}

std::array<uint32_t, 3> FaceAt(const draco::Mesh& mesh, uint32_t face)
{
    const auto& f = mesh.face(draco::FaceIndex(face));
    return {f[0].value(), f[1].value(), f[2].value()};
}

// Encoded data may contain zero bytes, so the length is passed along; building the string from the
// pointer alone would stop at the first one.
std::string Bytes(const draco::EncoderBuffer& buffer) { return std::string(buffer.data(), buffer.size()); }

class DracoMeshEncodingTest : public ::testing::Test {
protected:
    // Runs before each test, so that state left in the kernel by one test does not carry over. The
    // tests that count log messages expect to see just their own.
    void SetUp() override { StandIn::ResetKernel(); }
};

TEST_F(DracoMeshEncodingTest, MeshesAreLaidEndToEnd)
{
    // The first mesh contributes points 0 to 2, so indices of the second are shifted by 3: its
    // face {1, 3, 2} must come out as {4, 6, 5}.
    const Meshes meshes({{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}}, std::nullopt, 4},
                         {{{5, 0, 0}, {6, 0, 0}, {5, 1, 0}, {6, 1, 2}}, {{0, 1, 2}, {1, 3, 2}}, std::nullopt, 5}});
    const auto mesh = DracoMeshEncoding::WithSelectionIds(meshes.list);
    ASSERT_EQ(mesh->num_points(), 7u);
    ASSERT_EQ(mesh->num_faces(), 3u);
    EXPECT_EQ(FaceAt(*mesh, 0), (std::array<uint32_t, 3>{0, 1, 2}));
    EXPECT_EQ(FaceAt(*mesh, 1), (std::array<uint32_t, 3>{3, 4, 5}));
    EXPECT_EQ(FaceAt(*mesh, 2), (std::array<uint32_t, 3>{4, 6, 5}));
    EXPECT_EQ(FloatsAt(*mesh, draco::GeometryAttribute::POSITION, 3), (std::array<float, 3>{5, 0, 0}));
    EXPECT_EQ(FloatsAt(*mesh, draco::GeometryAttribute::POSITION, 6), (std::array<float, 3>{6, 1, 2}));
    const draco::PointAttribute* generic = mesh->GetNamedAttribute(draco::GeometryAttribute::GENERIC);
    // The selection id is stored per point rather than per mesh: three points with 4, then four
    // points with 5.
    for (uint32_t point = 0; point < 7; ++point) {
        uint64_t id = 0;
        generic->GetValue(draco::AttributeValueIndex(point), &id);
        EXPECT_EQ(id, point < 3 ? 4u : 5u) << "point " << point;
    }
}

TEST_F(DracoMeshEncodingTest, TheAttributesHaveTheirLayoutAndOrder)
{
    const Meshes meshes({Square(0, 1)});
    // Owns its mesh through a unique_ptr, so a case cannot be copied and the loop has to take it
    // by reference.
    struct Case {
        std::unique_ptr<draco::Mesh> mesh;
        draco::GeometryAttribute::Type third;
        int components;
        draco::DataType dataType;
        bool normalized;
    } cases[] = {
        {DracoMeshEncoding::WithSelectionIds(meshes.list), draco::GeometryAttribute::GENERIC, 1, draco::DT_UINT64,
         false},
        {DracoMeshEncoding::WithColor(meshes.list, nullptr), draco::GeometryAttribute::COLOR, 4, draco::DT_UINT8, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.third);
        ASSERT_EQ(c.mesh->num_attributes(), 3);
        // Compared by attribute index, so the order counts as well as the layout: positions,
        // normals, then the one attribute in which the two variants differ. The colour bytes are
        // marked normalized, meaning that 0 to 255 stands for 0 to 1.
        const struct {
            draco::GeometryAttribute::Type type;
            int components;
            draco::DataType dataType;
            bool normalized;
        } expected[] = {{draco::GeometryAttribute::POSITION, 3, draco::DT_FLOAT32, false},
                        {draco::GeometryAttribute::NORMAL, 3, draco::DT_FLOAT32, false},
                        {c.third, c.components, c.dataType, c.normalized}};
        for (int a = 0; a < 3; ++a) {
            const draco::PointAttribute& attribute = *c.mesh->attribute(a);
            EXPECT_EQ(attribute.attribute_type(), expected[a].type);
            EXPECT_EQ(attribute.num_components(), expected[a].components);
            EXPECT_EQ(attribute.data_type(), expected[a].dataType);
            EXPECT_EQ(attribute.normalized(), expected[a].normalized);
            EXPECT_EQ(attribute.size(), 4u) << "one value per point";
        }
    }
}

TEST_F(DracoMeshEncodingTest, NormalsAreZeroWhereAMeshOffersNone)
{
    MeshSpec shortNormals = Square(1, 2);
    shortNormals.normals->resize(2); // flag set, two normals for four positions
    MeshSpec withoutFlag = Square(2, 3);
    withoutFlag.normals.reset();
    const Meshes meshes({Square(0, 1), shortNormals, withoutFlag});
    const auto mesh = DracoMeshEncoding::WithSelectionIds(meshes.list);
    ASSERT_EQ(mesh->num_points(), 12u);
    for (uint32_t point = 0; point < 12; ++point) {
        // Points 0 to 3 belong to the complete square, and 4 and 5 take the two normals the second
        // square still has. Points 6 and 7 ran out of normals, and 8 to 11 come from the square
        // without any. A short list is thus used as far as it goes, not discarded.
        const bool hasNormal = point < 4 || point == 4 || point == 5;
        EXPECT_EQ(FloatsAt(*mesh, draco::GeometryAttribute::NORMAL, point),
                  (hasNormal ? std::array<float, 3>{0, 0, 1} : std::array<float, 3>{0, 0, 0}))
            << "point " << point;
    }
}

TEST_F(DracoMeshEncodingTest, FaceRecordsGiveTheirFirstThreeCornersAndShortOnesAreSkipped)
{
    // In the first mesh {0, 1}, {} and {2} are dropped and {0, 1, 2, 3} loses its last corner,
    // which leaves two faces. Dropped records leave no gap in the face numbering, so the second
    // mesh's valid face becomes face 2, shifted by four points to 4, 5, 6.
    const Meshes meshes({{{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}},
                          {{0, 1}, {0, 1, 2, 3}, {}, {2}, {0, 2, 3}},
                          std::nullopt,
                          1},
                         {{{0, 0, 1}, {1, 0, 1}, {1, 1, 1}}, {{2, 1}, {0, 1, 2}}, std::nullopt, 2}});
    const auto mesh = DracoMeshEncoding::WithSelectionIds(meshes.list);
    ASSERT_EQ(mesh->num_faces(), 3u);
    EXPECT_EQ(FaceAt(*mesh, 0), (std::array<uint32_t, 3>{0, 1, 2}));
    EXPECT_EQ(FaceAt(*mesh, 1), (std::array<uint32_t, 3>{0, 2, 3}));
    EXPECT_EQ(FaceAt(*mesh, 2), (std::array<uint32_t, 3>{4, 5, 6}));
}

TEST_F(DracoMeshEncodingTest, AFaceIndexOutsideItsMeshIsRefused)
{
    // The bad face is the second record of the second mesh, so both numbers in the text count from
    // zero. Index 3 is the first one past the end of three positions.
    struct Case {
        std::vector<int> face;
        std::string text;
    } cases[] = {
        {{0, 1, 3}, "Face 1 of mesh 1 names position 3, but the mesh has 3 positions."},
        {{0, -1, 2}, "Face 1 of mesh 1 names position -1, but the mesh has 3 positions."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The check has to be made against the face's own mesh, before the shift. With four points
        // ahead of it, index -1 would otherwise turn into 3, a valid point of the first square,
        // and the triangle would join two meshes without any error.
        const Meshes meshes({Square(0, 1), {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}, c.face}, std::nullopt, 2}});
        EXPECT_EQ(ThrownBy([&] { DracoMeshEncoding::WithColor(meshes.list, nullptr); }),
                  Thrown::AsRuntimeError(c.text));
    }
}

// draco's encoder crashes on a position that is not a number; infinity it reports as a failure.
TEST_F(DracoMeshEncodingTest, APositionThatIsNotANumberIsRefused)
{
    const Meshes meshes({Square(0, 1), {{{0, 0, 0}, {1, std::nan(""), 0}, {0, 1, 0}}, {{0, 1, 2}}, std::nullopt, 2}});
    // One expected error serves both variants: the refusal comes while the meshes are being
    // combined, before Encode is called.
    const Thrown refused = Thrown::AsRuntimeError(
        "Position 1 of mesh 1 has a coordinate that is not a number, which a Draco mesh cannot hold.");
    EXPECT_EQ(ThrownBy([&] { DracoMeshEncoding::WithColor(meshes.list, nullptr); }), refused);
    EXPECT_EQ(ThrownBy([&] { DracoMeshEncoding::WithSelectionIds(meshes.list); }), refused);
}

TEST_F(DracoMeshEncodingTest, AMeshWithoutSelectionInfoHasNoSelectionId)
{
    MeshSpec anonymous = Square(1, 0);
    // Clears the id so that MakeMesh never calls SetSelInfo; an id of 0 would still count as
    // selection info.
    anonymous.selectionId.reset();
    const Meshes meshes({Square(0, 1), anonymous});
    // One mesh without selection info is enough to fail the whole combination, even though the
    // first square has an id.
    EXPECT_EQ(ThrownBy([&] { DracoMeshEncoding::WithSelectionIds(meshes.list); }),
              Thrown::AsText("Uninitialized UnknownPTR"));
    // The Draco variant does not ask for it.
    EXPECT_EQ(DracoMeshEncoding::WithColor(meshes.list, nullptr)->num_points(), 8u);
}

TEST_F(DracoMeshEncodingTest, EveryPointCarriesTheMaterialColour)
{
    UnknownPTR<TRMaterialInfo> material(AllUnknown(new TRColorMatInfo));
    struct Case {
        // Red sits in the lowest byte: 0x000080FF gives red 0xFF = 255, green 0x80 = 128 and blue
        // 0. In 0x00102030 the three bytes differ, so swapped channels would show up.
        uint32_t color;
        // Alpha is the opposite of transparency, scaled to a byte: 0.25 gives 0.75 * 255 = 191.25,
        // stored as 191. Transparency 1 gives alpha 0, and 0 gives 255.
        double transparency;
        std::array<uint8_t, 4> rgba;
    } cases[] = {
        {0x000080FF, 0.25, {255, 128, 0, 191}}, // rgb (1, 128/255, 0)
        {0x00FFFFFF, 1.0, {255, 255, 255, 0}},
        {0x00102030, 0.0, {0x30, 0x20, 0x10, 255}},
    };
    // Two meshes, so that the loop also covers points after the first mesh's end.
    const Meshes meshes({Square(0, 1), Square(1, 2)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.color);
        material->SetColor(c.color);
        material->SetTransparency(c.transparency);
        const auto mesh = DracoMeshEncoding::WithColor(meshes.list, material.Get());
        for (uint32_t point = 0; point < mesh->num_points(); ++point) {
            std::array<uint8_t, 4> rgba{};
            mesh->GetNamedAttribute(draco::GeometryAttribute::COLOR)->GetValue(draco::AttributeValueIndex(point),
                                                                               rgba.data());
            EXPECT_EQ(rgba, c.rgba) << "point " << point;
        }
    }
}

TEST_F(DracoMeshEncodingTest, AGraphicWithoutMaterialIsOpaqueWhite)
{
    const Meshes meshes({Square(0, 1)});
    const auto mesh = DracoMeshEncoding::WithColor(meshes.list, nullptr);
    std::array<uint8_t, 4> rgba{};
    mesh->GetNamedAttribute(draco::GeometryAttribute::COLOR)->GetValue(draco::AttributeValueIndex(2), rgba.data());
    EXPECT_EQ(rgba, (std::array<uint8_t, 4>{255, 255, 255, 255}));
}

TEST_F(DracoMeshEncodingTest, TheHybridMeshDecodesToItsSource)
{
    // The ids include 0x7fffffff, the largest a signed 32-bit value can hold, and the negative
    // size brings in coordinates below zero.
    const Meshes meshes({Tetrahedron(10, 7), Square(3, 8), Tetrahedron(-2.5, 0x7fffffff)});
    const auto mesh = DracoMeshEncoding::WithSelectionIds(meshes.list);
    const std::string bytes = Bytes(DracoMeshEncoding::Encode(*mesh));
    Testing::ExpectDracoHeader(bytes);
    const auto decoded = Testing::DecodeDraco(bytes, DracoLabel::Generic);
    ASSERT_TRUE(decoded);
    // The expected triangles come from the kernel meshes rather than from the combined mesh,
    // because Encode changes the mesh it is given. The lambda supplies the label that each source
    // triangle must still carry after decoding.
    Testing::ExpectSameMesh(*decoded, Testing::SourceTriangles(meshes.list, [](const TRGrMesh& m) {
                                return static_cast<uint64_t>(m.GetSelInfo()->GetId());
                            }),
                            DracoLabel::Generic);
    // Encode reports a failure through the log and still returns a buffer, so an empty log is part
    // of success.
    EXPECT_TRUE(StandIn::LogMessages().empty());
}

TEST_F(DracoMeshEncodingTest, TheDracoMeshDecodesToItsSource)
{
    UnknownPTR<TRMaterialInfo> material(AllUnknown(new TRColorMatInfo));
    material->SetColor(0x000080FF);
    material->SetTransparency(0.25);
    MeshSpec withoutNormals = Square(-4, 9);
    // Sends the zero normals that fill in for missing ones through the encoder, next to a mesh
    // with real normals.
    withoutNormals.normals.reset();
    const Meshes meshes({Tetrahedron(1, 1), withoutNormals});
    const auto mesh = DracoMeshEncoding::WithColor(meshes.list, material.Get());
    const std::string bytes = Bytes(DracoMeshEncoding::Encode(*mesh));
    Testing::ExpectDracoHeader(bytes);
    const auto decoded = Testing::DecodeDraco(bytes, DracoLabel::Color);
    ASSERT_TRUE(decoded);
    // The material above worked out as RGBA: 0x000080FF is 255, 128, 0, and transparency 0.25
    // becomes alpha 191. The label is packed into one number so that both variants can be compared
    // by the same helper.
    const uint64_t color = Testing::PackedColor({255, 128, 0, 191});
    Testing::ExpectSameMesh(*decoded,
                            Testing::SourceTriangles(meshes.list, [&](const TRGrMesh&) { return color; }),
                            DracoLabel::Color);
}

TEST_F(DracoMeshEncodingTest, PositionsAreQuantizedToFourteenBits)
{
    // Positions off any coarse grid: after decoding each lies on the 14-bit grid of the bounding
    // cube, within half a step of its source.
    MeshSpec fan{{{0, 0, 0}}, {}, std::nullopt, 1};
    for (int k = 1; k <= 40; ++k) {
        // A rim of radius 100 that climbs and drifts with k. Forty steps of 0.157 radians come to
        // 6.28, just short of a full turn, so the last point does not meet the first.
        fan.positions.push_back({100.0 * std::cos(k * 0.157) + k * 0.0123, 100.0 * std::sin(k * 0.157), k * 0.731});
        // The first rim point has no predecessor to form a triangle with. From k = 2 on each point
        // closes one with the hub at index 0, which makes 39 faces from 41 positions.
        if (k > 1) {
            fan.faces.push_back({0, k - 1, k});
        }
    }
    const Meshes meshes({fan});
    const auto mesh = DracoMeshEncoding::WithSelectionIds(meshes.list);
    const auto decoded = Testing::DecodeDraco(Bytes(DracoMeshEncoding::Encode(*mesh)), DracoLabel::Generic);
    ASSERT_TRUE(decoded);
    const auto source = Testing::SourceTriangles(meshes.list, [](const TRGrMesh&) { return uint64_t{1}; });
    Testing::ExpectSameMesh(*decoded, source, DracoLabel::Generic);

    std::vector<Testing::DracoPoint> sourcePoints;
    for (const auto& triangle : source) {
        // Corners shared by several triangles appear repeatedly, which does no harm: only the
        // extremes matter for the grid, and every position of the fan is used by some face.
        sourcePoints.insert(sourcePoints.end(), triangle.begin(), triangle.end());
    }
    // The widest extent is about 200, so 2^14 - 1 = 16383 steps make one step roughly 0.012.
    const double step = Testing::QuantizationStep(sourcePoints);
    // The grid starts at the smallest coordinate on each axis. The huge start values make sure the
    // first point replaces them.
    std::array<double, 3> low{1e300, 1e300, 1e300};
    for (const auto& point : sourcePoints) {
        for (int c = 0; c < 3; ++c) {
            low[c] = std::min(low[c], point.position[c]);
        }
    }
    for (const auto& point : decoded->points) {
        for (int c = 0; c < 3; ++c) {
            // Distance from the grid's origin counted in steps, which must be close to a whole
            // number. The tolerance of 0.01 step absorbs float rounding, which near 100 is under a
            // thousandth of a step.
            const double steps = (point.position[c] - low[c]) / step;
            EXPECT_NEAR(steps, std::round(steps), 0.01) << "coordinate " << c;
        }
    }
}

TEST_F(DracoMeshEncodingTest, AMeshWithoutFacesIsStillEncodedAndTheFailureLogged)
{
    const Meshes meshes({{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {}, std::nullopt, 1}});
    const auto mesh = DracoMeshEncoding::WithSelectionIds(meshes.list);
    const std::string bytes = Bytes(DracoMeshEncoding::Encode(*mesh));
    EXPECT_EQ(mesh->num_points(), 3u) << "no deduplication without faces";
    // Stops the test here if the count is wrong, since the next lines index the first message.
    ASSERT_EQ(StandIn::LogMessages().size(), 1u);
    EXPECT_EQ(StandIn::LogMessages()[0].text, "Failed to encode the mesh.");
    EXPECT_EQ(StandIn::LogMessages()[0].level, 2);
    // What the encoder had written before it gave up is handed on.
    EXPECT_EQ(bytes.substr(0, 5), "DRACO");
}

TEST_F(DracoMeshEncodingTest, DeduplicationMergesEqualCornersOfTheDracoMesh)
{
    // Two squares of the same id sharing an edge. In the Draco mesh the two shared corners merge
    // into one point each; draco keeps every 64-bit GENERIC value apart, so the hybrid mesh keeps
    // all eight points (its positions are still stored once).
    MeshSpec right = Square(0, 5);
    for (auto& p : right.positions) {
        // Moves the square so that its corners at x = 0 fall on the other square's corners at x =
        // 1. Position, normal and colour then agree at both places, which is what lets whole
        // points merge: 8 - 2 = 6.
        p.x += 1;
    }
    const Meshes meshes({Square(0, 5), right});
    struct Case {
        std::unique_ptr<draco::Mesh> mesh;
        uint32_t points;
    } cases[] = {{DracoMeshEncoding::WithColor(meshes.list, nullptr), 6},
                 {DracoMeshEncoding::WithSelectionIds(meshes.list), 8}};
    for (Case& c : cases) {
        SCOPED_TRACE(c.points);
        // The returned buffer is dropped on purpose: Encode deduplicates the mesh passed to it,
        // and that side effect is what gets checked. The case must therefore not be const.
        DracoMeshEncoding::Encode(*c.mesh);
        EXPECT_EQ(c.mesh->num_points(), c.points);
        EXPECT_EQ(c.mesh->GetNamedAttribute(draco::GeometryAttribute::POSITION)->size(), 6u);
    }
}

} // namespace
} // namespace Tarvel

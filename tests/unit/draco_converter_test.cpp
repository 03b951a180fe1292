// The Draco converter: one owned buffer per converted graphic with meshes, read back with draco's
// decoder; its copies, assignment, Clear, and what it leaves when a conversion fails.
#include <cstring>

#include "graphic/draco_converter.h"
#include "graphic_test_support.h"
#include "host/services.h"
#include "stand_in_hooks.h"
#include "tests/draco_decoding.h"
#include "thrown.h"

namespace Tarvel {

using namespace TarvelApp;
namespace {

using Testing::DracoLabel;
using Buffers = std::vector<std::tuple<char*, unsigned long long>>;

// The length is passed explicitly because encoded data can contain zero bytes, at which a plain C
// string would end. The result is a copy, so it stays readable after the converter has freed the
// buffer.
std::string BytesOf(const std::tuple<char*, unsigned long long>& buffer)
{
    return std::string(std::get<0>(buffer), std::get<1>(buffer));
}

class DracoConverterTest : public ::testing::Test, protected ConverterFixture<DracoConverter> {
protected:
    // A further entity of the same owner with a graphic of its own.
    GraphicBuilder NewGraphic()
    {
        // The entity goes into the fixture's list before its graphic is built, so it stays held
        // for the rest of the test, not just until this function returns.
        entities.push_back(owner.Entity());
        return GraphicBuilder(entities.back().Get());
    }
    void ConvertOther(GraphicBuilder& other, bool includeInvisible = false,
                      GrObjectModificationType type = GrObjectModified)
    {
        converter.Convert(other.Get(), includeInvisible, type);
    }
    // The tuples hold the converter's own pointers, not copies. They may be read only until that
    // converter is cleared, assigned to or destroyed.
    Buffers Stored(DracoConverter& from)
    {
        Buffers buffers;
        from.GetConvertedObjects(buffers);
        return buffers;
    }
    // Decodes a buffer and compares it with the graphic's meshes in the colour given.
    void ExpectMeshesOf(const std::tuple<char*, unsigned long long>& buffer, const TRGraphicInfo& source,
                        const std::array<uint8_t, 4>& rgba)
    {
        // Meshes are gathered in primitive order and other primitives, such as vertices, are
        // passed over, so the expected triangles come from the meshes alone.
        std::vector<TRGrMesh*> meshes;
        for (int i = 0; i < source.NofPrimitives(); ++i) {
            if (auto* mesh = dynamic_cast<TRGrMesh*>(&source.GetPrimitive(i))) {
                meshes.push_back(mesh);
            }
        }
        const std::string bytes = BytesOf(buffer);
        Testing::ExpectDracoHeader(bytes);
        const auto decoded = Testing::DecodeDraco(bytes, DracoLabel::Color);
        // A fatal assertion returns from this helper only. The calling test runs on, but the
        // missing mesh is not dereferenced below.
        ASSERT_TRUE(decoded);
        // One colour is expected for the whole buffer: the lambda ignores which mesh it is asked
        // about.
        const uint64_t color = Testing::PackedColor(rgba);
        Testing::ExpectSameMesh(*decoded, Testing::SourceTriangles(meshes, [&](const TRGrMesh&) { return color; }),
                                DracoLabel::Color);
    }

    std::vector<EntityBuilder> entities;
};

// One unit normal per position (0.57735027 is 1/√3), and the faces wind so that they point
// outwards.
const MeshData kTetrahedron = {.positions = {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {0, 0, 10}},
                               .faces = {{0, 2, 1}, {0, 1, 3}, {0, 3, 2}, {1, 2, 3}},
                               .normals = {{-0.57735027, -0.57735027, -0.57735027}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
// Has no normals, so it also covers meshes whose points must decode without them.
const MeshData kTriangle = {.positions = {{0, 0, 5}, {4, 0, 5}, {0, 4, 5}}, .faces = {{0, 1, 2}}};

TEST(DracoConverterEmptyTest, HoldsNothingAndWritesNoText)
{
    DracoConverter converter;
    EXPECT_FALSE(converter.HasConvertedObjects());
    EXPECT_TRUE(converter.IsUseDraco());
    Buffers buffers;
    converter.GetConvertedObjects(buffers);
    EXPECT_TRUE(buffers.empty());
    std::ostringstream out;
    // Text already in the stream shows that the call neither appends to it nor resets it.
    out << "before";
    converter.GetConvertedObjects(out);
    EXPECT_EQ(out.str(), "before");
}

TEST_F(DracoConverterTest, StoresOneBufferPerGraphicWithMeshesInCallOrder)
{
    // The lowest byte of the colour is red: 0x0080FF gives 255, 128, 0. Alpha is (1 - 0.25) * 255
    // = 191.25, stored as 191.
    graphic.Material({.color = 0x0080FF, .transparency = 0.25}).Mesh({.id = 1}, kTetrahedron);
    graphic.Mesh({.id = 2}, kTriangle);
    // A graphic with only a vertex is converted between the other two, so three conversions must
    // leave two buffers, with the third graphic's at index 1.
    GraphicBuilder withoutMeshes = NewGraphic();
    withoutMeshes.Vertex({.id = 3}, {0, 0, 0});
    GraphicBuilder third = NewGraphic();
    third.Mesh({.id = 4}, kTriangle).Material({.color = 0x0000FF}); // a mesh's own material is not used

    Convert();
    ConvertOther(withoutMeshes);
    ConvertOther(third);
    const Buffers buffers = Stored(converter);
    ASSERT_EQ(buffers.size(), 2u);
    ExpectMeshesOf(buffers[0], graphic.Get(), {255, 128, 0, 191});
    // A graphic without material is opaque white.
    ExpectMeshesOf(buffers[1], third.Get(), {255, 255, 255, 255});
    // Two buffers are stored at this point, so the empty text does not come from an empty
    // converter.
    std::ostringstream out;
    converter.GetConvertedObjects(out);
    EXPECT_EQ(out.str(), "");
}

// 1 - 0.5 is 127.5 of 255: rounded half away from zero to 128, where truncation would give 127.
TEST_F(DracoConverterTest, HalfTransparencyRoundsToAlpha128)
{
    graphic.Material({.color = 0xFF8000, .transparency = 0.5}).Mesh({.id = 1}, kTetrahedron);
    Convert();
    const Buffers buffers = Stored(converter);
    ASSERT_EQ(buffers.size(), 1u);
    ExpectMeshesOf(buffers[0], graphic.Get(), {0, 128, 255, 128});
}

// Only as many normals as the mesh has positions are read: the rest belong to no point, and
// written on they would become the normals of the next mesh's points.
TEST_F(DracoConverterTest, NormalsBeyondTheMeshsPositionsAreNotRead)
{
    MeshData extraNormals = kTriangle;
    // Five normals for three positions: if all were written, {1, 0, 0} and {0, 1, 0} would fall to
    // the first two points of the second mesh.
    extraNormals.normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}};
    graphic.Mesh({.id = 1}, extraNormals);
    graphic.Mesh({.id = 2}, {.positions = {{5, 5, 0}, {9, 5, 0}, {5, 9, 0}}, .faces = {{0, 1, 2}}});
    Convert();
    const Buffers buffers = Stored(converter);
    ASSERT_EQ(buffers.size(), 1u);
    // The second mesh has no normals: its points decode with (0, 0, 0).
    ExpectMeshesOf(buffers[0], graphic.Get(), {255, 255, 255, 255});
}

TEST_F(DracoConverterTest, AnInvisibleGraphicIsStoredOnlyWhenAskedFor)
{
    graphic.Visible(0).Mesh({.id = 1}, kTriangle);
    // This call must add nothing, otherwise the count after the second call would be 2.
    Convert(GrObjectModified, false);
    EXPECT_FALSE(converter.HasConvertedObjects());
    Convert(GrObjectModified, true);
    EXPECT_EQ(Stored(converter).size(), 1u);
}

TEST_F(DracoConverterTest, ModificationTypeTenConvertsTheMeshes)
{
    graphic.Mesh({.id = 1}, kTriangle);
    Convert(GrObjectMaterialModified);
    ASSERT_EQ(Stored(converter).size(), 1u);
    ExpectMeshesOf(Stored(converter)[0], graphic.Get(), {255, 255, 255, 255});
}

TEST_F(DracoConverterTest, HandsOutItsPointersWithoutGivingThemUp)
{
    graphic.Mesh({.id = 1}, kTriangle);
    Convert();
    // The entry put in beforehand shows that the call appends: 1 + 1 + 1 = 3 after two calls.
    Buffers buffers = {{nullptr, 0}};
    converter.GetConvertedObjects(buffers);
    converter.GetConvertedObjects(buffers);
    ASSERT_EQ(buffers.size(), 3u);
    // Equal tuples mean the same address and length, so both calls handed out the same buffer and
    // not a fresh copy.
    EXPECT_EQ(buffers[1], buffers[2]);
    EXPECT_TRUE(converter.HasConvertedObjects());
    converter.Clear();
    EXPECT_FALSE(converter.HasConvertedObjects());
    EXPECT_TRUE(Stored(converter).empty());
}

TEST_F(DracoConverterTest, ACopyOwnsCopiesOfTheBuffers)
{
    graphic.Mesh({.id = 1}, kTetrahedron);
    GraphicBuilder second = NewGraphic();
    second.Mesh({.id = 2}, kTriangle);
    Convert();
    ConvertOther(second);
    converter.SetOwnerId(17);

    // Held by pointer so that it can be destroyed before the copy is read.
    auto original = std::make_unique<DracoConverter>(converter);
    const Buffers originalBuffers = Stored(*original);
    const DracoConverter copy(*original);
    // The contents must be saved before the reset, which leaves the pointers in originalBuffers
    // dangling.
    const std::vector<std::string> bytes = {BytesOf(originalBuffers[0]), BytesOf(originalBuffers[1])};
    original.reset();
    Buffers copied;
    const_cast<DracoConverter&>(copy).GetConvertedObjects(copied);
    ASSERT_EQ(copied.size(), 2u);
    for (size_t k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        // Only addresses are compared here. The copy was made while the original still held its
        // buffers, so its memory cannot be theirs reused.
        EXPECT_NE(std::get<0>(copied[k]), std::get<0>(originalBuffers[k]));
        EXPECT_EQ(BytesOf(copied[k]), bytes[k]);
    }
}

TEST_F(DracoConverterTest, AssignmentReplacesTheBuffersAndSelfAssignmentKeepsThem)
{
    graphic.Mesh({.id = 1}, kTriangle);
    Convert();
    DracoConverter three;
    // Three buffers to start with: a count of 1 after the assignment shows that they were replaced
    // and not added to.
    for (int k = 0; k < 3; ++k) {
        three.Convert(graphic.Get(), false, GrObjectModified);
    }
    three = converter;
    const Buffers assigned = Stored(three);
    ASSERT_EQ(assigned.size(), 1u);
    EXPECT_NE(std::get<0>(assigned[0]), std::get<0>(Stored(converter)[0]));
    EXPECT_EQ(BytesOf(assigned[0]), BytesOf(Stored(converter)[0]));

    const Buffers before = Stored(converter);
    DracoConverter& self = converter;
    converter = self;
    // Compares addresses and lengths, so the converter must still hold the very same allocation,
    // not an equal copy.
    EXPECT_EQ(Stored(converter), before);
}

TEST_F(DracoConverterTest, AFailedEncodingStillStoresABuffer)
{
    // Positions without any face make the encoding fail. That is logged and not thrown, and the
    // buffer still begins with the five header characters.
    graphic.Mesh({.id = 1}, {.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}});
    Convert();
    ASSERT_EQ(Stored(converter).size(), 1u);
    EXPECT_EQ(BytesOf(Stored(converter)[0]).substr(0, 5), "DRACO");
    ASSERT_EQ(StandIn::LogMessages().size(), 1u);
    EXPECT_EQ(StandIn::LogMessages()[0].text, "Failed to encode the mesh.");
    EXPECT_EQ(StandIn::LogMessages()[0].level, 2);
}

TEST_F(DracoConverterTest, AFailingConversionStoresNothingAndKeepsWhatWasStored)
{
    graphic.Mesh({.id = 1}, kTriangle);
    Convert();
    GraphicBuilder broken = NewGraphic();
    // Valid position indices here are 0 to 2, so 7 is refused.
    broken.Mesh({.id = 2}, {.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, .faces = {{0, 1, 7}}});
    // The message counts faces and meshes from zero within the graphic: it says mesh 0, although
    // the id given is 2.
    EXPECT_EQ(ThrownBy([&] { ConvertOther(broken); }),
              Thrown::AsRuntimeError("Face 0 of mesh 0 names position 7, but the mesh has 3 positions."));
    EXPECT_EQ(Stored(converter).size(), 1u);
    // The sort lists were emptied: the next graphic's buffer holds its own meshes only.
    GraphicBuilder next = NewGraphic();
    // A different shape from the failed triangle, so a mesh left over from that conversion would
    // show up as extra triangles.
    next.Mesh({.id = 3}, kTetrahedron);
    ConvertOther(next);
    ASSERT_EQ(Stored(converter).size(), 2u);
    ExpectMeshesOf(Stored(converter)[1], next.Get(), {255, 255, 255, 255});
}

} // namespace
} // namespace Tarvel

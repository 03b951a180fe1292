// The hybrid converter's document of version 101: the plain converter's, with the meshes of a
// container packed into one Base64 draco mesh, mesh entries of id, loops and properties only,
// container properties that always carry the box, and primitive properties without labels.
#include <regex>

#include "graphic/hybrid_converter.h"
#include "graphic_test_support.h"
#include "host/services.h"
#include "stand_in_hooks.h"
#include "tests/draco_decoding.h"
#include "thrown.h"

namespace Tarvel {

using namespace TarvelApp;
namespace {

using Testing::DracoLabel;

// Each test builds a graphic through the fixture, converts it and compares the whole emitted
// document with the expected text, so key order and omitted keys are checked too. The draco bytes
// cannot be spelled out in that text, so EmittedWithoutDraco cuts them out, and the tests decode
// them and compare the triangles with those of the source meshes. The converter collects one
// container for each conversion, which lets a test convert several graphics before it emits once.
class HybridConverterTest : public ::testing::Test, protected ConverterFixture<HybridConverter> {
protected:
    // The emitted document with every "dracoMesh" text cut out (written as "…"), and the bytes of
    // those texts in document order.
    std::string EmittedWithoutDraco(std::vector<std::string>& meshes)
    {
        const std::string text = Emitted();
        // Base64 text holds no quote, so the capture ends exactly at the value's closing quote.
        static const std::regex dracoMesh(R"re("dracoMesh":"([^"]*)")re");
        std::string rest;
        // The iterator points into text, which is why the document is kept in a named local for
        // the whole loop.
        auto last = text.cbegin();
        // A default-constructed regex iterator marks the end of the matches.
        for (std::sregex_iterator match(text.begin(), text.end(), dracoMesh), end; match != end; ++match) {
            meshes.push_back(Testing::FromBase64((*match)[1]));
            // First comes the stretch between the previous match and this one, then the
            // placeholder. From a"dracoMesh":"QUI="b the result is a, the placeholder and, after
            // the loop, b, while meshes receives the two bytes AB.
            rest.append(last, (*match)[0].first).append(R"("dracoMesh":"…")");
            last = (*match)[0].second;
        }
        // Without a match, last still stands at the beginning, so the document comes back
        // unchanged and meshes gains nothing.
        return rest.append(last, text.cend());
    }

    std::string Converted101(GrObjectModificationType type = GrObjectModified)
    {
        Convert(type);
        return Emitted();
    }
};

// One container of the test's entity in a version-101 document; `body` follows its "type".
std::string OneContainer101(const std::string& body)
{
    // The body follows a comma, so it must start with a key and must not be empty. It also must
    // not close the container, as the brace is added here.
    return R"({"containers":[{"id":3,"owner":2,"type":0,)" + body + R"(}],"properties":{"version":101}})";
}

std::vector<Testing::DracoTriangle> SourceOf(const std::vector<TRGrMesh*>& meshes)
{
    // The id goes through uint32_t first so that a negative one is not sign-extended: -1 becomes
    // 4294967295 and not 18446744073709551615.
    return Testing::SourceTriangles(
        meshes, [](const TRGrMesh& mesh) { return uint64_t(uint32_t(mesh.GetSelInfo()->GetId())); });
}

// A unit square at z = 0 out of two triangles that share the diagonal from corner 0 to corner 2,
// with one normal for each position and one loop around the outside.
const MeshData kSquare = {.positions = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}},
                          .faces = {{0, 1, 2}, {0, 2, 3}},
                          .normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}},
                          .loops = {{0, 1, 2, 3}}};

TEST(HybridConverterEmptyTest, EmitsVersion101AndHasNoBuffers)
{
    HybridConverter converter;
    EXPECT_EQ(HybridConverter::VERSION_V, 101);
    EXPECT_FALSE(converter.HasConvertedObjects());
    EXPECT_FALSE(converter.IsUseDraco());
    // The list starts with one entry, so the size check below would notice both a cleared list and
    // an appended buffer.
    std::vector<std::tuple<char*, unsigned long long>> buffers = {{nullptr, 4}};
    converter.GetConvertedObjects(buffers);
    EXPECT_EQ(buffers.size(), 1u);
    // The second round shows that emitting does not use up or change the converter's state.
    for (int emission = 0; emission < 2; ++emission) {
        std::ostringstream out;
        converter.GetConvertedObjects(out);
        EXPECT_EQ(out.str(), R"({"properties":{"version":101}})");
    }
}

// Another kernel module tells the converters apart by their types: the hybrid converter is no
// plain one.
TEST(HybridConverterTypeTest, IsNoPlainConverter)
{
    const std::unique_ptr<GraphicConverterInterface> hybrid = std::make_unique<HybridConverter>();
    EXPECT_EQ(dynamic_cast<GraphicConverter*>(hybrid.get()), nullptr);
    EXPECT_NE(dynamic_cast<HybridConverter*>(hybrid.get()), nullptr);
}

TEST_F(HybridConverterTest, MeshesTravelAsOneDracoMeshRightAfterTheirEntries)
{
    // The lowest byte of a color is red: 0x0000FF is emitted as [255,0,0], and the mesh's 0xFF0000
    // below as [0,0,255].
    graphic.Material({.color = 0x0000FF, .layer = "Rot"});
    // The mesh's second loop is empty and must still appear as []. The first three surface
    // parameters come out as the point on the plane, the last three as its normal. The label must
    // not turn up in the output at all.
    graphic
        .Mesh({.id = 12, .operationId = 7, .importId = 12, .importName = "teil.stp"},
              {.positions = kSquare.positions,
               .faces = kSquare.faces,
               .normals = kSquare.normals,
               .loops = {{0, 1, 2, 3}, {}},
               .surfaceType = 9,
               .surfaceParameters = {0, 0, 0, 0, 0, 1}})
        .Label("Deckel")
        .Material({.color = 0xFF0000, .layer = "Blau"});
    // This mesh has no loops, material or surface, so it shows the defaults: an empty loop list,
    // operationId 0 and the surface type "any". Its z = 2 also raises the box's maximum to
    // [1,1,2].
    graphic.Mesh({.id = 13}, {.positions = {{0, 0, 2}, {1, 0, 2}, {0, 1, 2}}, .faces = {{0, 1, 2}}});
    graphic.Vertex({.id = 21}, {1, 1, 1});
    // The static casts hold only because the two meshes were added first; primitive 2 is the
    // vertex.
    const std::vector<TRGrMesh*> meshes = {&static_cast<TRGrMesh&>(graphic.Get().GetPrimitive(0)),
                                           &static_cast<TRGrMesh&>(graphic.Get().GetPrimitive(1))};
    Convert();

    std::vector<std::string> draco;
    EXPECT_EQ(EmittedWithoutDraco(draco),
              OneContainer101(R"("properties":{"material":{"color":[255,0,0],"opacity":1.0},"layer":"Rot",)"
                              R"("min":[0.0,0.0,0.0],"max":[1.0,1.0,2.0],"chordHeightTol":0.05,"angleTol":0.25},)"
                              R"("meshes":[{"id":12,"loops":[[0,1,2,3],[]],"properties":{"operationId":7,)"
                              R"("material":{"color":[0,0,255],"opacity":1.0},"layer":"Blau",)"
                              R"("surface":{"type":"plane","pointOnPlane":[0.0,0.0,0.0],"normal":[0.0,0.0,1.0]},)"
                              R"("importId":12,"importName":"teil.stp"}},{"id":13,"loops":[],)"
                              R"("properties":{"operationId":0,"surface":{"type":"any"}}}],"dracoMesh":"…",)"
                              R"("vertices":[{"id":21,"p":[1.0,1.0,1.0]}])"));
    // An assertion rather than an expectation, since draco[0] is read next.
    ASSERT_EQ(draco.size(), 1u);
    Testing::ExpectDracoHeader(draco[0]);
    const auto decoded = Testing::DecodeDraco(draco[0], DracoLabel::Generic);
    ASSERT_TRUE(decoded);
    // Both meshes must be found in the one decoded mesh, each triangle with the id that SourceOf
    // gives it.
    Testing::ExpectSameMesh(*decoded, SourceOf(meshes), DracoLabel::Generic);
}

TEST_F(HybridConverterTest, EachContainerHasADracoMeshOfItsOwnMeshes)
{
    graphic.Mesh({.id = 5}, kSquare);
    EntityBuilder second = owner.Entity(); // number 4
    GraphicBuilder secondGraphic(second.Get());
    secondGraphic.Mesh({.id = 6}, {.positions = {{0, 0, 3}, {2, 0, 3}, {0, 2, 3}}, .faces = {{0, 1, 2}}});
    secondGraphic.Mesh({.id = 7}, {.positions = {{0, 0, 4}, {2, 0, 4}, {0, 2, 4}}, .faces = {{0, 2, 1}}});
    Convert();
    // The second entity's graphic is passed to the same converter by hand, with the owner id set
    // beforehand, so that both containers land in one document.
    converter.SetOwnerId(second.IdNumber());
    converter.Convert(*second.Get().GetGraphicInfo(), false, GrObjectModified);

    std::vector<std::string> draco;
    EmittedWithoutDraco(draco);
    ASSERT_EQ(draco.size(), 2u);
    // Listed in the order of conversion, so that sources[k] belongs to draco[k]. A mesh packed
    // into the wrong container would fail the comparison.
    const std::vector<std::vector<TRGrMesh*>> sources = {
        {&static_cast<TRGrMesh&>(graphic.Get().GetPrimitive(0))},
        {&static_cast<TRGrMesh&>(secondGraphic.Get().GetPrimitive(0)),
         &static_cast<TRGrMesh&>(secondGraphic.Get().GetPrimitive(1))}};
    for (size_t k = 0; k < draco.size(); ++k) {
        SCOPED_TRACE(k);
        const auto decoded = Testing::DecodeDraco(draco[k], DracoLabel::Generic);
        ASSERT_TRUE(decoded);
        Testing::ExpectSameMesh(*decoded, SourceOf(sources[k]), DracoLabel::Generic);
    }
}

TEST_F(HybridConverterTest, ModificationTypeTenKeepsTheBoxAndTolerances)
{
    // The graphic does hold a mesh, yet the document expected for this modification type ends
    // after the container's properties.
    graphic.Tolerances(0.5, 0.125).Material({.color = 0x00FF00, .layer = "Grün"}).Mesh({.id = 5}, kSquare);
    EXPECT_EQ(Converted101(GrObjectMaterialModified),
              OneContainer101(R"("properties":{"material":{"color":[0,255,0],"opacity":1.0},"layer":"Grün",)"
                              R"("min":[0.0,0.0,0.0],"max":[1.0,1.0,0.0],"chordHeightTol":0.5,"angleTol":0.125})"));
}

TEST_F(HybridConverterTest, TheBoxIsNotSeeded)
{
    // The kernel leaves the points of a graphic without positions as they are: new points, 0.
    EXPECT_EQ(Converted101(), OneContainer101(R"("properties":{"min":[0.0,0.0,0.0],"max":[0.0,0.0,0.0],)"
                                              R"("chordHeightTol":0.05,"angleTol":0.25})"));
}

TEST_F(HybridConverterTest, PrimitivePropertiesHaveNoLabelAndANumericImportId)
{
    // A label alone must not bring about a "properties" object: the entry of vertex 1 ends after
    // its point.
    graphic.Vertex({.id = 1}, {0, 0, 0}).Label("Ecke");
    // The import id is expected as a bare number with its sign, not as a quoted text.
    graphic.Vertex({.id = 2, .importId = -42}, {0, 0, 0});
    graphic.Vertex({.id = 3, .importName = "teil.stp"}, {0, 0, 0}).Label("Ecke");
    // The material brings its layer along even when that is empty, here as "layer":"".
    graphic.Vertex({.id = 4}, {0, 0, 0}).Material({.color = 0x000080, .context = Measuring});
    EXPECT_EQ(Converted101(),
              OneContainer101(R"("properties":{"min":[0.0,0.0,0.0],"max":[0.0,0.0,0.0],"chordHeightTol":0.05,)"
                              R"("angleTol":0.25},"vertices":[{"id":1,"p":[0.0,0.0,0.0]},)"
                              R"({"id":2,"p":[0.0,0.0,0.0],"properties":{"importId":-42}},)"
                              R"({"id":3,"p":[0.0,0.0,0.0],"properties":{"importName":"teil.stp"}},)"
                              R"({"id":4,"p":[0.0,0.0,0.0],"properties":{"material":{"color":[128,0,0],)"
                              R"("opacity":1.0},"layer":"","context":"Measuring"}}])"));
}

TEST_F(HybridConverterTest, AGraphicWithoutMeshesHasNeitherMeshesNorDracoMesh)
{
    graphic.Line({.id = 8}, {{0, 0, 0}, {1, 0, 0}});
    const std::string text = Converted101();
    EXPECT_EQ(text.find("\"meshes\""), std::string::npos);
    EXPECT_EQ(text.find("\"dracoMesh\""), std::string::npos);
    // Shows that the line was emitted, so the two keys are not absent merely because the whole
    // document is empty.
    EXPECT_NE(text.find("\"lines\""), std::string::npos);
}

TEST_F(HybridConverterTest, AFailedEncodingIsLoggedAndStillGivesADracoMesh)
{
    // Three positions but no faces leave the encoder no triangle to encode. The mesh's entry and
    // the box must come out regardless.
    graphic.Mesh({.id = 5}, {.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}});
    Convert();
    std::vector<std::string> draco;
    EXPECT_EQ(EmittedWithoutDraco(draco),
              OneContainer101(BoxProperties("[0.0,0.0,0.0]", "[1.0,1.0,0.0]") +
                              R"(,"meshes":[{"id":5,"loops":[],"properties":{"operationId":0,)"
                              R"("surface":{"type":"any"}}}],"dracoMesh":"…")"));
    ASSERT_EQ(StandIn::LogMessages().size(), 1u);
    EXPECT_EQ(StandIn::LogMessages()[0].text, "Failed to encode the mesh.");
    EXPECT_EQ(StandIn::LogMessages()[0].level, 2);
    ASSERT_EQ(draco.size(), 1u);
    EXPECT_EQ(draco[0].substr(0, 5), "DRACO") << "what the encoder wrote before it gave up";
}

TEST_F(HybridConverterTest, AMeshWithoutSelectionInfoDropsItsContainer)
{
    EntityBuilder first = owner.Entity(); // number 4
    GraphicBuilder(first.Get()).Vertex({.id = 1}, {0, 0, 0});
    converter.Convert(*first.Get().GetGraphicInfo(), false, GrObjectModified);
    // The mesh's id is read from its selection info, so the conversion throws partway through this
    // container.
    graphic.Mesh({.id = 5}, kSquare).WithoutSelInfo();
    EXPECT_EQ(ThrownBy([&] { Convert(); }), Thrown::AsText("Uninitialized UnknownPTR"));
    // The container converted before stays.
    const std::string text = Emitted();
    EXPECT_NE(text.find(R"("vertices":[{"id":1,)"), std::string::npos);
    // Nothing of the failed container may remain, not even a started mesh list.
    EXPECT_EQ(text.find("\"meshes\""), std::string::npos);
}

} // namespace
} // namespace Tarvel

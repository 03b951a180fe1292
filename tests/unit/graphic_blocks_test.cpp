// The blocks that every kind shares: the material block, a primitive's properties and the surface
// block of meshes.
#include "graphic_test_support.h"

namespace Tarvel {

using namespace TarvelApp;
namespace {

// The container of a graphic with one vertex at the origin, id 9, with these properties.
std::string VertexWithProperties(const std::string& properties)
{
    // With an empty argument the key "properties" is left out altogether instead of being written
    // as an empty object. One vertex at the origin makes both corners of the box zero.
    return OneContainer(BoxProperties("[0.0,0.0,0.0]", "[0.0,0.0,0.0]") + R"(,"vertices":[{"id":9,"p":[0.0,0.0,0.0])" +
                        (properties.empty() ? "" : R"(,"properties":)" + properties) + "}]");
}

TEST(GraphicBlocksTest, MaterialBlocksOfEveryKind)
{
    const struct Case {
        const char* name;
        // Fields that a row does not name keep their defaults, so each row shows the effect of the
        // few it sets. The default colour comes out as black and the default transparency as
        // opacity 1.0.
        MaterialData material;
        // The lowest byte of the colour is red: 0x123456 gives 0x56 = 86, 0x34 = 52 and 0x12 = 18.
        // Opacity is 1 minus transparency, so 0.25 gives 0.75. Line type 99 is written with the
        // name it carries; without a name, both "type" and "linetype" are dropped.
        const char* properties;
    } cases[] = {
        {"bytes of the packed colour, red first", {.color = 0x123456},
         R"({"material":{"color":[86,52,18],"opacity":1.0},"layer":""})"},
        {"full and half bytes", {.color = 0x80FF00}, R"({"material":{"color":[0,255,128],"opacity":1.0},"layer":""})"},
        {"opacity from transparency", {.transparency = 0.25, .layer = "Glas"},
         R"({"material":{"color":[0,0,0],"opacity":0.75},"layer":"Glas"})"},
        {"context 1", {.context = Dimensioning},
         R"({"material":{"color":[0,0,0],"opacity":1.0},"layer":"","context":"Dimensioning"})"},
        {"context 2", {.context = Measuring},
         R"({"material":{"color":[0,0,0],"opacity":1.0},"layer":"","context":"Measuring"})"},
        {"context 3", {.context = SolidGeometry},
         R"({"material":{"color":[0,0,0],"opacity":1.0},"layer":"","context":"SolidGeometry"})"},
        {"context 4", {.context = Assembling},
         R"({"material":{"color":[0,0,0],"opacity":1.0},"layer":"","context":"Assembling"})"},
        {"an unknown context", {.context = static_cast<Context>(7)},
         R"({"material":{"color":[0,0,0],"opacity":1.0},"layer":"","context":"Undefined"})"},
        {"a line type by number", {.type = kTRLinetypeMatInfoTyp, .color = 0xFF, .linetype = 1},
         R"({"material":{"color":[255,0,0],"opacity":1.0,"type":"line","linetype":"Dashed"},"layer":""})"},
        {"a line type of the drawing's own",
         {.type = kTRLinetypeMatInfoTyp, .linetype = 99, .linetypeName = "Bahnkante"},
         R"({"material":{"color":[0,0,0],"opacity":1.0,"type":"line","linetype":"Bahnkante"},"layer":""})"},
        {"a line type without name", {.type = kTRLinetypeMatInfoTyp, .linetype = 99},
         R"({"material":{"color":[0,0,0],"opacity":1.0},"layer":""})"},
        {"a texture", {.type = kTRTextureMatInfoTyp, .color = 0xFFFFFF, .texture = "holz.png"},
         R"({"material":{"color":[255,255,255],"opacity":1.0},"layer":""})"},
        {"the plain kind", {.type = kTRMaterialInfoTyp, .transparency = 1.0},
         R"({"material":{"color":[0,0,0],"opacity":0.0},"layer":""})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The material is set on the vertex and not on the graphic, so the block is expected among
        // the properties of the vertex.
        EXPECT_EQ(ConvertedGraphic([&](GraphicBuilder& g) { g.Vertex({.id = 9}, {0, 0, 0}).Material(c.material); }),
                  VertexWithProperties(c.properties));
    }
}

TEST_F(GraphicConverterTest, TheGraphicsMaterialHeadsTheContainerProperties)
{
    // No primitive is added, so the box keeps its starting values and the material, layer and
    // context can be seen standing in front of them.
    graphic.Material({.color = 0x00FF00, .transparency = 0.5, .layer = "Körper", .context = SolidGeometry});
    EXPECT_EQ(Converted(), OneContainer(R"("properties":{"material":{"color":[0,255,0],"opacity":0.5},)"
                                        R"("layer":"Körper","context":"SolidGeometry","min":[900000000000000000000.0,)"
                                        R"(900000000000000000000.0,900000000000000000000.0],)"
                                        R"("max":[-900000000000000000000.0,-900000000000000000000.0,)"
                                        R"(-900000000000000000000.0],"chordHeightTol":0.05,"angleTol":0.25})"));
}

TEST(GraphicBlocksTest, PrimitivePropertiesAppearOnlyWhenNotEmpty)
{
    const struct Case {
        const char* name;
        // The last row also sets an operation id, which is expected nowhere in the output of a
        // vertex. The import id is a number here but is written as a text.
        Sel sel;
        const char* label;
        const char* properties;
    } cases[] = {
        {"nothing to say", {.id = 9}, "", ""},
        {"a label", {.id = 9}, "Ecke", R"({"label":"Ecke"})"},
        {"a negative import id, as text", {.id = 9, .importId = -42}, "", R"({"importId":"-42"})"},
        {"an import name", {.id = 9, .importName = "teil.stp"}, "", R"({"importName":"teil.stp"})"},
        {"all of them, in order", {.id = 9, .operationId = 4, .importId = 12, .importName = "teil.stp"}, "Ecke",
         R"({"label":"Ecke","importId":"12","importName":"teil.stp"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Label is called in each row, also with an empty text, which must not produce a key.
        EXPECT_EQ(ConvertedGraphic([&](GraphicBuilder& g) { g.Vertex(c.sel, {0, 0, 0}).Label(c.label); }),
                  VertexWithProperties(c.properties));
    }
}

TEST_F(GraphicConverterTest, TheMaterialOpensThePrimitiveProperties)
{
    // The builder sets the label before the material, yet the material and layer come first in the
    // output: the order is fixed by the converter and not by the calls.
    graphic.Vertex({.id = 9, .importId = 5}, {0, 0, 0}).Label("Ecke").Material({.layer = "L"});
    EXPECT_EQ(Converted(), VertexWithProperties(R"({"material":{"color":[0,0,0],"opacity":1.0},"layer":"L",)"
                                                R"("label":"Ecke","importId":"5"})"));
}

TEST(GraphicBlocksTest, SurfaceBlocksByType)
{
    // Nine different values, so that each number in the output tells from which position it was
    // taken. For the cylinder 1 to 3 are the origin, 4 to 6 the axis, 7 the radius and 8 the
    // height, while the 9 is not used.
    const std::vector<double> nine = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    const struct Case {
        int type;
        // The number of parameters matters. A plane without any is written with its type alone,
        // whereas a cone with just three keeps all its keys and shows zeros for the missing
        // values.
        std::vector<double> parameters;
        // Types without a name of their own, such as 1, 14 and -1, are written as "any". The
        // sphere gets nine parameters and still shows nothing but its type.
        const char* surface;
    } cases[] = {
        {0, {}, R"({"type":"any"})"},
        {1, nine, R"({"type":"any"})"},
        {3, nine, R"({"type":"loop"})"},
        {5, {}, R"({"type":"line"})"},
        {6, {}, R"({"type":"arc"})"},
        {7, {}, R"({"type":"circle"})"},
        {8, {}, R"({"type":"point"})"},
        {9, {}, R"({"type":"plane"})"},
        {9, {0.5, 0, 0, 0, 0, 1}, R"({"type":"plane","pointOnPlane":[0.5,0.0,0.0],"normal":[0.0,0.0,1.0]})"},
        {10, nine, R"({"type":"cylinder","origin":[1.0,2.0,3.0],"axis":[4.0,5.0,6.0],"radius":7.0,"height":8.0})"},
        {11, nine,
         R"({"type":"cone","origin":[1.0,2.0,3.0],"axis":[4.0,5.0,6.0],"radiusBottom":7.0,"radiusTop":8.0,)"
         R"("height":9.0})"},
        {11, {1, 2, 3}, R"({"type":"cone","origin":[1.0,2.0,3.0],"axis":[0.0,0.0,0.0],"radiusBottom":0.0,)"
                        R"("radiusTop":0.0,"height":0.0})"},
        {12, nine, R"({"type":"sphere"})"},
        {13, {}, R"({"type":"nurbsCurve"})"},
        {14, {}, R"({"type":"any"})"},
        {15, {}, R"({"type":"nurbsSurface"})"},
        {-1, {}, R"({"type":"any"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The mesh has neither points nor indices, yet it is written with empty arrays. With no
        // points to enclose, the box stays at its starting values.
        const std::string converted = ConvertedGraphic(
            [&](GraphicBuilder& g) { g.Mesh({}, {.surfaceType = c.type, .surfaceParameters = c.parameters}); });
        // The surface text is a complete object, so the two braces behind it close the properties
        // and the mesh.
        EXPECT_EQ(converted, OneContainer(UnsetBoxProperties() +
                                          R"(,"meshes":[{"id":0,"vertices":[],"indices":[],"loops":[],)"
                                          R"("properties":{"operationId":0,"surface":)" +
                                          std::string(c.surface) + "}}]"));
    }
}

}  // namespace
}  // namespace Tarvel

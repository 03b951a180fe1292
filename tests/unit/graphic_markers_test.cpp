// Vertices, named points and axes, cones, labels and coordinate systems: one fixed-shape entry
// each, points and vectors as the kernel holds them.
#include "graphic_test_support.h"

namespace Tarvel {
namespace {

TEST_F(GraphicConverterTest, PlacedKindsWriteTheirKeysInOrder)
{
    graphic.Vertex({.id = 1}, {1, 2, 3});
    // The name "P1" becomes the entry's own label, while Label("Punkt") lands in its properties;
    // the x of 0.1234567 is written rounded, as 0.123457.
    graphic.NamedPoint({.id = 2}, {0.1234567, 0, 0}, "P1").Label("Punkt");
    // An empty name still writes "label":"", and without a Label call the entry gets no properties
    // key.
    graphic.NamedPoint({.id = 3}, {0, 0, 0}, "");
    graphic.NamedAxis({.id = 4}, {0, 0, 0}, {0, 0, 5}, "A1");
    graphic.Cone({.id = 5}, {0, 0, 1}, {0, 0, -1}, 4, 0);
    graphic.Text({.id = 6, .importName = "notiz.dxf"}, "Lagerbock", 3.5, {1, 1, 0});
    // Axes of length 2, 3 and 4 must come out as given; normalised ones would read 1.0.
    graphic.CoordSys({.id = 7}, "KS", {0, 0, 0}, {2, 0, 0}, {0, 3, 0}, {0, 0, 4});
    // The box follows positions and ignores extents: the axis vector of length 5 leaves the
    // maximum z at the vertex's 3, and the cone's diameter of 4 leaves the minimum x at 0 instead
    // of -2.
    EXPECT_EQ(Converted(),
              OneContainer(BoxProperties("[0.0,0.0,0.0]", "[1.0,2.0,3.0]") +
                           R"(,"vertices":[{"id":1,"p":[1.0,2.0,3.0]}],)"
                           R"("namedPoints":[{"id":2,"origin":[0.123457,0.0,0.0],"label":"P1",)"
                           R"("properties":{"label":"Punkt"}},{"id":3,"origin":[0.0,0.0,0.0],"label":""}],)"
                           R"("namedAxes":[{"id":4,"origin":[0.0,0.0,0.0],"axis":[0.0,0.0,5.0],"label":"A1"}],)"
                           R"("cones":[{"id":5,"origin":[0.0,0.0,1.0],"axis":[0.0,0.0,-1.0],"diameterBottom":4.0,)"
                           R"("diameterTop":0.0}],)"
                           R"("labels":[{"id":6,"label":"Lagerbock","origin":[1.0,1.0,0.0],"fontSize":3.5,)"
                           R"("properties":{"importName":"notiz.dxf"}}],)"
                           R"("coordinateSystems":[{"id":7,"label":"KS","origin":[0.0,0.0,0.0],)"
                           R"("xAxis":[2.0,0.0,0.0],"yAxis":[0.0,3.0,0.0],"zAxis":[0.0,0.0,4.0]}])"));
}

}  // namespace
}  // namespace Tarvel

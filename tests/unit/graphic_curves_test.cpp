// Edges, lines and arcs: point lists with the ids of their ends, and arcs as centre, frame, angle
// and radius at 10 decimal places.
#include <numbers>

#include "graphic_test_support.h"

namespace Tarvel {

using namespace TarvelApp;
namespace {

TEST_F(GraphicConverterTest, EdgesTessellatedFirstThenSimple)
{
    graphic.SimpleEdge({.id = 21}, {0, 0, 0, 1, 0, 0}, 31, 32).Label("Kante");
    graphic.Edge({.id = 20}, {{0, 0, 0}, {0.5, 0.1234567, 0}, {1, 1, 0}});
    EXPECT_EQ(Converted(), OneContainer(BoxProperties("[0.0,0.0,0.0]", "[1.0,1.0,0.0]") +
                                        R"(,"edges":[{"id":20,"points":[0.0,0.0,0.0,0.5,0.123457,0.0,1.0,1.0,0.0],)"
                                        R"("pointIds":[20,20]},{"id":21,"points":[0.0,0.0,0.0,1.0,0.0,0.0],)"
                                        R"("pointIds":[31,32],"properties":{"label":"Kante"}}])"));
}

// The flat list is read in threes and a remainder of one or two numbers is dropped: five numbers
// yield the one point (1, 2, 3). With fewer than three numbers the edge still gets its entry, with
// no points but both end ids.
TEST(GraphicCurvesTest, ASimpleEdgeWritesItsWholePointsOnly)
{
    const struct Case {
        std::vector<double> coordinates;
        const char* points;
    } cases[] = {
        {{}, "[]"},
        {{1, 2}, "[]"},
        {{1, 2, 3, 4}, "[1.0,2.0,3.0]"},
        {{1, 2, 3, 4, 5}, "[1.0,2.0,3.0]"},
        {{1, 2, 3, 4, 5, 6}, "[1.0,2.0,3.0,4.0,5.0,6.0]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coordinates.size());
        const std::string converted =
            ConvertedGraphic([&](GraphicBuilder& g) { g.SimpleEdge({.id = 21}, c.coordinates, 1, 2); });
        // The box must follow the same whole points: unset below three numbers, both corners on
        // the one point from three to five, and two distinct corners at six.
        const std::string box = c.coordinates.size() < 3 ? UnsetBoxProperties()
                                                         : BoxProperties("[1.0,2.0,3.0]", c.coordinates.size() < 6
                                                                                              ? "[1.0,2.0,3.0]"
                                                                                              : "[4.0,5.0,6.0]");
        EXPECT_EQ(converted, OneContainer(box + R"(,"edges":[{"id":21,"points":)" + c.points +
                                          R"(,"pointIds":[1,2]}])"));
    }
}

TEST_F(GraphicConverterTest, LinesWriteTheirIdPerPositionAndSimpleLinesTheirEnds)
{
    graphic.SimpleLine({.id = 12}, {0, 0, 0}, {2, 0, 0}, 41, 42);
    graphic.Line({.id = 10}, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    graphic.Line({.id = 11}, {});
    EXPECT_EQ(Converted(), OneContainer(BoxProperties("[0.0,0.0,0.0]", "[2.0,1.0,0.0]") +
                                        R"(,"lines":[{"id":10,"points":[0.0,0.0,0.0,1.0,0.0,0.0,1.0,1.0,0.0],)"
                                        R"("pointIds":[10,10,10]},{"id":11,"points":[],"pointIds":[]},)"
                                        R"({"id":12,"points":[0.0,0.0,0.0,2.0,0.0,0.0],"pointIds":[41,42]}])"));
}

// Three-point arcs are written before circles and circles before simple arcs, so the arcs added as
// 3, 2, 1 come out as 1, 2, 3. The circle around (5, 5, 0) adds its centre to the box but not its
// radius of 2.5, so the upper x stays 5.
TEST_F(GraphicConverterTest, ArcsOfAllThreeKindsAtTenDigits)
{
    // The frame is written without normalizing: the z axis keeps its length of 2. The x axis and
    // the angle end at nine digits because their tenth decimal is a zero.
    graphic.SimpleArc({.id = 3}, {.origin = {1, 2, 3}, .zAxis = {0, 0, 2}, .xAxis = {0.12345678901234, 0, 0}},
                      0.12345678901234, 4, false, 51, 52)
        .Label("Bogen");
    graphic.Circle({.id = 2}, {5, 5, 0}, {0, 0, 1}, 2.5);
    // A quarter from (2, 0, 0) through (√2, √2, 0) to (0, 2, 0), about the z axis.
    graphic.ArcThrough({.id = 1}, {2, 0, 0}, {std::numbers::sqrt2, std::numbers::sqrt2, 0}, {0, 2, 0});
    // The same value elsewhere in the document keeps 6 digits.
    graphic.Vertex({.id = 4}, {0.12345678901234, 0, 0});
    EXPECT_EQ(Converted(), OneContainer(BoxProperties("[0.0,0.0,0.0]", "[5.0,5.0,3.0]") +
                                        R"(,"vertices":[{"id":4,"p":[0.123457,0.0,0.0]}],)"
                                        R"("arcs":[{"id":1,"center":[0.0,0.0,0.0],"zAxis":[0.0,0.0,1.0],)"
                                        R"("xAxis":[1.0,0.0,0.0],"angle":1.5707963268,"radius":2.0,"isCircle":false,)"
                                        R"("pointIds":[1,1]},{"id":2,"center":[5.0,5.0,0.0],"zAxis":[0.0,0.0,1.0],)"
                                        R"("xAxis":[0.0,1.0,0.0],"angle":6.2831853072,"radius":2.5,"isCircle":true,)"
                                        R"("pointIds":[2,2]},{"id":3,"center":[1.0,2.0,3.0],"zAxis":[0.0,0.0,2.0],)"
                                        R"("xAxis":[0.123456789,0.0,0.0],"angle":0.123456789,"radius":4.0,)"
                                        R"("isCircle":false,"pointIds":[51,52],"properties":{"label":"Bogen"}}])"));
}

// The expected x axes equal the normalized cross product of the normal with (1, 0, 0): (0, 3, 4)
// gives (0, 4, -3), divided by 5. A normal along x would make that product zero, and there the
// values match the product with (0, 1, 0). The z axis keeps its length, and a zero normal gives
// zero axes.
TEST(GraphicCurvesTest, TheXAxisOfACircleLiesInItsPlane)
{
    const struct Case {
        TRGrVector normal;
        const char* axes;
    } cases[] = {
        {{0, 0, 1}, R"("zAxis":[0.0,0.0,1.0],"xAxis":[0.0,1.0,0.0])"},
        {{1, 0, 0}, R"("zAxis":[1.0,0.0,0.0],"xAxis":[0.0,0.0,1.0])"},
        {{-3, 0, 0}, R"("zAxis":[-3.0,0.0,0.0],"xAxis":[0.0,0.0,-1.0])"},
        {{0, 0, 2}, R"("zAxis":[0.0,0.0,2.0],"xAxis":[0.0,1.0,0.0])"},
        {{0, 3, 4}, R"("zAxis":[0.0,3.0,4.0],"xAxis":[0.0,0.8,-0.6])"},
        {{0, 0, 0}, R"("zAxis":[0.0,0.0,0.0],"xAxis":[0.0,0.0,0.0])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.axes);
        EXPECT_EQ(ConvertedGraphic([&](GraphicBuilder& g) { g.Circle({.id = 2}, {0, 0, 0}, c.normal, 1); }),
                  OneContainer(BoxProperties("[0.0,0.0,0.0]", "[0.0,0.0,0.0]") +
                               R"(,"arcs":[{"id":2,"center":[0.0,0.0,0.0],)" + c.axes +
                               R"(,"angle":6.2831853072,"radius":1.0,"isCircle":true,"pointIds":[2,2]}])"));
    }
}

// The x axis is the unit vector from the centre to the first vertex, and the z axis is turned so
// that the angle comes out positive. In the x-z case the arc goes from +x over +z to -z, which is
// 270 degrees about -y, hence 4.7123889804.
TEST(GraphicCurvesTest, AThreePointArcRunsFromItsFirstThroughItsSecondToItsThirdVertex)
{
    const struct Case {
        const char* name;
        TRGrPosition first, second, third;
        const char* entry;
    } cases[] = {
        {"a half circle the other way round", {0, 2, 0}, {-2, 0, 0}, {0, -2, 0},
         R"("center":[0.0,0.0,0.0],"zAxis":[0.0,0.0,1.0],"xAxis":[0.0,1.0,0.0],"angle":3.1415926536,"radius":2.0)"},
        {"three quarters in the x-z plane", {1, 5, 0}, {0, 5, 1}, {0, 5, -1},
         R"("center":[0.0,5.0,0.0],"zAxis":[0.0,-1.0,0.0],"xAxis":[1.0,0.0,0.0],"angle":4.7123889804,"radius":1.0)"},
        {"three points on one line: what the kernel leaves", {0, 0, 0}, {1, 0, 0}, {2, 0, 0},
         R"("center":[0.0,0.0,0.0],"zAxis":[0.0,0.0,0.0],"xAxis":[0.0,0.0,0.0],"angle":0.0,"radius":0.0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string converted =
            ConvertedGraphic([&](GraphicBuilder& g) { g.ArcThrough({.id = 7}, c.first, c.second, c.third); });
        // Comparing from here to the end leaves out the box, which differs per case, and still
        // proves that nothing follows the arcs except the version. The assertion below must stop
        // the test on a missing list, since substr would throw at npos.
        const size_t start = converted.find(R"("arcs":)");
        ASSERT_NE(start, std::string::npos);
        EXPECT_EQ(converted.substr(start), R"("arcs":[{"id":7,)" + std::string(c.entry) +
                                               R"(,"isCircle":false,"pointIds":[7,7]}]}],"properties":{"version":11}})");
    }
}

}  // namespace
}  // namespace Tarvel

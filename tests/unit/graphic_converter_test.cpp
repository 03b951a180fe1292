// The plain converter's flow: owner head, visibility, modification type 10, the order of the
// steps, emission and the empty state, and what a failing conversion leaves behind.
#include <cmath>
#include <functional>
#include <iomanip>
#include <limits>

#include "graphic_test_support.h"
#include "thrown.h"
#include "json/json_utilities.h"

namespace Tarvel {

using namespace TarvelApp;
namespace {

// What a converter without containers emits. The key "containers" is missing entirely and is not
// written as an empty array.
const std::string kVersionOnly = R"({"properties":{"version":11}})";

TEST(GraphicConverterEmptyTest, EmitsTheVersionOnlyAndStaysEmpty)
{
    GraphicConverter converter;
    EXPECT_EQ(GraphicConverter::VERSION_V, 11);
    EXPECT_FALSE(converter.HasConvertedObjects());
    EXPECT_FALSE(converter.IsUseDraco());
    // The second round shows that emitting nothing leaves no trace that would change the next
    // emission.
    for (int emission = 0; emission < 2; ++emission) {
        SCOPED_TRACE(emission);
        std::ostringstream out;
        converter.GetConvertedObjects(out);
        EXPECT_EQ(out.str(), kVersionOnly);
        EXPECT_FALSE(converter.HasConvertedObjects());
    }
    // The list starts with one entry so that the test notices if the overload for buffers adds to
    // it or empties it. Draco is off here, and the size stays 1.
    std::vector<std::tuple<char*, unsigned long long>> buffers = {{nullptr, 4}};
    converter.GetConvertedObjects(buffers);
    EXPECT_EQ(buffers.size(), 1u);
}

TEST_F(GraphicConverterTest, AGraphicWithoutPrimitivesShowsTheBoxSeeds)
{
    // The box starts with its minimum at 9e20 and its maximum at -9e20. A minimum above the
    // maximum thus marks a box that no point has touched.
    EXPECT_EQ(Converted(), OneContainer(R"("properties":{"min":[900000000000000000000.0,900000000000000000000.0,)"
                                        R"(900000000000000000000.0],"max":[-900000000000000000000.0,)"
                                        R"(-900000000000000000000.0,-900000000000000000000.0],)"
                                        R"("chordHeightTol":0.05,"angleTol":0.25})"));
}

TEST_F(GraphicConverterTest, HeadCarriesTheOwnerDataAndTheEntitysKind)
{
    // The entity's kind appears as "type" in the head. The numbers beside it follow from the
    // fixture: 3 is the entity and 2 the object that owns it.
    entity.EntityType(4);
    graphic.Tolerances(0.5, 0.125).Vertex({.id = 9}, {1, 2, 3});
    EXPECT_EQ(Converted(), R"({"containers":[{"id":3,"owner":2,"type":4,"properties":{"min":[1.0,2.0,3.0],)"
                           R"("max":[1.0,2.0,3.0],"chordHeightTol":0.5,"angleTol":0.125},)"
                           R"("vertices":[{"id":9,"p":[1.0,2.0,3.0]}]}],"properties":{"version":11}})");
}

TEST_F(GraphicConverterTest, AnInvisibleGraphicIsConvertedOnlyWhenAskedFor)
{
    graphic.Visible(0).Vertex({.id = 9}, {1, 2, 3});
    // The second argument asks for invisible graphics too. With false the call adds no container
    // at all, not even an empty one.
    Convert(GrObjectModified, false);
    EXPECT_FALSE(converter.HasConvertedObjects());
    EXPECT_EQ(Emitted(), kVersionOnly);

    // The same graphic again, now with true: it is converted in full, box and vertex included,
    // just like a visible one.
    Convert(GrObjectModified, true);
    EXPECT_EQ(Emitted(), OneContainer(BoxProperties("[1.0,2.0,3.0]", "[1.0,2.0,3.0]") +
                                      R"(,"vertices":[{"id":9,"p":[1.0,2.0,3.0]}])"));
}

TEST_F(GraphicConverterTest, ModificationTypeTenWritesTheHeadAndTheMaterialOnly)
{
    graphic.Vertex({.id = 9}, {1, 2, 3});
    // The vertex is there but is not written, and neither are the box and the tolerances. Without
    // a material the properties remain as an empty object.
    EXPECT_EQ(Converted(GrObjectMaterialModified), OneContainer(R"("properties":{})"));

    graphic.Material({.color = 0x0000FF, .layer = "Rot"});
    EXPECT_EQ(Converted(GrObjectMaterialModified),
              OneContainer(R"("properties":{"material":{"color":[255,0,0],"opacity":1.0},"layer":"Rot"})"));
}

TEST_F(GraphicConverterTest, ContainersFollowInCallOrderInOneDocument)
{
    graphic.Vertex({.id = 9}, {1, 2, 3});
    EntityBuilder second = owner.Entity().EntityType(2); // number 4
    // The builder is a temporary, but what it builds belongs to the entity and is read from there
    // by the conversions below.
    GraphicBuilder(second.Get()).Vertex({.id = 10}, {4, 5, 6});

    Convert();
    // The fixture's Convert works on its own entity, so for the second one the head is set on the
    // converter directly.
    converter.SetOwnerId(second.IdNumber());
    // Set twice on purpose: the later value, 2, is the one expected in the head.
    converter.SetOwnerType(0);
    converter.SetOwnerType(2);
    converter.SetTROwnerId(owner.IdNumber());
    converter.Convert(*second.Get().GetGraphicInfo(), false, GrObjectModified);
    // The setters only prepare the next head: converting again repeats it.
    converter.Convert(*second.Get().GetGraphicInfo(), false, GrObjectMaterialModified);

    // Three containers in the order of the calls. The last repeats id 4, owner 2 and type 2, since
    // the values set before stay in force until they are set again.
    EXPECT_EQ(Emitted(), R"({"containers":[{"id":3,"owner":2,"type":0,)" +
                             BoxProperties("[1.0,2.0,3.0]", "[1.0,2.0,3.0]") +
                             R"(,"vertices":[{"id":9,"p":[1.0,2.0,3.0]}]},{"id":4,"owner":2,"type":2,)" +
                             BoxProperties("[4.0,5.0,6.0]", "[4.0,5.0,6.0]") +
                             R"(,"vertices":[{"id":10,"p":[4.0,5.0,6.0]}]},)"
                             R"({"id":4,"owner":2,"type":2,"properties":{}}],"properties":{"version":11}})");
}

TEST_F(GraphicConverterTest, NumbersAreRoundedToSixDigitsFromTheFirstConversionOn)
{
    JsonUtilities::SetRoundFactor(0.0); // as after loading: whole numbers
    graphic.Tolerances(0.1234567, 0.7654321);
    // Six decimals: 0.1234567 is rounded up to 0.123457 and 0.7654321 down to 0.765432, although
    // the factor was set for whole numbers just before.
    EXPECT_EQ(Converted(), OneContainer(R"("properties":{"min":[900000000000000000000.0,900000000000000000000.0,)"
                                        R"(900000000000000000000.0],"max":[-900000000000000000000.0,)"
                                        R"(-900000000000000000000.0,-900000000000000000000.0],)"
                                        R"("chordHeightTol":0.123457,"angleTol":0.765432})"));

    // The factor stays at 6 digits for whoever writes next.
    Document document;
    document.SetObject();
    // No converter takes part in this call. The factor is shared by all users of JsonUtilities, so
    // a conversion changes how numbers are written elsewhere too.
    JsonUtilities::AddMember(document, "x", 0.1234567, document.GetAllocator());
    EXPECT_EQ(JsonUtilities::Serialize(document), R"({"x":0.123457})");
}

TEST_F(GraphicConverterTest, HasConvertedObjectsUntilEmittedOrCleared)
{
    graphic.Vertex({.id = 9}, {1, 2, 3});
    Convert();
    EXPECT_TRUE(converter.HasConvertedObjects());
    // Called for its effect: a successful emission empties the converter, and the text itself is
    // not of interest here.
    Emitted();
    EXPECT_FALSE(converter.HasConvertedObjects());

    Convert();
    EXPECT_TRUE(converter.HasConvertedObjects());
    // Drops the converted container without writing it, so the next emission shows the version
    // alone.
    converter.Clear();
    EXPECT_FALSE(converter.HasConvertedObjects());
    EXPECT_EQ(Emitted(), kVersionOnly);
}

// The document is inserted as the stream's insertion operator would: at the stream's put
// position (over what follows it), with the stream ready for more, and padded to a field width
// that the caller set.
TEST_F(GraphicConverterTest, EmissionIsInsertedAtThePutPositionOfTheStream)
{
    struct Case {
        const char* name;
        // An output string stream that starts with a text has its put position at 0, so new output
        // overwrites that text unless the stream was opened for appending.
        std::string initial;
        std::ios_base::openmode mode;
        // Brings the stream into the state to be tested just before the emission, for example by
        // moving the put position or setting a field width.
        std::function<void(std::ostringstream&)> prepare;
        std::string expected; // after the document and a ";" inserted behind it
    };
    // The rows below rely on this length. With 32 characters to begin with, the document and the
    // semicolon cover 30 and leave "##". A field width of 34 leaves five places, hence the five
    // dots.
    const std::string document = kVersionOnly; // 29 characters
    const auto nothing = [](std::ostringstream&) {};
    const Case cases[] = {
        {"after earlier text", "", std::ios_base::out, [](std::ostringstream& out) { out << "graphic="; },
         "graphic=" + document + ";"},
        {"over the text after a position set with seekp", "0123456789", std::ios_base::out,
         [](std::ostringstream& out) { out.seekp(2); }, "01" + document + ";"},
        {"over the text a stream starts with", "INITIAL", std::ios_base::out, nothing, document + ";"},
        {"in front of the rest of a longer text", std::string(32, '#'), std::ios_base::out, nothing, document + ";##"},
        {"after the text of a stream that appends", "INITIAL", std::ios_base::app, nothing, "INITIAL" + document + ";"},
        {"padded to the field width", "", std::ios_base::out,
         [](std::ostringstream& out) { out << std::setw(34) << std::setfill('.'); }, "....." + document + ";"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        std::ostringstream out(test.initial, test.mode);
        test.prepare(out);
        converter.GetConvertedObjects(out);
        // Inserting a text uses up the field width. If it were still set, the semicolon that
        // follows would be padded as well.
        EXPECT_EQ(out.width(), 0);
        out << ";";
        EXPECT_EQ(out.str(), test.expected);
    }
}

// A stream that does not take the document leaves the converted containers in the converter for
// the next emission.
TEST_F(GraphicConverterTest, AFailedInsertionKeepsWhatWasConverted)
{
    graphic.Vertex({.id = 9}, {1, 2, 3});
    Convert();
    std::ostringstream failed;
    // With the failure bit set before the call, the stream accepts no output, and the converter
    // has to notice that the document was not taken.
    failed.setstate(std::ios_base::failbit);
    converter.GetConvertedObjects(failed);
    EXPECT_EQ(failed.str(), "");
    EXPECT_TRUE(converter.HasConvertedObjects());

    std::ostringstream atItsEnd;
    // The end-of-file bit alone is enough to refuse output, because a stream must be in a good
    // state for an insertion to start.
    atItsEnd.setstate(std::ios_base::eofbit);
    converter.GetConvertedObjects(atItsEnd);
    EXPECT_TRUE(converter.HasConvertedObjects());

    // A buffer of the caller's that throws, passed on by a stream that lets it through.
    struct ThrowingBuffer : std::streambuf {
        // Both ways into the buffer throw, one for single characters and one for blocks, so it
        // does not matter which of them the emission uses.
        int_type overflow(int_type) override { throw std::runtime_error("disk full"); }
        std::streamsize xsputn(const char*, std::streamsize) override { throw std::runtime_error("disk full"); }
    } throwingBuffer;
    std::ostringstream throwing;
    // The qualified name is needed because the string stream has an rdbuf of its own, without a
    // parameter, that hides the one in the base class which replaces the buffer.
    throwing.std::ios::rdbuf(&throwingBuffer);
    // With this mask the stream passes on the buffer's own exception. Without it, the insertion
    // would swallow the exception and just set the bad bit.
    throwing.exceptions(std::ios_base::badbit);
    EXPECT_EQ(ThrownBy([&] { converter.GetConvertedObjects(throwing); }), Thrown::AsRuntimeError("disk full"));
    EXPECT_TRUE(converter.HasConvertedObjects());

    // After three refused emissions the container is still there, complete and exactly once.
    EXPECT_EQ(Emitted(), OneContainer(BoxProperties("[1.0,2.0,3.0]", "[1.0,2.0,3.0]") +
                                      R"(,"vertices":[{"id":9,"p":[1.0,2.0,3.0]}])"));
}

TEST_F(GraphicConverterTest, NumbersThatAreNotFiniteAreWrittenAsNull)
{
    const double infinity = std::numeric_limits<double>::infinity();
    graphic.Vertex({.id = 9}, {std::nan(""), infinity, -infinity});
    // The box is null in both corners as well. A plain comparison with the starting values would
    // not give this: positive infinity is not below 9e20, yet the minimum is null there too.
    EXPECT_EQ(Converted(), OneContainer(R"("properties":{"min":[null,null,null],"max":[null,null,null],)"
                                        R"("chordHeightTol":0.05,"angleTol":0.25},)"
                                        R"("vertices":[{"id":9,"p":[null,null,null]}])"));
}

// A failed conversion drops its container, keeps the earlier ones and leaves nothing of its
// primitives for the next conversion.
TEST_F(GraphicConverterTest, AFailedConversionLeavesTheEarlierContainersAndNoStaleLists)
{
    graphic.Vertex({.id = 9}, {1, 2, 3});
    Convert();

    GraphicBuilder failing(entity.Get());
    // The mesh is valid without a selection info and stands before the vertex that fails. If the
    // converter kept its lists after the failure, this mesh would turn up in the next container.
    failing.Mesh({.id = 0}, {});
    failing.Vertex({.id = 10}, {0, 0, 0}).WithoutSelInfo();
    // The error comes from using the selection info that the vertex does not have. It arrives as a
    // plain text and not as a kernel error.
    EXPECT_EQ(ThrownBy([&] { Convert(); }), Thrown::AsText("Uninitialized UnknownPTR"));

    EntityBuilder next = owner.Entity(); // number 4
    GraphicBuilder(next.Get()).Vertex({.id = 11}, {4, 5, 6});
    converter.SetOwnerId(next.IdNumber());
    converter.Convert(*next.Get().GetGraphicInfo(), false, GrObjectModified);

    // Containers 3 and 4 and nothing between them: the failed conversion has left no half-written
    // container, and number 4 has no "meshes".
    EXPECT_EQ(Emitted(), R"({"containers":[{"id":3,"owner":2,"type":0,)" +
                             BoxProperties("[1.0,2.0,3.0]", "[1.0,2.0,3.0]") +
                             R"(,"vertices":[{"id":9,"p":[1.0,2.0,3.0]}]},{"id":4,"owner":2,"type":0,)" +
                             BoxProperties("[4.0,5.0,6.0]", "[4.0,5.0,6.0]") +
                             R"(,"vertices":[{"id":11,"p":[4.0,5.0,6.0]}]}],"properties":{"version":11}})");
}

// Every kind but meshes writes its selection id, so a primitive without selection info fails.
TEST(GraphicConverterKindsTest, EveryKindButMeshesNeedsASelectionInfo)
{
    // Each entry builds one primitive and then takes its selection info away. The entries cover
    // both edge forms, both line forms and the three ways to make an arc, since each of them may
    // be converted on a path of its own.
    const std::function<void(GraphicBuilder&)> kinds[] = {
        [](GraphicBuilder& g) {
            g.Edge({}, {{0, 0, 0}}).WithoutSelInfo();
        },
        [](GraphicBuilder& g) {
            g.SimpleEdge({}, {0, 0, 0}, 1, 2).WithoutSelInfo();
        },
        [](GraphicBuilder& g) {
            g.Line({}, {{0, 0, 0}}).WithoutSelInfo();
        },
        [](GraphicBuilder& g) {
            g.SimpleLine({}, {0, 0, 0}, {1, 0, 0}, 1, 2).WithoutSelInfo();
        },
        [](GraphicBuilder& g) {
            g.ArcThrough({}, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}).WithoutSelInfo();
        },
        [](GraphicBuilder& g) {
            g.Circle({}, {0, 0, 0}, {0, 0, 1}, 1).WithoutSelInfo();
        },
        [](GraphicBuilder& g) { g.SimpleArc({}, {}, 1, 1, false, 1, 2).WithoutSelInfo(); },
        [](GraphicBuilder& g) {
            g.Vertex({}, {0, 0, 0}).WithoutSelInfo();
        },
        [](GraphicBuilder& g) {
            g.NamedPoint({}, {0, 0, 0}, "P").WithoutSelInfo();
        },
        [](GraphicBuilder& g) {
            g.NamedAxis({}, {0, 0, 0}, {0, 0, 1}, "A").WithoutSelInfo();
        },
        [](GraphicBuilder& g) {
            g.Cone({}, {0, 0, 0}, {0, 0, 1}, 2, 1).WithoutSelInfo();
        },
        [](GraphicBuilder& g) {
            g.Text({}, "T", 3, {0, 0, 0}).WithoutSelInfo();
        },
        [](GraphicBuilder& g) {
            g.CoordSys({}, "K", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}).WithoutSelInfo();
        },
    };
    for (size_t kind = 0; kind < std::size(kinds); ++kind) {
        // The trace shows the index into the list above, so a failure with 5, for example,
        // concerns the circle.
        SCOPED_TRACE(kind);
        // A new fixture for each kind. In a shared graphic the first incomplete primitive would
        // make the later conversions fail too, and the other kinds would not really be tested.
        GraphicFixture fixture;
        kinds[kind](fixture.graphic);
        EXPECT_EQ(ThrownBy([&] { fixture.Convert(); }), Thrown::AsText("Uninitialized UnknownPTR"));
        EXPECT_FALSE(fixture.converter.HasConvertedObjects());
    }
}

// The arrays follow in the document's order whatever the order of the primitives in the graphic.
TEST_F(GraphicConverterTest, ArraysFollowTheDocumentsOrder)
{
    // The primitives are added from last to first, and each id is the position its array has in
    // the document: 0 for meshes up to 9 for coordinate systems. In the expected text the ids
    // therefore simply count upwards.
    graphic.CoordSys({.id = 9}, "K", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1});
    graphic.Text({.id = 8}, "T", 2, {0, 0, 0});
    graphic.Cone({.id = 7}, {0, 0, 0}, {0, 0, 1}, 2, 1);
    // A full circle has no end points of its own, so its id, 6, is written for both. Its angle is
    // expected with ten decimals, unlike the six used for other numbers, and an x axis is supplied
    // although the call gives none.
    graphic.Circle({.id = 6}, {0, 0, 0}, {0, 0, 1}, 1);
    graphic.NamedAxis({.id = 5}, {0, 0, 0}, {0, 0, 1}, "A");
    graphic.NamedPoint({.id = 4}, {0, 0, 0}, "P");
    graphic.Vertex({.id = 3}, {0, 0, 0});
    graphic.SimpleLine({.id = 2}, {0, 0, 0}, {0, 0, 0}, 0, 0);
    // An edge without points is still written, with an empty list of points but with both of its
    // point ids.
    graphic.SimpleEdge({.id = 1}, {}, 0, 0);
    graphic.Mesh({.id = 0}, {});
    EXPECT_EQ(Converted(),
              OneContainer(BoxProperties("[0.0,0.0,0.0]", "[0.0,0.0,0.0]") +
                           R"(,"meshes":[{"id":0,"vertices":[],"indices":[],"loops":[],)"
                           R"("properties":{"operationId":0,"surface":{"type":"any"}}}],)"
                           R"("edges":[{"id":1,"points":[],"pointIds":[0,0]}],)"
                           R"("lines":[{"id":2,"points":[0.0,0.0,0.0,0.0,0.0,0.0],"pointIds":[0,0]}],)"
                           R"("vertices":[{"id":3,"p":[0.0,0.0,0.0]}],)"
                           R"("namedPoints":[{"id":4,"origin":[0.0,0.0,0.0],"label":"P"}],)"
                           R"("namedAxes":[{"id":5,"origin":[0.0,0.0,0.0],"axis":[0.0,0.0,1.0],"label":"A"}],)"
                           R"("arcs":[{"id":6,"center":[0.0,0.0,0.0],"zAxis":[0.0,0.0,1.0],"xAxis":[0.0,1.0,0.0],)"
                           R"("angle":6.2831853072,"radius":1.0,"isCircle":true,"pointIds":[6,6]}],)"
                           R"("cones":[{"id":7,"origin":[0.0,0.0,0.0],"axis":[0.0,0.0,1.0],"diameterBottom":2.0,)"
                           R"("diameterTop":1.0}],)"
                           R"("labels":[{"id":8,"label":"T","origin":[0.0,0.0,0.0],"fontSize":2.0}],)"
                           R"("coordinateSystems":[{"id":9,"label":"K","origin":[0.0,0.0,0.0],)"
                           R"("xAxis":[1.0,0.0,0.0],"yAxis":[0.0,1.0,0.0],"zAxis":[0.0,0.0,1.0]}])"));
}

} // namespace
} // namespace Tarvel

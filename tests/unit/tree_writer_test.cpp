// The tree writer: the nested tree JSON as the filter file admits it, and create mode, which
// records every class and member and writes the filter file.
#include <gtest/gtest.h>

#include <limits>

#include "drawing_builder.h"
#include "structure/tree_writer.h"
#include "tests/unit/structure_test_support.h"
#include "tests/unit/thrown.h"
#include "json/json_utilities.h"

namespace Tarvel {

using namespace TarvelApp;
namespace {

using namespace Build;

// Runs RapidJsonTreeWriter over small drawings and compares the whole JSON text, or the error,
// with what is expected. Tree stores a filter in the scratch directory and exports through Write
// with create mode off; create mode tests call Write directly and read the resulting filter file
// back through CompactConfig. Write does not touch the filter file beforehand, so a test that
// calls it without create mode stores one first. Googletest makes a new fixture for each test, but
// the round factor is set through a static call and is therefore put back in SetUp.
class TreeWriterTest : public ::testing::Test {
protected:
    // Without this, the factor of 1 that the coordinate test sets would carry over into tests that
    // run after it in the same process.
    void SetUp() override { JsonUtilities::SetRoundFactor(0); }

    // The tree text, its wide characters taken back to bytes.
    std::string Tree(const std::string& filter, const UnknownPTR<TRId>& root, bool pretty = false)
    {
        // The file is replaced on each call, so one test can try many filters on the same drawing.
        WriteWholeFile(config_, filter);
        return Write(root, pretty, false);
    }

    std::string Write(const UnknownPTR<TRId>& root, bool pretty, bool create)
    {
        // The stream is shared by all calls in a test; emptying it keeps an earlier export out of
        // the result and lets a test see that a failed export wrote nothing.
        out_.str(L"");
        // A new writer for each call, so nothing held by an earlier writer object can influence
        // this export.
        RapidJsonTreeWriter writer(&out_, config_, pretty);
        writer.Write(root, create);
        return BytesOf(out_.str());
    }

    // The filter file as one compact line.
    std::string CompactConfig() const
    {
        // Parsing and serializing again drops the file's line breaks and indentation but keeps the
        // order of its keys, which the create mode tests depend on.
        Document written;
        written.Parse(ReadWholeFile(config_).c_str());
        return JsonUtilities::Serialize(written);
    }

    DrawingBuilder drawing_;
    ScratchDirectory directory_;
    // Must stay below directory_: members are initialized in the order of their declaration, and
    // this path is made from the directory.
    const std::string config_ = directory_.File("filterconfig.json");
    std::wostringstream out_;
};

// Two levels below the root: a part with members of several kinds, holding a geometry set that
// owns a solid.
struct PartFixture {
    // The order of these three fields is also the order of creation: the geometry set is made from
    // the part and the solid from the geometry set. In a new drawing, whose root has id 1, they
    // get the ids 2, 3 and 4.
    ObjectBuilder part;
    ObjectBuilder geometry;
    int32_t solid;

    explicit PartFixture(DrawingBuilder& drawing)
        : part(drawing.Object("TR_Part", "Platte")), geometry(part.Child("TR_GeometrySet", "Geo")),
          solid(geometry.Entity().IdNumber())
    {
        part.Member(Number("mass", 2.5), {.expression = "rho * v"})
            .Member(Text("material", "S235"))
            .Member(Point("centre", 0.1, 0, -1))
            .Flags(4)
            .CoordSystem(TRPoint3d(1, 2, 3), TRVector3d(0, 1, 0), TRVector3d(-1, 0, 0));
    }
};

// Keys with a dollar sign admit properties of the object itself, the others admit members by name;
// both give the key used in the output. "material" is not listed and must be missing from the
// text. "mass" asks for its expression as well, "centre" gets only value and type.
constexpr char kPartFilter[] = R"({
    "TR_DrawingRoot": {"$name": "name"},
    "TR_Part": {"$name": "name", "$class": "class", "$id": "id", "$flags": "flags", "$coordinateSystem": "cs",
                "$geometryIdList": "geo", "mass": {"name": "Masse", "dataType": "undefined", "doWrite": ["expression"]},
                "centre": {"name": "Mitte"}},
    "TR_GeometrySet": {"$id": "id", "$geometryIdList": "g"}
})";

TEST_F(TreeWriterTest, WritesTheAdmittedObjectsUnderTheirOutputKeys)
{
    const PartFixture fixture(drawing_);
    // Only the root carries "fullName". The part admits its geometry ids as "geo" but owns no
    // solid directly, so that key is absent, while the geometry set lists solid 4 under "g". The
    // fixture passes no third axis; it comes out as 0, 0, 1.
    EXPECT_EQ(Tree(kPartFilter, drawing_.Root().Id()),
              R"({"fullName":"Drawing","name":"Drawing","children":[{"name":"Platte","class":"TR_Part","id":2,)"
              R"("flags":4,"cs":[[1.0,2.0,3.0],[0.0,1.0,0.0],[-1.0,0.0,0.0],[0.0,0.0,1.0]],)"
              R"("members":{"Masse":{"value":2.5,"type":"real","expression":"rho * v"},)"
              R"("Mitte":{"value":{"x":0.1,"y":0.0,"z":-1.0},"type":"point"}},)"
              R"("children":[{"id":3,"g":[4]}]}]})"
              "\n");
}

TEST_F(TreeWriterTest, PrettyTextIsIndentedByFourSpacesAndEndsWithOneLineBreak)
{
    const PartFixture fixture(drawing_);
    // The export starts at the part here, not at the drawing's root. An empty record still admits
    // its class, so the geometry set appears as an empty object.
    EXPECT_EQ(
        Tree(R"({"TR_Part": {"$id": "id", "material": {"name": "m"}}, "TR_GeometrySet": {}})", fixture.part.Id(), true),
        R"({
    "fullName": "Platte",
    "id": 2,
    "members": {
        "m": {
            "value": "S235",
            "type": "string"
        }
    },
    "children": [
        {}
    ]
}
)");
}

TEST_F(TreeWriterTest, WhatTheFilterDoesNotAdmitIsLeftOut)
{
    ObjectBuilder assembly = drawing_.Object("TR_Assembly", "Gestell");
    ObjectBuilder part = assembly.Child("TR_Part", "Säule");
    // Child returns the builder of the new child, so this chain goes down two levels. The lowest
    // object has an admitted class in some cases, yet stays out because its parent's class has no
    // record.
    part.Member(Number("length", 1)).Child("TR_Unknown", "hidden").Child("TR_Part", "below hidden");
    assembly.Member(Number("unlisted", 1));
    struct Case {
        const char* what;
        std::string filter;
        UnknownPTR<TRId> root;
        std::string tree;
    } cases[] = {
        {"a root without record", R"({"TR_Part": {}})", drawing_.Root().Id(), R"({"fullName":"Drawing"})"},
        {"a deeper root keeps its full name", "{}", part.Id(), R"({"fullName":"Gestell.Säule"})"},
        {"not JSON", "{", drawing_.Root().Id(), R"({"fullName":"Drawing"})"},
        {"empty records", R"({"TR_Assembly": {}, "TR_Part": {}})", assembly.Id(),
         R"({"fullName":"Gestell","children":[{"children":[]}]})"},
        {"children without records, members without records", R"({"TR_DrawingRoot": {"$id": "id"}})",
         drawing_.Root().Id(), R"({"fullName":"Drawing","id":1,"children":[]})"},
        {"repeated output keys", R"({"TR_Assembly": {"$name": "n", "$class": "n", "unlisted": {"name": "n"}}})",
         assembly.Id(),
         R"({"fullName":"Gestell","n":"Gestell","n":"TR_Assembly","members":{"n":{"value":1.0,"type":"real"}},"children":[]})"},
        {"no geometry ids without CAD objects", R"({"TR_Assembly": {"$geometryIdList": "g"}})", assembly.Id(),
         R"({"fullName":"Gestell","children":[]})"},
    };
    // A filter that is not JSON acts like an empty one, leaving just "fullName". An object with a
    // record and child objects gets "children" even when none of them is admitted, hence the empty
    // arrays. Output keys are not made unique: "n" is written twice when the filter gives it
    // twice.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Tree(c.filter, c.root), c.tree + "\n");
    }
}

TEST_F(TreeWriterTest, ChildIdsThatNameNoObjectAreSkipped)
{
    ObjectBuilder assembly = drawing_.Object("TR_Assembly", "Gestell");
    // The dangling id 999 stands before the real child and the entity's id after it, so skipping
    // one must not end the walk over the members.
    assembly.Member(Id("before", 1)).Member(AllMemb(new ObjectMem(IdOf(999), "gone"))).Child("TR_Part", "Säule");
    const int32_t entity = assembly.Entity().IdNumber();
    assembly.Member(AllMemb(new ObjectMem(IdOf(entity), "an entity is no object")));
    EXPECT_EQ(Tree(R"({"TR_Assembly": {}, "TR_Part": {"$name": "name"}})", assembly.Id()),
              R"({"fullName":"Gestell","children":[{"name":"Säule"}]})"
              "\n");
}

TEST_F(TreeWriterTest, CoordinatesAreUnroundedAndNotFiniteOnesAreNull)
{
    // Set after SetUp so that a writer that rounded coordinates would shorten 0.123456789 and
    // fail.
    JsonUtilities::SetRoundFactor(1);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    ObjectBuilder part =
        drawing_.Object("TR_Part", "P")
            .CoordSystem(TRPoint3d(0.123456789, nan, 1e300), TRVector3d(std::numeric_limits<double>::infinity(), 0, 0));
    // JSON has no number for NaN or infinity. Only the coordinate concerned becomes null, so each
    // row keeps its three entries.
    EXPECT_EQ(Tree(R"({"TR_Part": {"$coordinateSystem": "cs"}})", part.Id()),
              R"({"fullName":"P","cs":[[0.123456789,null,1e300],[null,0.0,0.0],[0.0,1.0,0.0],[0.0,0.0,1.0]]})"
              "\n");
}

TEST_F(TreeWriterTest, CreateModeRecordsEveryClassAndMemberAndWritesTheFilterFile)
{
    // Create mode must neither filter by an existing file nor merge with it: TR_Part is exported
    // in full although this file does not list it, and "Old" is gone afterwards.
    WriteWholeFile(config_, R"({"Old": {}})");
    ObjectBuilder first = drawing_.Object("TR_Part", "A");
    first.Member(Number("length", 2)).Member(Text("material", "S235"));
    ObjectBuilder second = first.Child("TR_Part", "B");
    second.Member(Number("width", 1)).Member(Number("length", 3), {.expression = "2 + 1", .visible = 0});
    second.Entity();

    // Everything appears under its own name, with "visible" and "expression" on each member. Keys
    // without content still drop out: A has no geometry ids because the entity belongs to B, and B
    // has no children.
    EXPECT_EQ(Write(first.Id(), false, true),
              R"({"fullName":"A","name":"A","class":"TR_Part","id":2,"flags":0,)"
              R"("coordinateSystem":[[0.0,0.0,0.0],[1.0,0.0,0.0],[0.0,1.0,0.0],[0.0,0.0,1.0]],)"
              R"("members":{"length":{"value":2.0,"type":"real","visible":1,"expression":""},)"
              R"("material":{"value":"S235","type":"string","visible":1,"expression":""}},)"
              R"("children":[{"name":"B","class":"TR_Part","id":3,"flags":0,)"
              R"("coordinateSystem":[[0.0,0.0,0.0],[1.0,0.0,0.0],[0.0,1.0,0.0],[0.0,0.0,1.0]],"geometryIdList":[4],)"
              R"("members":{"width":{"value":1.0,"type":"real","visible":1,"expression":""},)"
              R"("length":{"value":3.0,"type":"real","visible":0,"expression":"2 + 1"}}}]})"
              "\n");
    const std::string defaults = R"("visible","expression"]})";
    // One record serves both parts. "length" occurs in A and in B but is recorded once, where it
    // was first met, so "width" from B comes last. "$geometryIdList" is recorded even though A has
    // no geometry of its own.
    EXPECT_EQ(CompactConfig(), R"({"TR_Part":{"$name":"name","$class":"class","$id":"id","$flags":"flags",)"
                               R"("$coordinateSystem":"coordinateSystem","$geometryIdList":"geometryIdList",)"
                               R"("length":{"name":"length","dataType":"undefined","doWrite":[)" +
                                   defaults + R"(,"material":{"name":"material","dataType":"undefined","doWrite":[)" +
                                   defaults + R"(,"width":{"name":"width","dataType":"undefined","doWrite":[)" +
                                   defaults + "}}");
}

// The walk meets a child's subtree where its child-object member stands: a child that comes first
// gets its members recorded before the members of its parent that follow it, while the text still
// writes "members" before "children".
TEST_F(TreeWriterTest, CreateModeRecordsAChildsMembersWhereItsMemberStands)
{
    ObjectBuilder a = drawing_.Object("TR_Part", "A");
    // The child has to be added before A gets its own member; the order of these calls is the
    // order of A's members and so what is tested.
    ObjectBuilder b = a.Child("TR_Part", "B");
    b.Member(Number("width", 1));
    a.Member(Number("length", 2));

    const std::string text = Write(a.Id(), false, true);
    EXPECT_NE(text.find(R"("members":{"length":)"), std::string::npos) << text;
    EXPECT_LT(text.find(R"("members":{"length":)"), text.find(R"("children":[{"name":"B")")) << text;
    const std::string defaults = R"("dataType":"undefined","doWrite":["visible","expression"]})";
    // "width" of B precedes "length" of A here, the reverse of the order in the text.
    EXPECT_EQ(CompactConfig(), R"({"TR_Part":{"$name":"name","$class":"class","$id":"id","$flags":"flags",)"
                               R"("$coordinateSystem":"coordinateSystem","$geometryIdList":"geometryIdList",)"
                               R"("width":{"name":"width",)" +
                                   defaults + R"(,"length":{"name":"length",)" + defaults + "}}");
}

TEST_F(TreeWriterTest, AnObjectThatIsItsOwnAncestorEndsTheExportWithAnError)
{
    ObjectBuilder a = drawing_.Object("TR_Part", "A");
    ObjectBuilder b = a.Child("TR_Part", "B");
    // Closes the loop A, B, A; the object below is the shortest loop, its own child.
    b.Member(AllMemb(new ObjectMem(a.Id(), "back to A")));
    ObjectBuilder self = drawing_.Object("TR_Part", "Self");
    self.Member(AllMemb(new ObjectMem(self.Id(), "itself")));
    const Thrown loopAtA =
        Thrown::AsRuntimeError("The object structure is not a tree: object " + std::to_string(a.IdNumber()) +
                               " is its own ancestor through its child-object members.");
    WriteWholeFile(config_, R"({"TR_Part": {}})");
    EXPECT_EQ(ThrownBy([&] { Write(a.Id(), false, false); }), loopAtA);
    // The same loop entered at B is reported with B's id: the error names the object that the walk
    // meets for the second time, not a fixed member of the loop.
    EXPECT_EQ(ThrownBy([&] { Write(b.Id(), false, false); }),
              Thrown::AsRuntimeError("The object structure is not a tree: object " + std::to_string(b.IdNumber()) +
                                     " is its own ancestor through its child-object members."));
    EXPECT_EQ(ThrownBy([&] { Write(self.Id(), true, false); }).kind, "std::runtime_error");
    // The last export failed, and no part of its text may have reached the stream, not even the
    // opening of the root.
    EXPECT_TRUE(out_.str().empty());

    // The file stored above would make the check below meaningless, so it is removed before the
    // create mode run.
    std::filesystem::remove(config_);
    EXPECT_EQ(ThrownBy([&] { Write(a.Id(), false, true); }), loopAtA);
    EXPECT_FALSE(std::filesystem::exists(config_)) << "no filter file from a failed walk";
}

// Of two faults among the children, the export ends with the one that comes first in member
// order: a child after a faulty one is not looked at before the faulty one has been written.
TEST_F(TreeWriterTest, TheFirstFaultyChildInMemberOrderEndsTheExport)
{
    ObjectBuilder a = drawing_.Object("TR_Part", "A");
    a.Child("TR_Part", "B").Member(AllMemb(new ObjectMem(a.Id(), "back to A")));
    // A second fault, placed after B. If the writer resolved all children before writing the
    // first, this empty id would raise its error before the loop through B was found.
    a.Member(AllMemb(new ObjectMem(UnknownPTR<TRId>(), "no id")));
    WriteWholeFile(config_, R"({"TR_Part": {}})");
    EXPECT_EQ(ThrownBy([&] { Write(a.Id(), false, false); }),
              Thrown::AsRuntimeError("The object structure is not a tree: object " + std::to_string(a.IdNumber()) +
                                     " is its own ancestor through its child-object members."));
    ObjectBuilder c = drawing_.Object("TR_Part", "C");
    // Now the empty id comes first and a sound child follows, so its own error must end the
    // export. That error is a thrown std::string, not a std::runtime_error as for the loop.
    c.Member(AllMemb(new ObjectMem(UnknownPTR<TRId>(), "no id")));
    c.Child("TR_Part", "D");
    EXPECT_EQ(ThrownBy([&] { Write(c.Id(), false, false); }), Thrown::AsText("Uninitialized UnknownPTR"));
}

TEST_F(TreeWriterTest, ARootThatNamesNoObjectIsAnError)
{
    WriteWholeFile(config_, "{}");
    EXPECT_EQ(ThrownBy([&] { Write(UnknownPTR<TRId>(), false, false); }), Thrown::AsText("Uninitialized UnknownPTR"));
    // An id that is set but unknown to the drawing gives a different error from an empty one, a
    // std::runtime_error that names the id, and create mode does not change that.
    EXPECT_EQ(ThrownBy([&] { Write(IdOf(77), false, true); }),
              Thrown::AsRuntimeError("The root id 77 names no object of the drawing: there is nothing to export."));
    EXPECT_TRUE(out_.str().empty());
}

TEST_F(TreeWriterTest, AFilterFileThatCannotBeWrittenInCreateModeIsAnErrorNamingIt)
{
    // The directory "missing" is never created, so opening the file fails with the system's "No
    // such file or directory", which ends the expected message.
    const std::string unwritable = directory_.File("missing/filterconfig.json");
    // The writer is made directly because the fixture's Write always uses config_. It stands
    // outside ThrownBy, so the expected error has to come from Write and not from the constructor.
    RapidJsonTreeWriter writer(&out_, unwritable, false);
    EXPECT_EQ(
        ThrownBy([&] { writer.Write(drawing_.Root().Id(), true); }),
        Thrown::AsRuntimeError("The filter file \"" + unwritable + "\" cannot be written: No such file or directory."));
}

} // namespace
} // namespace Tarvel

// The hashmap writer: the flat, id-keyed JSON of the structure, in post-order, with the parent
// and children of every entry, global coordinate systems, the wildcard record and the hooks of
// a writer extension.
#include <gtest/gtest.h>

#include <cmath>
#include <streambuf>
#include <vector>

#include "drawing_builder.h"
#include "host/services.h"
#include "structure/base_modeling_writer_extension.h"
#include "structure/hashmap_writer.h"
#include "tests/unit/structure_test_support.h"
#include "tests/unit/thrown.h"
#include "json/json_utilities.h"

namespace Tarvel {

using namespace TarvelApp;
namespace {

using namespace Build;

// Records what the writer hands it and adds one key to each entry and to the document.
class RecordingExtension : public WriterExtensionInterface {
public:
    // Only references are kept, so the log and the flag have to outlive the writer that takes over
    // the extension.
    explicit RecordingExtension(std::string& log, bool& destroyed) : log_(log), destroyed_(destroyed) {}
    ~RecordingExtension() override { destroyed_ = true; }

    void ExtendObject(TRObject* object, Value& entry, Allocator& allocator, bool isRoot) override
    {
        log_ += object->GetName() + (isRoot ? "(root) " : " ");
        // The count is taken before "seen" itself is added. A 0 in the output therefore means that
        // the hook runs on an empty entry, ahead of the record's own keys.
        JsonUtilities::AddMember(entry, "seen", static_cast<int>(entry.MemberCount()), allocator);
    }
    void ExtendDocument(Document& document) override
    {
        log_ += "document ";
        JsonUtilities::AddMember(document, "extended", std::string("yes"), document.GetAllocator());
    }

private:
    std::string& log_;
    bool& destroyed_;
};

class HashmapWriterTest : public ::testing::Test {
protected:
    // The round factor is shared by the whole process, and one test below sets it to 1; resetting
    // it here keeps the tests independent of their order.
    void SetUp() override { JsonUtilities::SetRoundFactor(0); }

    // Each call rewrites the filter file, so one test can try several filters. The writer is gone
    // when the text is returned, and the extension moved into it has gone with it.
    std::string Hashmap(const std::string& filter, const UnknownPTR<TRId>& root, bool pretty = false,
                        std::unique_ptr<WriterExtensionInterface> extension = nullptr)
    {
        WriteWholeFile(config_, filter);
        std::ostringstream out;
        RapidJsonHashmapWriter writer(&out, config_, pretty, std::move(extension));
        writer.Write(root);
        return out.str();
    }

    DrawingBuilder drawing_;
    ScratchDirectory directory_;
    // Has to stay below `directory_`: members are initialized in the order of their declaration,
    // and this path is made from the directory.
    const std::string config_ = directory_.File("filterconfig.json");
};

TEST_F(HashmapWriterTest, ARootWithoutRecordGivesAnEmptyTree)
{
    const std::string filter = R"({"TR_Part": {}})";
    EXPECT_EQ(Hashmap(filter, drawing_.Root().Id()), R"({"tree":{}})");
    // The extension's keys are written even though the tree stays empty, with 0 standing for each
    // object that was not found.
    EXPECT_EQ(Hashmap(filter, drawing_.Root().Id(), false, std::make_unique<BaseModelingWriterExtension>()),
              R"({"root":0,"currentProduct":0,"currentInstance":0,"testRoot":0,"tree":{}})");
    // A file that can be read but not parsed acts like a filter without records; only a file that
    // cannot be opened is an error, as the last test shows.
    EXPECT_EQ(Hashmap("not JSON", drawing_.Root().Id()), R"({"tree":{}})");
    EXPECT_EQ(Hashmap(filter, drawing_.Root().Id(), true), "{\n    \"tree\": {}\n}");
    EXPECT_EQ(Hashmap(filter, drawing_.Root().Id(), true, std::make_unique<BaseModelingWriterExtension>()),
              "{\n    \"root\": 0,\n    \"currentProduct\": 0,\n    \"currentInstance\": 0,\n"
              "    \"testRoot\": 0,\n    \"tree\": {}\n}");
}

TEST_F(HashmapWriterTest, EntriesStandInPostOrderAndNameParentAndChildrenByNumber)
{
    // Numbers follow creation, after the drawing root's 1: R is 2, A 3, D 4 and B 5. Post-order
    // then gives 4, 3, 5, 2. R has the drawing root above it, yet its "parent" is null because the
    // export starts there.
    ObjectBuilder r = drawing_.Object("TR_Assembly", "R");
    ObjectBuilder a = r.Child("TR_Assembly", "A");
    a.Child("TR_Part", "D").Member(Number("length", 2)).Member(Text("material", "S235"));
    r.Child("TR_Part", "B");
    // Neither this member nor D's "material" has a key in its type's record, so both are missing
    // from the expected text.
    a.Member(Number("unlisted", 1));
    EXPECT_EQ(
        Hashmap(R"({"TR_Assembly": {"$name": "name"}, "TR_Part": {"$id": "id", "length": {"name": "Länge"}}})", r.Id()),
        R"({"tree":{"4":{"id":4,"parent":3,"members":{"Länge":{"value":2.0,"type":"real"}}},)"
        R"("3":{"name":"A","parent":2,"children":[4]},"5":{"id":5,"parent":2},)"
        R"("2":{"name":"R","parent":null,"children":[3,5]}}})");
}

TEST_F(HashmapWriterTest, PrettyTextIsIndentedByFourSpacesWithoutALineBreakAtTheEnd)
{
    drawing_.Object("TR_Part", "P").Flags(3);
    EXPECT_EQ(Hashmap(R"({"TR_DrawingRoot": {}, "TR_Part": {"$flags": "f"}})", drawing_.Root().Id(), true),
              R"({
    "tree": {
        "2": {
            "f": 3,
            "parent": 1
        },
        "1": {
            "parent": null,
            "children": [
                2
            ]
        }
    }
})");
}

TEST_F(HashmapWriterTest, ChildrenWithoutEntryKeepTheirNumberInChildren)
{
    ObjectBuilder assembly = drawing_.Object("TR_Assembly", "Gestell");
    // Object 3 has no record, so the walk stops there: its child 4 gets no entry although TR_Part
    // has a record. Number 999 names no object at all. Both 3 and 999 are still listed in
    // "children", in member order.
    assembly.Child("TR_Unknown", "hidden").Child("TR_Part", "below hidden");
    assembly.Member(AllMemb(new ObjectMem(IdOf(999), "gone")));
    assembly.Child("TR_Part", "shown");
    EXPECT_EQ(Hashmap(R"({"TR_Assembly": {}, "TR_Part": {"$name": "name"}})", assembly.Id()),
              R"({"tree":{"5":{"name":"shown","parent":2},"2":{"parent":null,"children":[3,999,5]}}})");
}

TEST_F(HashmapWriterTest, TheWildcardRecordWritesEveryMemberUnderItsOwnName)
{
    ObjectBuilder part = drawing_.Object("TR_Part", "P");
    part.Member(Number("length", 1), {.expression = "a"}).Member(Text("material", "S235")).Child("TR_Part", "child");
    part.Member(Number("flag", 0));
    // "*" wins over the record for "length", so neither "L" nor "real" appears. Its "boolean"
    // turns the numbers 1 and 0 into true and false, while the text stays a string. The child
    // object is listed under "children" and not among the members.
    EXPECT_EQ(Hashmap(R"({"TR_Part": {"length": {"name": "L", "dataType": "real"},
                                      "*": {"name": "ignored", "dataType": "boolean", "doWrite": ["expression"]}}})",
                      part.Id()),
              R"({"tree":{"3":{"parent":2},"2":{"parent":null,"members":{)"
              R"("length":{"value":true,"type":"boolean","expression":"a"},)"
              R"("material":{"value":"S235","type":"string","expression":""},)"
              R"("flag":{"value":false,"type":"boolean","expression":""}},"children":[3]}}})");
}

TEST_F(HashmapWriterTest, EntriesAreKeyedByTheDecimalIdNumber)
{
    auto* negative = new TRObject("TR_Part", "negative");
    Grundklasse::GetZeichnung()->GetDatabase()->AddObjectWithId(negative, -5);
    // Child() is bypassed to get a negative number, so both directions of the link are set by
    // hand: the parent id here and the child-object member below.
    negative->SetParentId(drawing_.Root().Id());
    drawing_.Root().Member(AllMemb(new ObjectMem(negative->GetId()->GetCopy(), "negative")));
    EXPECT_EQ(Hashmap(R"({"TR_DrawingRoot": {}, "TR_Part": {"$id": "id"}})", drawing_.Root().Id()),
              R"({"tree":{"-5":{"id":-5,"parent":1},"1":{"parent":null,"children":[-5]}}})");
}

TEST_F(HashmapWriterTest, CoordinateSystemsAreGlobalAndUnrounded)
{
    // A factor other than 0 is set on purpose, so that the z value 0.25 in the expected text shows
    // that coordinate systems are left out of the rounding.
    JsonUtilities::SetRoundFactor(1);
    // A quarter turn about z at (10, 0, 0), then below it a system moved by (1, 0, 0.25).
    ObjectBuilder outer = drawing_.Object("TR_Assembly", "outer")
                              .CoordSystem(TRPoint3d(10, 0, 0), TRVector3d(0, 1, 0), TRVector3d(-1, 0, 0));
    // The outer x axis is (0, 1, 0), so the inner origin becomes (10, 0, 0) + 1 * (0, 1, 0) + 0.25
    // * (0, 0, 1) = (10, 1, 0.25).
    ObjectBuilder inner = outer.Child("TR_Part", "inner").CoordSystem(TRPoint3d(1, 0, 0.25));
    EXPECT_EQ(
        Hashmap(R"({"TR_Assembly": {"$coordinateSystem": "cs"}, "TR_Part": {"$coordinateSystem": "cs"}})", outer.Id()),
        R"({"tree":{"3":{"cs":[[10.0,1.0,0.25],[0.0,1.0,0.0],[-1.0,0.0,0.0],[0.0,0.0,1.0]],"parent":2},)"
        R"("2":{"cs":[[10.0,0.0,0.0],[0.0,1.0,0.0],[-1.0,0.0,0.0],[0.0,0.0,1.0]],"parent":null,"children":[3]}}})");
    // The objects' own systems stay as they were.
    EXPECT_EQ(inner.Get().GetCoordSystem()->GetOrigin()->GetX(), 1.0);
    // Had the writer stored its global result in the object, the origin's x would now be 10 and
    // the axis's x would be 0.
    EXPECT_EQ(inner.Get().GetCoordSystem()->GetXAxis()->GetX(), 1.0);
}

TEST_F(HashmapWriterTest, ARecordWithoutKeysGivesAnEntryWithItsParentOnly)
{
    // The CAD entity gets number 2. It is no child object, so no "children" key appears; it shows
    // up only through "$geometryIdList". A "$name" whose value is 0 and not a string adds no key.
    drawing_.Root().Entity();
    EXPECT_EQ(Hashmap(R"({"TR_DrawingRoot": {"$name": 0}})", drawing_.Root().Id()),
              R"({"tree":{"1":{"parent":null}}})");
    EXPECT_EQ(Hashmap(R"({"TR_DrawingRoot": {"$geometryIdList": "g"}})", drawing_.Root().Id()),
              R"({"tree":{"1":{"g":[2],"parent":null}}})");
}

TEST_F(HashmapWriterTest, TheExtensionExtendsEveryWrittenEntryAndTheDocument)
{
    ObjectBuilder a = drawing_.Object("TR_Part", "A");
    // This object becomes number 3. Without a record it gets no entry and no hook call, so its
    // name must not turn up in the log, though A still lists its number.
    a.Child("TR_Unknown", "skipped");
    a.Child("TR_Part", "B");
    std::string log;
    bool destroyed = false;
    EXPECT_EQ(Hashmap(R"({"TR_Part": {"$name": "name"}})", a.Id(), false,
                      std::make_unique<RecordingExtension>(log, destroyed)),
              R"({"extended":"yes","tree":{"4":{"seen":0,"name":"B","parent":2},)"
              R"("2":{"seen":0,"name":"A","parent":null,"children":[3,4]}}})");
    // The document's keys stand first in the text, which is written as the walk goes: the
    // extension gives them once it has seen the root, before the objects below it.
    EXPECT_EQ(log, "A(root) document B ");
    EXPECT_TRUE(destroyed) << "the writer owns its extension";
}

// A stream buffer that keeps the size of every piece written to it, and the text.
class PieceRecorder : public std::streambuf {
public:
    std::vector<std::size_t> pieces;
    std::string text;

protected:
    // Only block writes are recorded. `overflow` keeps its default, which fails, so a character
    // put singly would be missing from `text` and the comparison with the whole would show it.
    std::streamsize xsputn(const char* s, std::streamsize n) override
    {
        pieces.push_back(static_cast<std::size_t>(n));
        text.append(s, static_cast<std::size_t>(n));
        return n;
    }
};

// The text goes to the stream as the walk produces it, in pieces of at most one fixed size, never
// as one whole.
TEST_F(HashmapWriterTest, ALargeExportReachesTheStreamInPiecesOfFixedSize)
{
    ObjectBuilder a = drawing_.Object("TR_Part", "A");
    // Each pretty entry takes more than 100 bytes, so 3000 of them exceed 300,000 bytes and need
    // at least five pieces of 65536.
    for (int i = 0; i < 3000; ++i) {
        a.Child("TR_Part", "child " + std::to_string(i)).Member(Text("material", "S235JR"));
    }
    const std::string filter = R"({"TR_Part": {"$name": "name", "material": {"name": "material"}}})";
    const std::string whole = Hashmap(filter, a.Id(), true);
    PieceRecorder recorder;
    std::ostream out(&recorder);
    // The filter file written by Hashmap is still in place and serves this second run, so the two
    // texts differ only in the stream they went to.
    RapidJsonHashmapWriter(&out, config_, true, nullptr).Write(a.Id());
    EXPECT_EQ(recorder.text, whole);
    // An assertion that ends the test: with one or two pieces the size check below would say
    // little about a long export.
    ASSERT_GT(recorder.pieces.size(), 2u);
    for (const std::size_t piece : recorder.pieces) {
        EXPECT_LE(piece, 65536u);
    }
}

TEST_F(HashmapWriterTest, AnObjectThatIsItsOwnAncestorEndsTheExportWithAnError)
{
    ObjectBuilder a = drawing_.Object("TR_Part", "A");
    // Closes the ring A, B, A. The walk has to notice it from the chain of ancestors, since every
    // id in it names a real object.
    a.Child("TR_Part", "B").Member(AllMemb(new ObjectMem(a.Id(), "back to A")));
    WriteWholeFile(config_, R"({"TR_Part": {}})");
    std::ostringstream out;
    RapidJsonHashmapWriter writer(&out, config_, false, std::make_unique<BaseModelingWriterExtension>());
    EXPECT_EQ(ThrownBy([&] { writer.Write(a.Id()); }),
              Thrown::AsRuntimeError("The object structure is not a tree: object " + std::to_string(a.IdNumber()) +
                                     " is its own ancestor through its child-object members."));
    // The walk fails here before a first piece has gone out. A longer export passes on its text
    // during the walk, so this doesn't show that a failed one leaves the stream empty.
    EXPECT_TRUE(out.str().empty());
}

// Of two faults among the children, the export ends with the one that comes first in member
// order: a child after a faulty one is not looked at before the faulty one has been written.
TEST_F(HashmapWriterTest, TheFirstFaultyChildInMemberOrderEndsTheExport)
{
    ObjectBuilder a = drawing_.Object("TR_Part", "A");
    // The ring lies one level deeper than the empty id that follows in A, so it is reported first
    // only if B is walked to its end before A's next member is read.
    a.Child("TR_Part", "B").Member(AllMemb(new ObjectMem(a.Id(), "back to A")));
    a.Member(AllMemb(new ObjectMem(UnknownPTR<TRId>(), "no id")));
    WriteWholeFile(config_, R"({"TR_Part": {}})");
    // Without an extension, whose scan of the root's children would meet the empty id first.
    std::ostringstream out;
    RapidJsonHashmapWriter writer(&out, config_, false, nullptr);
    EXPECT_EQ(ThrownBy([&] { writer.Write(a.Id()); }),
              Thrown::AsRuntimeError("The object structure is not a tree: object " + std::to_string(a.IdNumber()) +
                                     " is its own ancestor through its child-object members."));
    // The reverse order: the empty id now comes before a sound child, and its own error ends the
    // export. The same writer is used again, so the failed walk over A must leave nothing behind
    // that affects this one.
    ObjectBuilder c = drawing_.Object("TR_Part", "C");
    c.Member(AllMemb(new ObjectMem(UnknownPTR<TRId>(), "no id")));
    c.Child("TR_Part", "D");
    EXPECT_EQ(ThrownBy([&] { writer.Write(c.Id()); }), Thrown::AsText("Uninitialized UnknownPTR"));
}

TEST_F(HashmapWriterTest, ARootThatNamesNoObjectOrAFilterFileThatCannotBeReadIsAnError)
{
    // A valid filter without records, so the first two errors can only come from the root.
    WriteWholeFile(config_, "{}");
    std::ostringstream out;
    RapidJsonHashmapWriter writer(&out, config_, false, nullptr);
    EXPECT_EQ(ThrownBy([&] { writer.Write(UnknownPTR<TRId>()); }), Thrown::AsText("Uninitialized UnknownPTR"));
    // An id object that holds 0 differs from an empty handle: it can be dereferenced, so the
    // writer itself finds that no object has this number and names it in the text.
    EXPECT_EQ(ThrownBy([&] { writer.Write(IdOf(0)); }),
              Thrown::AsRuntimeError("The root id 0 names no object of the drawing: there is nothing to export."));
    const std::string missing = directory_.File("none.json");
    // Constructed outside ThrownBy: the constructor accepts a missing file, and the error comes
    // only when Write needs the filter.
    RapidJsonHashmapWriter unreadable(&out, missing, false, nullptr);
    EXPECT_EQ(ThrownBy([&] { unreadable.Write(drawing_.Root().Id()); }),
              Thrown::AsRuntimeError("The filter file \"" + missing +
                                     "\" cannot be opened for reading: No such file or directory."));
    EXPECT_TRUE(out.str().empty());
}

} // namespace
} // namespace Tarvel

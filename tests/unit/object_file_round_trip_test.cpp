// The object file's round trip: objects exported with renumbering, imported into an empty drawing
// and exported again from what the import made give the first file byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <random>
#include <sstream>

#include "drawing_builder.h"
#include "graphic_builder.h"
#include "host/services.h"
#include "object_file_test_support.h"
#include "sample_drawing.h"
#include "service/quillet.h"
#include "stand_in_hooks.h"
#include "tests/drawing_snapshot.h"
#include "tests/scratch_directory.h"
#include "thrown.h"

namespace Tarvel {
namespace {

using namespace TarvelApp;
using namespace TarvelApp::Build;

constexpr int kRenumberOptions = 0x10 | 0x20;

// The numbers of the objects right below the drawing's root, in id order.
std::vector<int32_t> TopLevelObjects()
{
    const int32_t root = Grundklasse::GetZeichnung()->GetRootId()->GetTRId();
    std::vector<int32_t> numbers;
    for (const auto& [number, held] : Database().GetObjectMap()) {
        const auto* object = dynamic_cast<const TRObject*>(held.GetUnknown());
        if (object != nullptr && number != root && object->GetParentId()->GetTRId() == root) {
            numbers.push_back(number);
        }
    }
    return numbers;
}

// A drawing drawn at random from a seed: top-level objects with children, members of every kind
// the format writes back (null, flagged, nested, with prompts, expressions and odd visibilities),
// CAD entities with graphics of every material type, coordinate systems, flags, and face, edge
// and vertex references of the parts. Texts mix ASCII, UTF-8 and characters JSON escapes. Every
// id a value holds names an object of the drawing (or is 0), so that the file says all of it.
class RandomDrawing {
public:
    explicit RandomDrawing(unsigned seed) : random_(seed) {}

    void Build(int topLevel)
    {
        for (int index = 0; index < topLevel; ++index) {
            ObjectBuilder object = drawing_.Object(Pick(kClasses), Text());
            Fill(object, 2);
        }
        // Members that name objects and entities, now that all of them exist.
        for (ObjectBuilder& object : objects_) {
            for (int count = Between(0, 3); count > 0; --count) {
                object.Member(Referring());
            }
        }
        for (ObjectBuilder& part : objects_) {
            if (Chance(3)) {
                AddReferences(part);
            }
        }
    }

private:
    static constexpr const char* kClasses[] = {"TR_Part", "TR_Assembly", "TR_Extrusion", "TR_Bohrung", "Bauteil"};
    static constexpr const char* kWords[] = {"Platte",    "Säule",          "Ø12",        "Führung",  "\"zitiert\"",
                                             "Weg\\Pfad", "Zeile\nzwei",    "Tab\tStopp", "\x01\x1F", "",
                                             "]]>",       "<![CDATA[a]]>b", "Größe €",    "日本"};

    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    bool Chance(int oneIn) { return Between(1, oneIn) == 1; }
    template <class T, std::size_t N> T Pick(const T (&values)[N]) { return values[Between(0, N - 1)]; }
    int32_t Integer() { return static_cast<int32_t>(random_()); }
    double Real()
    {
        switch (Between(0, 4)) {
        case 0:
            return Between(-1000, 1000);
        case 1:
            return std::uniform_real_distribution<double>(-1e6, 1e6)(random_);
        case 2:
            return std::ldexp(std::uniform_real_distribution<double>(1, 2)(random_), Between(-1000, 1000));
        case 3:
            return -0.0;
        default:
            return std::numeric_limits<double>::denorm_min() * Between(1, 9);
        }
    }
    std::string Text()
    {
        std::string text;
        for (int count = Between(0, 3); count > 0; --count) {
            text += Pick(kWords);
            text += ' ';
        }
        return text;
    }
    MemberAttributes Attributes()
    {
        return {.prompt = Chance(3) ? Text() : "",
                .expression = Chance(3) ? Text() : "",
                .visible = Chance(4) ? Integer() : 1,
                .flags = Chance(6) ? Members::FlaggedValue : 0};
    }

    // A member that holds no id, nested `depth` arrays deep at most.
    AllMemb Plain(int depth)
    {
        switch (Between(0, depth > 0 ? 9 : 8)) {
        case 0:
            return Build::Text(Text(), Text());
        case 1:
            return Number(Text(), Real());
        case 2:
            return Point(Text(), Real(), Real(), Real());
        case 3:
            return Code(Text(), Text());
        case 4:
            return FileReference(Text(), Text(), Text(), Text());
        case 5:
            return AllMemb(NullMem::GetInstance());
        case 6:
            return User(Text(), [this](StandIn::SampleUserMember& user) {
                user.count = Integer();
                user.mask = static_cast<unsigned>(Integer());
                user.level = Integer();
                user.code = static_cast<uint32_t>(Integer());
                user.enabled = Chance(2);
                user.factor = Real();
                user.label = Text();
                user.note.Set(Text());
                user.point->Set(Real(), Real(), Real());
                user.axis->Set(Real(), Real(), Real());
            });
        case 7:
            return Nulled(Chance(2) ? Build::Text(Text(), Text()) : Number(Text(), Real()));
        case 8:
            return Nulled(Point(Text(), Real(), Real(), Real()));
        default: {
            std::vector<AllMemb> elements;
            for (int count = Between(0, 3); count > 0; --count) {
                elements.push_back(Plain(depth - 1));
            }
            const AllMemb array = Array(Text(), elements);
            return Chance(4) ? Nulled(array) : array;
        }
        }
    }

    // A member that names an object or entity of the drawing.
    AllMemb Referring()
    {
        const ObjectBuilder& target = objects_[Between(0, static_cast<int>(objects_.size()) - 1)];
        const int32_t number = Chance(5) ? 0 : target.IdNumber();
        switch (Between(0, 4)) {
        case 0:
            return Id(Text(), number);
        case 1:
            return Chance(3) ? Nulled(Id(Text(), number)) : Id(Text(), number);
        case 2:
            return TypedId(Text(), Pick(kClasses), number);
        case 3:
            return entities_.empty() ? Id(Text(), number)
                                     : FaceRef(Text(), entities_[Between(0, entities_.size() - 1)],
                                               TRPoint3d(Real(), Real(), Real()), TRVector3d(Real(), Real(), Real()));
        default:
            return Chance(2) ? EdgeRef(Text(), target.IdNumber()) : VertexRef(Text(), target.IdNumber());
        }
    }

    void Graphic(TRGrObject& object)
    {
        GraphicBuilder graphic(object);
        graphic.Visible(Chance(2) ? 1 : Integer())
            .Selectable(Chance(2))
            .FileGraphics(Chance(3))
            .HighlightingStyle(Integer())
            .Tolerances(Real(), Real());
        const long types[] = {0, kTRMaterialInfoTyp, kTRTextureMatInfoTyp, kTRColorMatInfoTyp, kTRLinetypeMatInfoTyp};
        const long type = Pick(types);
        if (type != 0) {
            graphic.Material({.type = type,
                              .color = static_cast<uint32_t>(Integer()),
                              .transparency = Real(),
                              .layer = Text(),
                              .context = static_cast<Context>(Between(0, 4)),
                              .lineWidth = Real(),
                              .linetype = Integer(),
                              .texture = Text()});
        }
    }

    void Fill(ObjectBuilder& object, int depth)
    {
        objects_.push_back(object);
        object.Flags(Chance(2) ? 0 : Integer());
        if (Chance(2)) {
            // Axes that a reader can invert.
            const auto shear = [this] { return std::uniform_real_distribution<double>(-10, 10)(random_); };
            object.CoordSystem(TRPoint3d(Real(), Real(), Real()), TRVector3d(1, shear(), shear()),
                               TRVector3d(0, 1, shear()), TRVector3d(0, 0, 1));
        }
        if (Chance(2)) {
            Graphic(object.Get());
        }
        for (int count = Between(0, 5); count > 0; --count) {
            object.Member(Plain(2), Attributes());
        }
        for (int count = Between(0, 2); count > 0; --count) {
            EntityBuilder entity = object.Entity().EntityType(Between(0, 3));
            Graphic(entity.Get());
            entities_.push_back(entity.IdNumber());
        }
        if (Chance(8)) {
            object.Get().AddCADObjectId(IdOf(0));
        }
        for (int count = depth > 0 ? Between(0, 2) : 0; count > 0; --count) {
            ObjectBuilder child = object.Child(Pick(kClasses), Text());
            Fill(child, depth - 1);
        }
    }

    // Face, edge and vertex references of the part, split from one another now and then.
    void AddReferences(const ObjectBuilder& part)
    {
        const TRDbReference::Kind kinds[] = {TRDbReference::FaceKind, TRDbReference::EdgeKind,
                                             TRDbReference::VertexKind};
        int32_t previous = 0;
        for (int count = Between(1, 3); count > 0; --count) {
            const TRDbReference::Kind kind = Pick(kinds);
            std::vector<int32_t> refIds;
            for (int ids = Between(0, 3); ids > 0 && !entities_.empty(); --ids) {
                refIds.push_back(entities_[Between(0, entities_.size() - 1)]);
            }
            const int32_t label = Chance(3) ? 0 : Between(1, 9);
            if (kind == TRDbReference::FaceKind && label == 0) {
                // What the kernel holds for a face of label 0, and what a reader makes of it.
                refIds = {-1};
            }
            const int32_t operation = objects_[Between(0, static_cast<int>(objects_.size()) - 1)].IdNumber();
            previous = Reference(kind, {.operationId = operation,
                                        .splitParentId = Chance(2) ? previous : 0,
                                        .label = label,
                                        .partId = part.IdNumber(),
                                        .splitIndex = Integer(),
                                        .solidIndex = Integer(),
                                        .refIds = refIds})
                           .IdNumber();
        }
    }

    std::mt19937 random_;
    DrawingBuilder drawing_;
    std::vector<ObjectBuilder> objects_;
    std::vector<int32_t> entities_;
};

std::string RenumberedExport(const std::vector<int32_t>& numbers)
{
    return Exported(numbers, {.pretty = true, .options = kRenumberOptions});
}

// The file imported below the root of a fresh, empty drawing; the numbers of the new top-level
// objects.
std::vector<int32_t> ImportedIntoEmptyDrawing(const std::string& text)
{
    const ScratchDirectory directory;
    const std::string path = directory.Write("round_trip.json", text);
    DrawingBuilder empty;
    Vesh_Service::Get()->SetCurrentObjectId(Grundklasse::GetZeichnung()->GetRootId());
    const AllMemb result = Quillet::ImportJSON(path, MemberPTR<ArrayMem>(), MemberPTR<ArrayMem>());
    std::vector<int32_t> numbers;
    for (const Members* id : MemberPTR<ArrayMem>(result)->GetMembers()) {
        numbers.push_back(const_cast<Members*>(id)->GetAsAId(false)->GetId()->GetTRId());
    }
    return numbers;
}

// The round trip of the drawing's top-level objects: the first file, then the file of what its
// import made, compared line by line so that a failure shows where they part.
void ExpectRoundTrip()
{
    const std::string first = RenumberedExport(TopLevelObjects());
    const std::string second = RenumberedExport(ImportedIntoEmptyDrawing(first));
    std::istringstream firstLines(first), secondLines(second);
    std::string firstLine, secondLine;
    for (int line = 1; std::getline(firstLines, firstLine); ++line) {
        ASSERT_TRUE(std::getline(secondLines, secondLine)) << "the second file ends before line " << line;
        ASSERT_EQ(secondLine, firstLine) << "at line " << line;
    }
    EXPECT_FALSE(std::getline(secondLines, secondLine)) << "the second file goes on: " << secondLine;
}

// With a named user member and a face reference of label 0 among everything else.
TEST(ObjectFileRoundTripTest, TheSampleDrawingsTopLevelObjectsComeBackByteForByte)
{
    SampleDrawing::Build();
    ExpectRoundTrip();
}

// What the format cannot carry back: a face reference of label 0 returns with the referenced ids
// [-1], and a reference of kind 2, written with "type" -1, makes the file one that no import takes.
TEST(ObjectFileRoundTripTest, WhatTheFormatCannotCarryBack)
{
    DrawingBuilder drawing;
    ObjectBuilder part = drawing.Object("TR_Part", "Platte");
    const int32_t entity = part.Entity().IdNumber();
    Reference(TRDbReference::FaceKind, {.partId = part.IdNumber(), .refIds = {entity}});
    const std::string labelZero = RenumberedExport({part.IdNumber()});
    ImportedIntoEmptyDrawing(labelZero);
    const auto* reference = dynamic_cast<const TRDbReference*>(Database().GetObjectMap().rbegin()->second.GetUnknown());
    ASSERT_NE(reference, nullptr);
    const int32_t* ids = nullptr;
    int count = 0;
    reference->GetRefIds(ids, count);
    EXPECT_EQ(std::vector<int32_t>(ids, ids + count), std::vector<int32_t>{-1});

    DrawingBuilder again;
    ObjectBuilder other = again.Object("TR_Part", "Platte");
    Reference(static_cast<TRDbReference::Kind>(2), {.partId = other.IdNumber()});
    const std::string kindTwo = RenumberedExport({other.IdNumber()});
    EXPECT_EQ(ThrownBy([&] { ImportedIntoEmptyDrawing(kindTwo); }),
              Thrown::AsText("neues Objekt konnte nicht angelegt werden"));
    EXPECT_EQ(Database().GetObjectMap().size(), 1u);
}

// How deep the JSON text nests arrays and objects.
int NestingOf(const std::string& text)
{
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (inString) {
            at += c == '\\' ? 1 : 0;
            inString = c != '"';
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

// The deepest the format nests: members inside as many arrays as the reader takes back, a value
// of each kind whose body has blocks among them, and an empty array one level deeper. One level
// more fails the export, before anything is written.
TEST(ObjectFileRoundTripTest, ArraysNestedAsDeepAsTheReaderTakesComeBackAndDeeperFailTheExport)
{
    const int deepest = JSONOutFilerVisitor::kMaxArrayNesting;
    // The depth the README gives.
    ASSERT_EQ(deepest, 331);
    const auto nested = [](int depth, const std::vector<AllMemb>& innermost) {
        AllMemb array = Array("a", innermost);
        for (int level = 1; level < depth; ++level) {
            array = Array("a", {array});
        }
        return array;
    };
    DrawingBuilder drawing;
    const int32_t solid = drawing.Object("TR_Part", "Körper").Entity().IdNumber();
    drawing.Object("TR_Part", "Tief")
        .Member(nested(deepest, {Number("Tiefe", 2.5), Point("p", 1, 2, 3), Array("leer", {}),
                                 FaceRef("f", solid, TRPoint3d(0, 0, 1), TRVector3d(0, 1, 0)),
                                 User("u", [](StandIn::SampleUserMember& user) { user.factor = 0.5; })}));
    EXPECT_EQ(NestingOf(RenumberedExport(TopLevelObjects())), pellow::JFile::kMaxDepth);
    ExpectRoundTrip();

    DrawingBuilder deeper;
    const int32_t part = deeper.Object("TR_Part", "Tief").Member(nested(deepest + 1, {Number(2.5)})).IdNumber();
    std::string path = "Tief";
    for (int level = 0; level < deepest; ++level) {
        path += ".a";
    }
    EXPECT_EQ(ThrownBy([&] { RenumberedExport({part}); }),
              Thrown::AsText("The member \"a\" in \"" + path +
                             "\" cannot be exported: its elements would stand inside 332 nested arrays, and the "
                             "object file is read back with at most 331."));
}

// Finite numbers at their extremes are written as they stand and read back the same.
TEST(ObjectFileRoundTripTest, FiniteNumbersAtTheirExtremesComeBack)
{
    DrawingBuilder drawing;
    const double extremes[] = {std::numeric_limits<double>::max(),
                               std::numeric_limits<double>::lowest(),
                               std::numeric_limits<double>::min(),
                               std::numeric_limits<double>::denorm_min(),
                               -std::numeric_limits<double>::denorm_min(),
                               -0.0,
                               1.0 / 3.0,
                               0.1};
    ObjectBuilder part = drawing.Object("TR_Part", "Grenzen");
    for (const double value : extremes) {
        part.Member(Number(value)).Member(Point(value, -value, value));
    }
    part.CoordSystem(TRPoint3d(std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min(), -0.0));
    GraphicBuilder(part.Get()).Tolerances(std::numeric_limits<double>::max(), std::numeric_limits<double>::min());
    ExpectRoundTrip();
    EXPECT_NE(RenumberedExport(TopLevelObjects()).find("1.7976931348623157e+308"), std::string::npos);
}

// The text with every character beyond ASCII written as a \u escape (a surrogate pair above
// U+FFFF), as JSON tools such as Python's json module write by default.
std::string AsciiEscaped(const std::string& utf8)
{
    std::string escaped;
    const auto escape = [&escaped](unsigned unit) {
        char text[16];
        std::snprintf(text, sizeof text, "\\u%04x", unit);
        escaped += text;
    };
    for (std::size_t at = 0; at < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        if (lead < 0x80) {
            escaped += utf8[at++];
            continue;
        }
        const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        unsigned character = lead & (0x3F >> (length - 1));
        for (int next = 1; next < length; ++next) {
            character = character << 6 | (static_cast<unsigned char>(utf8[at + next]) & 0x3F);
        }
        at += length;
        if (character > 0xFFFF) {
            escape(0xD800 + ((character - 0x10000) >> 10));
            escape(0xDC00 + ((character - 0x10000) & 0x3FF));
        } else {
            escape(character);
        }
    }
    return escaped;
}

// A file whose names and texts another JSON tool wrote with escapes imports as the file that the
// export wrote, and the export of what it made is that file again: UTF-8, byte for byte.
TEST(ObjectFileRoundTripTest, AFileWithItsTextsEscapedImportsAsTheFileWithTheTextsWrittenOut)
{
    DrawingBuilder drawing;
    drawing.Object("TR_Part", "\xC3\xA9t\xE2\x80\x93x \xF0\x9F\x98\x80")
        .Member(Build::Text("Gr\xC3\xB6\xC3\x9F"
                            "e",
                            "\xE2\x82\xAC 5 \xE6\x97\xA5\xE6\x9C\xAC"),
                {.prompt = "\xC3\x98 12", .expression = "\"\xC2\xB5m\""})
        .Child("TR_Bohrung", "Bohrung \xC3\x98");
    const std::string written = RenumberedExport(TopLevelObjects());
    ASSERT_NE(written.find("\"name\": \"\xC3\xA9t\xE2\x80\x93x \xF0\x9F\x98\x80\""), std::string::npos) << written;
    const std::string escaped = AsciiEscaped(written);
    ASSERT_NE(escaped.find(R"("name": "\u00e9t\u2013x \ud83d\ude00")"), std::string::npos) << escaped;

    ImportedIntoEmptyDrawing(written);
    const std::string fromWritten = DrawingSnapshot();
    const std::vector<int32_t> imported = ImportedIntoEmptyDrawing(escaped);
    EXPECT_EQ(DrawingSnapshot(), fromWritten);
    EXPECT_EQ(RenumberedExport(imported), written);
}

class GeneratedRoundTripTest : public ::testing::TestWithParam<unsigned> {};

TEST_P(GeneratedRoundTripTest, ComesBackByteForByte)
{
    RandomDrawing(GetParam()).Build(40);
    ExpectRoundTrip();
}

INSTANTIATE_TEST_SUITE_P(Seeds, GeneratedRoundTripTest, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u));

} // namespace
} // namespace Tarvel

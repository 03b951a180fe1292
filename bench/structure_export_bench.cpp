// The structure exports over large trees: time per object as the tree grows, and each export
// against rapidjson writing the same text, the two measured in turns (bench_support.h).
//
// The drawing: below the root, groups of 1,000 objects (the group and 999 leaves), so that the
// depth stays the same at every size; every object has five members of mixed kinds (text,
// number, point, id, array) and a coordinate system. The filter file holds 200 classes (the
// root's and 199 that the objects take in turn), each with all six header keys and a record
// for each of the five members.
//
// The baseline is the least a user of rapidjson has to do to make the same bytes: its writer
// serialising the finished document of the export, parsed from the export's own text (with full
// precision, so that every number is the export's) before the measurement; it reads nothing from
// the kernel, so the ratio holds the whole cost of walking the drawing. Both sides write through
// the same sink into the same kind of caller's stream: the chunked output of 64 KB pieces that
// the exports write into, each piece handed to the stream as the exports hand it (the tree's
// widened to wide characters, then one line break). The caller's stream keeps nothing: it counts
// and hashes what it receives, and after every call of either side the two figures must be those
// of the export's text; at the smallest size the baseline's whole text is compared with it too.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <streambuf>
#include <string>
#include <type_traits>

#include "bench_support.h"
#include "drawing_builder.h"
#include "structure/base_modeling_writer_extension.h"
#include "structure/hashmap_writer.h"
#include "structure/stream_sink.h"
#include "structure/tree_writer.h"
#include "json/chunked_output.h"
#include "json/json_utilities.h"

namespace Tarvel {

using namespace TarvelApp;
namespace {

using namespace Build;

constexpr int kGroupSize = 1000;
constexpr int kClassCount = 200;
const char* const kMemberNames[] = {"material", "length", "centre", "partner", "holes"};

std::string ClassName(int index)
{
    char name[16];
    std::snprintf(name, sizeof name, "C%03d", index);
    return name;
}

// The length of a text that arrives in pieces, and a hash of its bytes that does not depend on
// where the pieces end: four lanes of 64-bit words, each step a multiply, so that digesting the
// text costs little beside writing it.
class TextDigest {
public:
    void Add(const char* text, std::size_t size)
    {
        count_ += size;
        if (pendingSize_ > 0) {
            const std::size_t taken = std::min(size, kBlock - pendingSize_);
            std::memcpy(pending_ + pendingSize_, text, taken);
            pendingSize_ += taken;
            text += taken;
            size -= taken;
            if (pendingSize_ < kBlock) {
                return;
            }
            Mix(pending_);
            pendingSize_ = 0;
        }
        for (; size >= kBlock; text += kBlock, size -= kBlock) {
            Mix(text);
        }
        std::memcpy(pending_, text, size);
        pendingSize_ = size;
    }

    std::uint64_t Count() const { return count_; }

    bool operator==(const TextDigest& other) const
    {
        return count_ == other.count_ && std::equal(lanes_, lanes_ + kLanes, other.lanes_) &&
               std::equal(pending_, pending_ + pendingSize_, other.pending_);
    }

private:
    static constexpr std::size_t kLanes = 4;
    static constexpr std::size_t kBlock = kLanes * sizeof(std::uint64_t);
    static constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15u;

    // Each step is one-to-one in the lane, so a difference in any word stays in the lane.
    void Mix(const char* block)
    {
        for (std::size_t lane = 0; lane < kLanes; ++lane) {
            std::uint64_t word;
            std::memcpy(&word, block + lane * sizeof word, sizeof word);
            lanes_[lane] = std::rotl((lanes_[lane] ^ word) * kMultiplier, 31);
        }
    }

    std::uint64_t lanes_[kLanes] = {1, 2, 3, 4};
    char pending_[kBlock] = {};
    std::size_t pendingSize_ = 0;
    std::uint64_t count_ = 0;
};

// The caller's stream: digests what it receives and keeps none of it, unless it is asked to keep
// the whole text. A wide stream takes each character as the byte of its value; one above U+00FF
// is no byte of a text and marks the text as foreign.
template <class Char> class DigestingBuffer : public std::basic_streambuf<Char> {
    using Base = std::basic_streambuf<Char>;

public:
    TextDigest digest;
    bool bytesOnly = true;
    std::string* kept = nullptr;

protected:
    std::streamsize xsputn(const Char* text, std::streamsize size) override
    {
        if constexpr (std::is_same_v<Char, char>) {
            Take(text, static_cast<std::size_t>(size));
        } else {
            char bytes[4096];
            for (std::streamsize done = 0; done < size;) {
                const auto count = static_cast<std::size_t>(std::min<std::streamsize>(size - done, sizeof bytes));
                std::uint32_t bits = 0;
                for (std::size_t i = 0; i < count; ++i) {
                    const auto code = static_cast<std::uint32_t>(text[done + static_cast<std::streamsize>(i)]);
                    bits |= code;
                    bytes[i] = static_cast<char>(code);
                }
                bytesOnly = bytesOnly && bits <= 0xFF;
                Take(bytes, count);
                done += static_cast<std::streamsize>(count);
            }
        }
        return size;
    }
    typename Base::int_type overflow(typename Base::int_type c) override
    {
        if (!Base::traits_type::eq_int_type(c, Base::traits_type::eof())) {
            const Char character = Base::traits_type::to_char_type(c);
            xsputn(&character, 1);
        }
        return Base::traits_type::not_eof(c);
    }

private:
    void Take(const char* bytes, std::size_t size)
    {
        digest.Add(bytes, size);
        if (kept != nullptr) {
            kept->append(bytes, size);
        }
    }
};

// The kernel and the filter file for one size; rebuilt when the size changes.
struct Fixture {
    int size = 0;
    std::string configPath;
    UnknownPTR<TRId> root;

    static Fixture& For(int size)
    {
        static Fixture fixture;
        if (fixture.size != size) {
            fixture.Build(size);
        }
        return fixture;
    }

private:
    void Build(int objects)
    {
        DrawingBuilder drawing;
        int next = 0;
        const auto fill = [&next](ObjectBuilder object) {
            const int index = next++;
            object.Get().SetClassName(ClassName(1 + index % (kClassCount - 1)));
            object.Member(Text(kMemberNames[0], "S235JR"))
                .Member(Number(kMemberNames[1], 120.5 + index), {.expression = "width * 1.5"})
                .Member(Point(kMemberNames[2], index, 0.25, -3))
                .Member(Id(kMemberNames[3], 1))
                .Member(Array(kMemberNames[4], {Number(20), Number(12.5)}))
                .CoordSystem(TRPoint3d(index * 0.5, 1, 2));
        };
        for (int group = 0; group < objects / kGroupSize; ++group) {
            ObjectBuilder groupObject = drawing.Object("G", "group " + std::to_string(group));
            fill(groupObject);
            for (int leaf = 1; leaf < kGroupSize; ++leaf) {
                fill(groupObject.Child("L", "leaf " + std::to_string(leaf)));
            }
        }
        root = drawing.Root().Id();
        configPath = (std::filesystem::temp_directory_path() / "quillet_structure_bench_filterconfig.json").string();
        WriteFilter();
        size = objects;
    }

    void WriteFilter() const
    {
        std::ofstream file(configPath, std::ios::binary);
        file << "{";
        for (int index = 0; index < kClassCount; ++index) {
            file << (index > 0 ? "," : "") << "\"" << (index == 0 ? std::string("TR_DrawingRoot") : ClassName(index))
                 << R"(":{"$name":"name","$class":"class","$id":"id","$flags":"flags",)"
                 << R"("$coordinateSystem":"coordinateSystem","$geometryIdList":"geometryIdList")";
            for (const char* member : kMemberNames) {
                file << ",\"" << member << R"(":{"name":")" << member
                     << R"(","dataType":"undefined","doWrite":["visible","expression"]})";
            }
            file << "}";
        }
        file << "}";
    }
};

// One export as a caller makes it: the stream of the export's kind over a digesting buffer, which
// keeps the whole text in `kept` when given one. `write` writes the text into the stream.
template <class Char, class Write> DigestingBuffer<Char> Run(const Write& write, std::string* kept = nullptr)
{
    DigestingBuffer<Char> buffer;
    buffer.kept = kept;
    std::basic_ostream<Char> out(&buffer);
    write(out);
    return buffer;
}

// What every call of either side must give: the export's text, its digest, and its document.
struct Expected {
    TextDigest digest;
    std::string text;
    Document document;

    template <class Char> void Require(const DigestingBuffer<Char>& made, const char* who, int objects) const
    {
        QuilletBench::Require(made.bytesOnly && made.digest == digest,
                              std::string(who) + " at " + std::to_string(objects) + " objects made " +
                                  std::to_string(made.digest.Count()) + " bytes other than the export's " +
                                  std::to_string(digest.Count()));
    }
};

// The export's text, kept and parsed; with `whole`, the baseline's whole text is compared with it.
template <class Char, class Export, class Baseline>
void Prepare(Expected& expected, const Export& exportText, const Baseline& baseline, int objects, bool whole)
{
    expected.digest = Run<Char>(exportText, &expected.text).digest;
    expected.document.Parse<rapidjson::kParseFullPrecisionFlag>(expected.text.c_str());
    QuilletBench::Require(!expected.document.HasParseError(), "the export's text is valid JSON");
    if (whole) {
        std::string text;
        Run<Char>(baseline, &text);
        QuilletBench::Require(text == expected.text,
                              "the baseline's whole text is the export's at " + std::to_string(objects) + " objects");
    }
}

// rapidjson's writer serialising the document through the exports' chunked output into the sink.
void Serialise(const Document& document, PieceSink sink)
{
    ChunkedOutput output(std::move(sink));
    rapidjson::Writer<ChunkedOutput> writer(output);
    document.Accept(writer);
    output.Flush();
}

void TreeExport(benchmark::State& state, bool whole)
{
    const int objects = static_cast<int>(state.range(0));
    const Fixture& fixture = Fixture::For(objects);
    Expected expected;
    const auto project = [&fixture](std::wostream& out) {
        RapidJsonTreeWriter(&out, fixture.configPath, false).Write(fixture.root, false);
    };
    const auto baseline = [&expected](std::wostream& out) {
        Serialise(expected.document, WideStreamSink(out));
        out << L'\n';
    };
    Prepare<wchar_t>(expected, project, baseline, objects, whole);
    const double megabytes = static_cast<double>(expected.text.size()) / 1e6;
    std::string().swap(expected.text);
    QuilletBench::RunInterleaved(
        state, objects, [&] { expected.Require(Run<wchar_t>(project), "the tree export", objects); },
        [&] { expected.Require(Run<wchar_t>(baseline), "the tree baseline", objects); });
    state.counters["text_MB"] = megabytes;
}

void HashmapExport(benchmark::State& state, bool whole)
{
    const int objects = static_cast<int>(state.range(0));
    const Fixture& fixture = Fixture::For(objects);
    Expected expected;
    const auto project = [&fixture](std::ostream& out) {
        RapidJsonHashmapWriter(&out, fixture.configPath, false, std::make_unique<BaseModelingWriterExtension>())
            .Write(fixture.root);
    };
    const auto baseline = [&expected](std::ostream& out) { Serialise(expected.document, NarrowStreamSink(out)); };
    Prepare<char>(expected, project, baseline, objects, whole);
    const double megabytes = static_cast<double>(expected.text.size()) / 1e6;
    std::string().swap(expected.text);
    QuilletBench::RunInterleaved(
        state, objects, [&] { expected.Require(Run<char>(project), "the hashmap export", objects); },
        [&] { expected.Require(Run<char>(baseline), "the hashmap baseline", objects); });
    state.counters["text_MB"] = megabytes;
}

} // namespace
} // namespace Tarvel

int main(int argc, char** argv)
{
    // Each size is built once and serves both exports.
    const QuilletBench::Plan plan = QuilletBench::PlanOf(argc, argv, {10000, 100000, 1000000});
    const int repetitions[] = {15, 7, 3};
    for (std::size_t k = 0; k < plan.sizes.size(); ++k) {
        const bool whole = k == 0;
        QuilletBench::Register("TreeExport", plan.sizes[k], repetitions[k], plan,
                               [whole](benchmark::State& state) { Tarvel::TreeExport(state, whole); });
        QuilletBench::Register("HashmapExport", plan.sizes[k], repetitions[k], plan,
                               [whole](benchmark::State& state) { Tarvel::HashmapExport(state, whole); });
    }
    return QuilletBench::RunAll(argc, argv);
}

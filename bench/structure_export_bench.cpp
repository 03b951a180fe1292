// The structure exports over large trees: time per object as the tree grows, and each export
// against the time rapidjson alone needs to serialise the finished document, the two measured in
// turns.
//
// The drawing: below the root, groups of 1,000 objects (the group and 999 leaves), so that the
// depth stays the same at every size; every object has five members of mixed kinds (text,
// number, point, id, array) and a coordinate system. The filter file holds 200 classes (the
// root's and 199 that the objects take in turn), each with all six header keys and a record
// for each of the five members. The writers write into streams that count and discard, so that
// what is measured is the export, not the growth of a string; the baseline is rapidjson's writer
// of the finished document into its string buffer.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <streambuf>
#include <string>
#include <vector>

#include "bench_support.h"
#include "drawing_builder.h"
#include "structure/base_modeling_writer_extension.h"
#include "structure/hashmap_writer.h"
#include "structure/tree_writer.h"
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

// Counts what is written and keeps none of it.
template <class Char> class CountingBuffer : public std::basic_streambuf<Char> {
public:
    std::size_t count = 0;

protected:
    std::streamsize xsputn(const Char*, std::streamsize n) override
    {
        count += static_cast<std::size_t>(n);
        return n;
    }
    typename std::basic_streambuf<Char>::int_type overflow(typename std::basic_streambuf<Char>::int_type c) override
    {
        ++count;
        return c;
    }
};

// Keeps the wide text as its bytes, for the reference document.
class NarrowingBuffer : public std::wstreambuf {
public:
    std::string text;

protected:
    std::streamsize xsputn(const wchar_t* s, std::streamsize n) override
    {
        for (std::streamsize i = 0; i < n; ++i) {
            text += static_cast<char>(s[i]);
        }
        return n;
    }
    int_type overflow(int_type c) override
    {
        text += static_cast<char>(c);
        return c;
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

// The finished document of an export, which the baseline serialises.
class Reference {
public:
    explicit Reference(const std::string& text) { document_.Parse(text.c_str()); }

    // Into rapidjson's string buffer, as a caller of rapidjson gets a serialised document.
    void Serialise() const
    {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        document_.Accept(writer);
        benchmark::DoNotOptimize(buffer.GetString());
    }

private:
    Document document_;
};

void TreeExport(benchmark::State& state)
{
    const int objects = static_cast<int>(state.range(0));
    Fixture& fixture = Fixture::For(objects);
    NarrowingBuffer finished;
    std::wostream finishedStream(&finished);
    RapidJsonTreeWriter(&finishedStream, fixture.configPath, false).Write(fixture.root, false);
    const Reference reference(finished.text);
    QuilletBench::RunInterleaved(
        state, objects,
        [&fixture] {
            CountingBuffer<wchar_t> counter;
            std::wostream out(&counter);
            RapidJsonTreeWriter(&out, fixture.configPath, false).Write(fixture.root, false);
        },
        [&reference] { reference.Serialise(); });
    state.counters["text_MB"] = static_cast<double>(finished.text.size()) / 1e6;
}

void HashmapExport(benchmark::State& state)
{
    const int objects = static_cast<int>(state.range(0));
    Fixture& fixture = Fixture::For(objects);
    std::ostringstream finished;
    RapidJsonHashmapWriter(&finished, fixture.configPath, false, std::make_unique<BaseModelingWriterExtension>())
        .Write(fixture.root);
    const std::string text = std::move(finished).str();
    const Reference reference(text);
    QuilletBench::RunInterleaved(
        state, objects,
        [&fixture] {
            CountingBuffer<char> counter;
            std::ostream out(&counter);
            RapidJsonHashmapWriter(&out, fixture.configPath, false, std::make_unique<BaseModelingWriterExtension>())
                .Write(fixture.root);
        },
        [&reference] { reference.Serialise(); });
    state.counters["text_MB"] = static_cast<double>(text.size()) / 1e6;
}

} // namespace
} // namespace Tarvel

int main(int argc, char** argv)
{
    // Each size is built once and serves both exports.
    const QuilletBench::Plan plan = QuilletBench::PlanOf(argc, argv, {10000, 100000, 1000000});
    const int repetitions[] = {15, 7, 3};
    for (std::size_t k = 0; k < plan.sizes.size(); ++k) {
        QuilletBench::Register("TreeExport", plan.sizes[k], repetitions[k], plan, Tarvel::TreeExport);
        QuilletBench::Register("HashmapExport", plan.sizes[k], repetitions[k], plan, Tarvel::HashmapExport);
    }
    return QuilletBench::RunAll(argc, argv);
}

// The object-file import over the object files of the export benchmark's generated drawings of
// 10^3, 10^4 and 10^5 objects (generated_drawing.h, exported with renumbered ids), against a
// baseline that reads the same file and parses its wide text into rapidjson's own DOM, the two
// measured in turns (bench_support.h).
//
// The import is the service's: Quillet::ImportJSON into an empty drawing, below its root, which
// has the kernel's import drive a JSONInFilerVisitor that parses the file with pellow, makes every
// object, entity, member and reference and translates the file's numbers. The baseline reads the
// file's bytes, each the character of its value as pellow reads them, into a
// rapidjson::GenericDocument of wide characters. Between the calls, outside the measurement, the
// drawing is emptied again. Before measuring, each size checks that an import remakes the
// generated drawing whole: the snapshot of every object, member, entity and reference of the
// imported drawing is the generated drawing's (tests/drawing_snapshot.h); each measured import is
// checked to make every top-level object of the file. Besides bench_support's counters: the file's
// size, and the peak memory of a call per object.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "bench_support.h"
#include "generated_drawing.h"
#include "host/services.h"
#include "service/quillet.h"
#include "stand_in_hooks.h"
#include "tests/drawing_snapshot.h"
#include "json/rapidjson.h"

namespace Tarvel {
namespace {

using WideDocument = rapidjson::GenericDocument<rapidjson::UTF32<wchar_t>>;
constexpr unsigned kParseFlags = rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag;

// Bytes as rapidjson's input stream, each the character of its value.
class ByteStream {
public:
    using Ch = unsigned;
    ByteStream(const char* begin, std::size_t size) : begin_(begin), current_(begin), end_(begin + size) {}
    Ch Peek() const { return current_ != end_ ? static_cast<unsigned char>(*current_) : 0; }
    Ch Take() { return current_ != end_ ? static_cast<unsigned char>(*current_++) : 0; }
    std::size_t Tell() const { return static_cast<std::size_t>(current_ - begin_); }
    // The writing half serves in-place parsing only, which this baseline does not do.
    Ch* PutBegin() { return nullptr; }
    void Put(Ch) {}
    void Flush() {}
    std::size_t PutEnd(Ch*) { return 0; }

private:
    const char* begin_;
    const char* current_;
    const char* end_;
};

// The object file of the generated drawing of that size, written once into the temporary
// directory and checked to be imported as that drawing; the kernel is left with an empty drawing.
const std::string& FileOf(int objects)
{
    static std::map<int, std::string> files;
    std::string& path = files[objects];
    if (path.empty()) {
        path = (std::filesystem::temp_directory_path() /
                ("object_file_import_bench_" + std::to_string(objects) + "_" + std::to_string(getpid()) + ".json"))
                   .string();
        Quillet::ExportJSON(path, BuildGeneratedDrawing(objects), -1, true);
        const std::string generated = TarvelApp::DrawingSnapshot();
        StandIn::ResetKernel();
        Quillet::ImportJSON(path, MemberPTR<ArrayMem>(), MemberPTR<ArrayMem>());
        QuilletBench::Require(TarvelApp::DrawingSnapshot() == generated,
                              "the import remakes the generated drawing of " + std::to_string(objects) + " objects");
        StandIn::ResetKernel();
    }
    return path;
}

void Baseline(const std::string& path)
{
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    QuilletBench::Require(file != nullptr, "the baseline opens " + path);
    const std::size_t size = std::filesystem::file_size(path);
    const auto bytes = std::make_unique_for_overwrite<char[]>(size);
    QuilletBench::Require(std::fread(bytes.get(), 1, size, file.get()) == size, "the baseline reads " + path);
    ByteStream stream(bytes.get(), size);
    WideDocument document;
    document.ParseStream<kParseFlags, rapidjson::UTF32<unsigned>>(stream);
    QuilletBench::Require(!document.HasParseError(), "rapidjson parses " + path);
}

void ObjectFileImport(benchmark::State& state)
{
    const int objects = static_cast<int>(state.range(0));
    const std::string& path = FileOf(objects);
    const auto import = [&] {
        const AllMemb imported = Quillet::ImportJSON(path, MemberPTR<ArrayMem>(), MemberPTR<ArrayMem>());
        QuilletBench::Require(MemberPTR<ArrayMem>(imported)->NofElements() == objects,
                              "the import makes every object of the file");
    };
    QuilletBench::RunInterleaved(
        state, objects, import, [&] { Baseline(path); }, [] { StandIn::ResetKernel(); });
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
    QuilletBench::ReportPeakPerUnit(state, objects, "object");
}

} // namespace
} // namespace Tarvel

int main(int argc, char** argv)
{
    const QuilletBench::Plan plan = QuilletBench::PlanOf(argc, argv, {1000, 10000, 100000});
    const std::map<int, int> repetitions = {{1000, 21}, {10000, 9}, {100000, 5}};
    for (const int size : plan.sizes) {
        QuilletBench::Register("ObjectFileImport", size, repetitions.at(size), plan, Tarvel::ObjectFileImport);
    }
    const int status = QuilletBench::RunAll(argc, argv);
    for (const int size : plan.sizes) {
        std::filesystem::remove(Tarvel::FileOf(size));
    }
    return status;
}

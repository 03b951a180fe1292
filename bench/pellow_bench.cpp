// The wide JSON library against two baselines on object-file-like texts of 1, 10 and 100 MB:
// parsing a wide text into a tree, and printing the tree (indented, as the object-file export
// prints) into a stream that counts and discards. The baselines are rapidjson's DOM on the same
// wide encoding and with the same reading flags (strict, iterative, correctly rounded numbers),
// and nlohmann::ordered_json, which keeps insertion order but not repeated keys and prints only
// UTF-8 narrow text.
//
// Every iteration runs the three one after the other on the same text, so that they meet the same
// load on the machine; the reported time is pellow's, the counters give each library's MB/s (MB:
// 10^6 characters of the text), pellow's time against each baseline, each library's minor page
// faults per run, and the peak memory of a parse (measured once per size in a child process, as the
// growth of its peak resident set). glibc's allocator runs with its default settings, as in a host;
// after each library's release one request of 4 KB lets glibc do the merging of freed blocks that
// it defers, so that it is not charged to the library that runs next.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iomanip>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <utility>

#include "byte_text.h"
#include "pellow.h"
#include "json/rapidjson.h"

namespace {

using Clock = std::chrono::steady_clock;
using WideDocument = rapidjson::GenericDocument<rapidjson::UTF32<wchar_t>>;
constexpr unsigned kRapidjsonFlags =
    rapidjson::kParseIterativeFlag | rapidjson::kParseFullPrecisionFlag | rapidjson::kParseValidateEncodingFlag;

std::string Number(double value)
{
    char digits[32];
    return std::string(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// One object entry as the out-filer writes it: nested blocks of short keys, whole and fractional
// numbers, UTF-8 texts, a member list with a user member whose keys repeat. $I, $X, $Y and $Z
// stand for numbers that change from entry to entry.
constexpr std::string_view kEntry = R"(        {
            "type": 233, "class": "TR_Part", "name": "Säulenführung Ø12 #$I", "id": $I, "parentId": 1,
            "objectInfo": {"flags": 0,
                "coordinateSystem": {"point": {"x": $X, "y": $Y, "z": $Z}, "vectorX": {"x": 1, "y": 0, "z": 0},
                    "vectorY": {"x": 0, "y": 1, "z": 0}, "vectorZ": {"x": 0, "y": 0, "z": 1}},
                "graphicInfo": {"visible": 1, "selectable": 1, "fileGraphics": 0, "highlightingStyle": 0,
                    "chordHeightTol": 0.05, "angleTol": 0.25, "materialInfo": {"version": 3, "type": 256,
                    "layer": "", "context": 3, "color": 4294967295, "transparency": 0.5}}},
            "members": [
                {"string": {"name": "material", "memberInfo": {"prompt": "Werkstoff", "visible": 1, "parentId": $I},
                    "value": "Stahl – S235JR"}},
                {"real": {"name": "length", "memberInfo": {"expression": "width*2", "visible": 1, "parentId": $I},
                    "value": $Y}},
                {"array": {"name": "holes", "memberInfo": {"visible": 1, "parentId": $I}, "members": [
                    {"point": {"memberInfo": {"visible": 1, "parentId": $I}, "x": $X, "y": 5, "z": 0}}]}},
                {"userMember": {"type": 300, "name": "options", "int": {"value": 2}, "int": {"value": true},
                    "int": {"value": -1}, "point": {"x": $Z, "y": 2, "z": 3}}}
            ]
        })";

std::string Entry(int index)
{
    const std::pair<std::string_view, std::string> numbers[] = {
        {"$I", std::to_string(index + 2)},
        {"$X", Number(index * 0.25)},
        {"$Y", Number(index / 7.0)},
        {"$Z", Number(-1.5e-3 * index)},
    };
    std::string entry(kEntry);
    for (const auto& [mark, number] : numbers) {
        for (std::size_t at = entry.find(mark); at != std::string::npos; at = entry.find(mark, at + number.size())) {
            entry.replace(at, mark.size(), number);
        }
    }
    return entry;
}

// A document of at least `megabytes` million characters, widened byte for byte.
const std::wstring& Text(int megabytes)
{
    static std::map<int, std::wstring> texts;
    std::wstring& text = texts[megabytes];
    if (text.empty()) {
        const std::size_t size = static_cast<std::size_t>(megabytes) * 1000000;
        std::string narrow = "{\n    \"objects\": [\n";
        for (int index = 0; narrow.size() < size; ++index) {
            narrow += (index > 0 ? ",\n" : "") + Entry(index);
        }
        narrow += "\n    ]\n}";
        text = WidenBytes(narrow);
    }
    return text;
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

// rapidjson's writer over a wide stream, in blocks of 4,096 characters as pellow's printer writes.
class BlockOutput {
public:
    using Ch = wchar_t;
    explicit BlockOutput(std::wostream& stream) : stream_(stream) {}
    void Put(Ch character)
    {
        block_[size_++] = character;
        if (size_ == block_.size()) {
            Flush();
        }
    }
    void Flush()
    {
        stream_.write(block_.data(), static_cast<std::streamsize>(size_));
        size_ = 0;
    }

private:
    std::wostream& stream_;
    std::array<Ch, 4096> block_;
    std::size_t size_ = 0;
};

// glibc defers the work of freeing many small blocks to the next large request; this is that
// request, made after each release, so that no library's release is charged to the next one.
void SettleHeap()
{
    void* block = std::malloc(4096);
    benchmark::DoNotOptimize(block);
    std::free(block);
}

long MinorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// One library's part of an iteration: its time and faults, added up over the iterations.
struct Tally {
    double seconds = 0;
    long faults = 0;

    template <class Run> double Add(Run&& run)
    {
        const long faultsBefore = MinorFaults();
        const auto start = Clock::now();
        run();
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        faults += MinorFaults() - faultsBefore;
        seconds += elapsed;
        return elapsed;
    }
};

// One line of /proc/self/status ("VmRSS", "VmHWM") in bytes, -1 when it cannot be read.
double StatusBytes(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(key, 0) == 0) {
            return std::stod(line.substr(line.find(':') + 1)) * 1024;
        }
    }
    return -1;
}

// The growth of the peak resident set while `run` runs, in a child process of its own that first
// gives its free memory back and resets its peak, so that what `run` takes is counted whole.
double PeakMegabytes(const std::function<void()>& run)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return -1;
    }
    const pid_t child = fork();
    if (child == 0) {
        malloc_trim(0);
        double megabytes = -1;
        if (std::ofstream("/proc/self/clear_refs") << "5") {
            const double before = StatusBytes("VmRSS");
            run();
            megabytes = (StatusBytes("VmHWM") - before) / 1e6;
        }
        const ssize_t written = write(pipeEnds[1], &megabytes, sizeof megabytes);
        _exit(written == sizeof megabytes ? 0 : 1);
    }
    close(pipeEnds[1]);
    double megabytes = -1;
    if (read(pipeEnds[0], &megabytes, sizeof megabytes) != sizeof megabytes) {
        megabytes = -1;
    }
    close(pipeEnds[0]);
    waitpid(child, nullptr, 0);
    return megabytes;
}

std::unique_ptr<pellow::JValue> PellowParse(const std::wstring& text)
{
    pellow::JValue* root = nullptr;
    pellow::JFile().readStream(text.c_str(), &root);
    return std::unique_ptr<pellow::JValue>(root);
}

void RapidjsonParse(const std::wstring& text, WideDocument& document)
{
    document.Parse<kRapidjsonFlags>(text.c_str());
    if (document.HasParseError()) {
        throw std::runtime_error("rapidjson refused the benchmark's text");
    }
}

void Report(benchmark::State& state, double megabytes, const std::array<Tally, 3>& tallies)
{
    const char* names[] = {"pellow", "rapidjson", "nlohmann"};
    const double iterations = static_cast<double>(state.iterations());
    for (std::size_t library = 0; library < tallies.size(); ++library) {
        state.counters[std::string(names[library]) + "_MBps"] = megabytes * iterations / tallies[library].seconds;
        state.counters[std::string(names[library]) + "_faults"] =
            static_cast<double>(tallies[library].faults) / iterations;
    }
    state.counters["vs_rapidjson"] = tallies[0].seconds / tallies[1].seconds;
    state.counters["vs_nlohmann"] = tallies[0].seconds / tallies[2].seconds;
}

void Parse(benchmark::State& state)
{
    const int megabytes = static_cast<int>(state.range(0));
    const std::wstring& text = Text(megabytes);
    std::array<Tally, 3> tallies;
    for (auto _ : state) {
        std::unique_ptr<pellow::JValue> tree;
        state.SetIterationTime(tallies[0].Add([&] { tree = PellowParse(text); }));
        tree.reset();
        SettleHeap();
        {
            WideDocument document;
            tallies[1].Add([&] { RapidjsonParse(text, document); });
        }
        SettleHeap();
        {
            nlohmann::ordered_json json;
            tallies[2].Add([&] { json = nlohmann::ordered_json::parse(text); });
        }
        SettleHeap();
    }
    Report(state, static_cast<double>(text.size()) / 1e6, tallies);
    static std::map<int, std::array<double, 3>> peaks;
    if (!peaks.count(megabytes)) {
        peaks[megabytes] = {
            PeakMegabytes([&] { benchmark::DoNotOptimize(PellowParse(text).get()); }), PeakMegabytes([&] {
                WideDocument document;
                RapidjsonParse(text, document);
            }),
            PeakMegabytes([&] { benchmark::DoNotOptimize(nlohmann::ordered_json::parse(text).size()); })};
    }
    state.counters["pellow_peak_MB"] = peaks[megabytes][0];
    state.counters["rapidjson_peak_MB"] = peaks[megabytes][1];
    state.counters["nlohmann_peak_MB"] = peaks[megabytes][2];
}

void Print(benchmark::State& state)
{
    const int megabytes = static_cast<int>(state.range(0));
    const std::wstring& text = Text(megabytes);
    const auto tree = PellowParse(text);
    WideDocument document;
    RapidjsonParse(text, document);
    const auto json = nlohmann::ordered_json::parse(text);
    std::array<Tally, 3> tallies;
    std::size_t printed = 0;
    for (auto _ : state) {
        CountingBuffer<wchar_t> pellowCount;
        std::wostream pellowStream(&pellowCount);
        state.SetIterationTime(tallies[0].Add([&] {
            pellow::JPrintVisitor printer(pellowStream, true);
            tree->accept(printer);
        }));
        CountingBuffer<wchar_t> rapidjsonCount;
        std::wostream rapidjsonStream(&rapidjsonCount);
        tallies[1].Add([&] {
            BlockOutput output(rapidjsonStream);
            rapidjson::PrettyWriter<BlockOutput, rapidjson::UTF32<wchar_t>, rapidjson::UTF32<wchar_t>> writer(output);
            document.Accept(writer);
            output.Flush();
        });
        CountingBuffer<char> nlohmannCount;
        std::ostream nlohmannStream(&nlohmannCount);
        tallies[2].Add([&] { nlohmannStream << std::setw(4) << json; });
        printed = pellowCount.count;
    }
    Report(state, static_cast<double>(printed) / 1e6, tallies);
}

} // namespace

int main(int argc, char** argv)
{
    // Few iterations at the large sizes keep the run to about a minute; medians of the
    // repetitions are reported.
    const struct {
        int megabytes, iterations, repetitions;
    } sizes[] = {{1, 20, 5}, {10, 3, 5}, {100, 1, 3}};
    for (const auto& size : sizes) {
        for (const auto& [name, function] : {std::pair{"Parse", &Parse}, std::pair{"Print", &Print}}) {
            benchmark::RegisterBenchmark(name, function)
                ->Arg(size.megabytes)
                ->Iterations(size.iterations)
                ->Repetitions(size.repetitions)
                ->ReportAggregatesOnly(true)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

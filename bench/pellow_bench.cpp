// The wide JSON library against two baselines on object-file-like texts of 1, 10 and 100 MB:
// reading a wide text into a tree, and printing the tree (indented, as the object-file export
// prints) into a stream that counts and discards. The baselines are rapidjson's DOM on the same
// wide encoding and as strict (iterative, every character checked, numbers rounded correctly),
// and nlohmann::ordered_json, which keeps insertion order but not repeated keys and prints only
// UTF-8 narrow text. Each benchmark measures pellow and one baseline in turns (bench_support.h);
// a tree that was read is released between the calls, outside the measurement, and glibc then
// gets one request of 4 KB, so that the merging of freed blocks that it defers to the next large
// request is not charged to the next call. Before measuring, each size checks that pellow reads
// the text as each baseline does (rapidjson's tree value for value), that pellow and rapidjson
// print the same text, character for character (rapidjson's writer writes into the sink pellow's
// printer writes into, in blocks of the same size, its numbers in pellow's form:
// wide_json_output.h), and that nlohmann's print, UTF-8 with numbers of its own form, reads back
// as what it read. Besides bench_support's counters: each side's MB/s (MB: 10^6 characters of the
// text) and, for reading, the peak memory of one read in a child process that has first handed
// its free memory back (`*_read_peak_MB`), so that memory freed by earlier calls cannot hide what
// the read takes.
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <functional>
#include <iomanip>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <utility>

#include "bench_support.h"
#include "byte_text.h"
#include "pellow.h"
#include "wide_json_output.h"
#include "json/rapidjson.h"

namespace {

using namespace QuilletBench;
using WideDocument = rapidjson::GenericDocument<rapidjson::UTF32<wchar_t>>;
using WideValue = WideDocument::ValueType;
using Json = nlohmann::ordered_json;
constexpr unsigned kRapidjsonFlags =
    rapidjson::kParseIterativeFlag | rapidjson::kParseFullPrecisionFlag | rapidjson::kParseValidateEncodingFlag;

std::string Number(double value)
{
    char digits[32];
    return std::string(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// One object entry as the out-filer writes it: nested blocks of short keys, whole and fractional
// numbers, UTF-8 texts, a member list with a user member whose keys repeat. $I, $X, $Y and $Z
// stand for numbers that change from entry to entry ($Z never zero: rapidjson reads the integer
// -0 as 0, where pellow keeps its sign).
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
        {"$Z", Number(-1.5e-3 * (index + 1))},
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

// rapidjson's pretty writer over a wide stream, in blocks as pellow's printer writes, its numbers
// in the form pellow prints them.
class PellowFormWriter
    : public rapidjson::PrettyWriter<WideBlockOutput, rapidjson::UTF32<wchar_t>, rapidjson::UTF32<wchar_t>> {
public:
    using PrettyWriter::PrettyWriter;
    bool Double(double value)
    {
        WriteAsPellowPrints(static_cast<PrettyWriter&>(*this), value);
        return true;
    }
};

std::unique_ptr<pellow::JValue> PellowRead(const std::wstring& text)
{
    pellow::JValue* root = nullptr;
    pellow::JFile().readStream(text.c_str(), &root);
    return std::unique_ptr<pellow::JValue>(root);
}

std::unique_ptr<WideDocument> RapidjsonRead(const std::wstring& text)
{
    auto document = std::make_unique<WideDocument>();
    document->Parse<kRapidjsonFlags>(text.c_str());
    Require(!document->HasParseError(), "rapidjson reads the benchmark's text");
    return document;
}

void PellowPrint(pellow::JValue& tree, std::wostream& stream)
{
    pellow::JPrintVisitor printer(stream, true);
    tree.accept(printer);
}

void RapidjsonPrint(const WideDocument& document, std::wostream& stream)
{
    WideBlockOutput output(stream);
    PellowFormWriter writer(output);
    document.Accept(writer);
    output.Flush();
}

void NlohmannPrint(const Json& json, std::ostream& stream)
{
    stream << std::setw(4) << json;
}

// The same kinds, keys in the same order (repeated ones included), numbers and texts.
bool SameDocument(pellow::JValue* tree, const WideValue& value)
{
    if (tree == nullptr) {
        return value.IsNull();
    }
    if (pellow::JObject* object = tree->get_jobject()) {
        if (!value.IsObject() || value.MemberCount() != object->size()) {
            return false;
        }
        std::size_t index = 0;
        for (auto member = value.MemberBegin(); member != value.MemberEnd(); ++member, ++index) {
            const pellow::JPair& pair = object->get(index);
            if (pair.first != std::wstring_view(member->name.GetString(), member->name.GetStringLength()) ||
                !SameDocument(pair.second, member->value)) {
                return false;
            }
        }
        return true;
    }
    if (pellow::JArray* array = tree->get_jarray()) {
        if (!value.IsArray() || value.Size() != array->size()) {
            return false;
        }
        for (rapidjson::SizeType index = 0; index < value.Size(); ++index) {
            if (!SameDocument(array->get(index), value[index])) {
                return false;
            }
        }
        return true;
    }
    if (auto* number = dynamic_cast<pellow::JDouble*>(tree)) {
        return value.IsNumber() && value.GetDouble() == number->get_double();
    }
    if (auto* string = dynamic_cast<pellow::JString*>(tree)) {
        return value.IsString() &&
               string->toString() == L"\"" + std::wstring(value.GetString(), value.GetStringLength()) + L"\"";
    }
    return value.IsBool() && value.GetBool() == (dynamic_cast<pellow::JTrue*>(tree) != nullptr);
}

std::wstring PellowText(pellow::JValue& tree)
{
    std::wostringstream text;
    PellowPrint(tree, text);
    return text.str();
}

// The growth of the peak resident set while `run` runs, in a child process that first hands
// its free memory back and resets its peak.
double PeakMegabytes(const std::function<void()>& run)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return -1;
    }
    const pid_t child = fork();
    if (child == 0) {
        malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5";
        const long before = StatusKilobytes("VmRSS");
        run();
        const double megabytes = static_cast<double>(StatusKilobytes("VmHWM") - before) / 1024.0;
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

// glibc defers the merging of many freed small blocks to its next large request; this is that
// request, made outside the measurement.
void SettleHeap()
{
    void* block = std::malloc(4096);
    // Kept as a value: GCC with AddressSanitizer drops the free of a pointer handed over by reference.
    benchmark::DoNotOptimize(static_cast<const void*>(block));
    std::free(block);
}

void SetRates(benchmark::State& state, double megabytes)
{
    state.counters["project_MBps"] = megabytes * 1e3 / state.counters["project_ms"];
    state.counters["baseline_MBps"] = megabytes * 1e3 / state.counters["baseline_ms"];
}

// Reading against one baseline: `read` makes the baseline's tree into its holder, `same` tells
// whether that tree is pellow's.
template <class Tree>
void Read(benchmark::State& state, const std::function<std::unique_ptr<Tree>(const std::wstring&)>& read,
          const std::function<bool(pellow::JValue&, const Tree&)>& same)
{
    const std::wstring& text = Text(static_cast<int>(state.range(0)));
    {
        const auto tree = PellowRead(text);
        Require(same(*tree, *read(text)), "pellow reads the text as the baseline does");
    }
    std::unique_ptr<pellow::JValue> tree;
    std::unique_ptr<Tree> baseline;
    RunInterleaved(
        state, static_cast<double>(text.size()), [&] { tree = PellowRead(text); }, [&] { baseline = read(text); },
        [&] {
            tree.reset();
            baseline.reset();
            SettleHeap();
        });
    SetRates(state, static_cast<double>(text.size()) / 1e6);
    state.counters["project_read_peak_MB"] = PeakMegabytes([&] { benchmark::DoNotOptimize(PellowRead(text).get()); });
    state.counters["baseline_read_peak_MB"] = PeakMegabytes([&] { benchmark::DoNotOptimize(read(text).get()); });
}

// Printing against one baseline, each from its own tree of the same text.
template <class Tree, class Stream>
void Print(benchmark::State& state, const std::unique_ptr<Tree>& baseline,
           const std::function<void(const Tree&, Stream&)>& print)
{
    const std::wstring& text = Text(static_cast<int>(state.range(0)));
    const auto tree = PellowRead(text);
    CountingBuffer<wchar_t> pellowCount;
    std::wostream pellowStream(&pellowCount);
    CountingBuffer<typename Stream::char_type> baselineCount;
    Stream baselineStream(&baselineCount);
    RunInterleaved(
        state, static_cast<double>(text.size()), [&] { PellowPrint(*tree, pellowStream); },
        [&] { print(*baseline, baselineStream); });
    SetRates(state, static_cast<double>(text.size()) / 1e6);
}

void ReadAgainstRapidjson(benchmark::State& state)
{
    Read<WideDocument>(state, RapidjsonRead, [](pellow::JValue& tree, const WideDocument& document) {
        return SameDocument(&tree, document);
    });
}

void ReadAgainstNlohmann(benchmark::State& state)
{
    Read<Json>(
        state, [](const std::wstring& text) { return std::make_unique<Json>(Json::parse(text)); },
        [](pellow::JValue& tree, const Json& json) { return Json::parse(PellowText(tree)) == json; });
}

void PrintAgainstRapidjson(benchmark::State& state)
{
    const std::wstring& text = Text(static_cast<int>(state.range(0)));
    const auto document = RapidjsonRead(text);
    {
        const std::wstring printed = PellowText(*PellowRead(text));
        WideTextComparison comparison(printed);
        std::wostream compared(&comparison);
        RapidjsonPrint(*document, compared);
        Require(comparison.Equal(), "pellow and rapidjson print the same text (they agree in the first " +
                                        std::to_string(comparison.Agreeing()) + " characters)");
    }
    Print<WideDocument, std::wostream>(state, document, RapidjsonPrint);
}

void PrintAgainstNlohmann(benchmark::State& state)
{
    const std::wstring& text = Text(static_cast<int>(state.range(0)));
    const auto json = std::make_unique<Json>(Json::parse(text));
    {
        std::ostringstream printed;
        NlohmannPrint(*json, printed);
        Require(Json::parse(PellowText(*PellowRead(text))) == *json && Json::parse(printed.str()) == *json,
                "pellow and nlohmann print what they read");
    }
    Print<Json, std::ostream>(state, json, NlohmannPrint);
}

} // namespace

int main(int argc, char** argv)
{
    const Plan plan = PlanOf(argc, argv, {1, 10, 100});
    // Repetitions by size keep a whole run to about two minutes.
    const std::map<int, int> repetitions = {{1, 15}, {10, 7}, {100, 3}};
    for (int size : plan.sizes) {
        Register("ReadAgainstRapidjson", size, repetitions.at(size), plan, ReadAgainstRapidjson);
        Register("ReadAgainstNlohmann", size, repetitions.at(size), plan, ReadAgainstNlohmann);
        Register("PrintAgainstRapidjson", size, repetitions.at(size), plan, PrintAgainstRapidjson);
        Register("PrintAgainstNlohmann", size, repetitions.at(size), plan, PrintAgainstNlohmann);
    }
    return RunAll(argc, argv);
}

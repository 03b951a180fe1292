// The filter file: what is read from it (and what is skipped), how it is written, how records
// are found, and how files that cannot be read or written are reported.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <functional>

#include "stand_in_hooks.h"

#include "structure/filter_config_file.h"
#include "tests/unit/structure_test_support.h"
#include "tests/unit/thrown.h"
#include "json/json_utilities.h"

namespace Tarvel {
namespace {

// The directory is declared before the two paths because they are built from it. Input and output
// are different files, so a test can tell what was read from what was written.
class FilterConfigFileTest : public ::testing::Test {
protected:
    // The list read from the text, written back and then compacted, so that a case states
    // every record and field in one line.
    std::string ReadBack(const std::string& text)
    {
        // Both files are overwritten on each call, so cases run in a loop do not see each other's
        // content. The reader's result is dereferenced at once: it has to return a list even for
        // text it cannot parse.
        WriteWholeFile(input_, text);
        WriteFilterConfig(output_, *ReadFilterConfig(input_));
        // Parsing and serialising again drops the indentation but keeps the order of the keys and
        // any repeated ones, since a rapidjson object stores its members as a sequence. That is
        // what lets a case check order and duplicates.
        Document written;
        written.Parse(ReadWholeFile(output_).c_str());
        return JsonUtilities::Serialize(written);
    }

    ScratchDirectory directory_;
    const std::string input_ = directory_.File("in.json");
    const std::string output_ = directory_.File("filterconfig.json");
};

// The six header keys in the order the writer emits them, with empty values. The outer braces are
// left out so that member entries can follow.
constexpr char kNoKeys[] = R"("$name":"","$class":"","$id":"","$flags":"","$coordinateSystem":"","$geometryIdList":"")";

// The members are appended straight after the last header key, so a text that is not empty has to
// begin with a comma, as in ',"m":{...}'.
std::string ClassWithoutKeys(const std::string& members = "")
{
    return std::string("{") + kNoKeys + members + "}";
}

TEST_F(FilterConfigFileTest, WhatIsNotInTheExpectedFormIsLeftOut)
{
    // A parser that called itself for each bracket would go 100,000 calls deep and could exhaust
    // the stack. The input has to end as an empty list like other text that is not valid JSON.
    const std::string nested(100000, '[');
    // Values of the wrong kind become empty texts, while entries that are no objects vanish. A
    // repeated header key takes its last value, so "$flags" ends as "f2", but repeated classes and
    // members are kept side by side. "$Name" is dropped because header keys are matched by case.
    // In "odd", the text from the array under "more" comes back in doWrite.
    struct Case {
        const char* what;
        std::string file;
        std::string readBack;
    } cases[] = {
        {"an empty object", "{}", "{}"},
        {"not JSON", R"({"TR_Part": {)", "{}"},
        {"a comment", "{/* x */}", "{}"},
        {"a trailing comma", R"({"TR_Part": {},})", "{}"},
        {"an empty file", "", "{}"},
        {"deep nesting", nested, "{}"},
        {"a top-level array", R"([{"TR_Part": {}}])", "{}"},
        {"a top-level text", R"("TR_Part")", "{}"},
        {"class entries that are no objects", R"({"A": 5, "B": [], "C": null, "D": {}})",
         R"({"D":)" + ClassWithoutKeys() + "}"},
        {"header keys of every kind",
         R"({"A": {"$name": "n", "$class": 5, "$id": "", "$flags": "f1", "$flags": "f2",
                   "$geometryIdList": ["g"], "$Name": "ignored", "$coordinateSystem": null}})",
         R"({"A":{"$name":"n","$class":"","$id":"","$flags":"f2","$coordinateSystem":"","$geometryIdList":""}})"},
        {"member entries",
         R"({"A": {"len": {"name": "length", "dataType": "boolean", "doWrite": ["visible", 1, null, "expression"]},
                   "bare": {}, "odd": {"name": 5, "dataType": [], "more": ["x"], "doWrite": [{}]},
                   "skipped": 5, "alsoSkipped": [], "*": {"name": "all"}}})",
         R"({"A":{)" + std::string(kNoKeys) +
             R"(,"len":{"name":"length","dataType":"boolean","doWrite":["visible","expression"]},)"
             R"("bare":{"name":"","dataType":"","doWrite":[]},)"
             R"("odd":{"name":"","dataType":"","doWrite":["x"]},)"
             R"("*":{"name":"all","dataType":"","doWrite":[]}}})"},
        {"names taken byte for byte", "{\"S\xC3\xA4ule\xFF\": {\"$name\": \"n\xFF\"}}",
         "{\"S\xC3\xA4ule\xFF\":{\"$name\":\"n\xFF\",\"$class\":\"\",\"$id\":\"\",\"$flags\":\"\","
         "\"$coordinateSystem\":\"\",\"$geometryIdList\":\"\"}}"},
        {"repeated classes and members, all kept in file order",
         R"({"A": {"m": {"name": "1"}, "m": {"name": "2"}}, "A": {}})",
         R"({"A":)" +
             ClassWithoutKeys(R"(,"m":{"name":"1","dataType":"","doWrite":[]},)"
                              R"("m":{"name":"2","dataType":"","doWrite":[]})") +
             R"(,"A":)" + ClassWithoutKeys() + "}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Compared byte by byte. The byte FF cannot occur in valid UTF-8, so its case passes only
        // if neither reader nor writer checks or converts the encoding.
        EXPECT_EQ(ReadBack(c.file), c.readBack);
    }
}

// A file that does not parse selects nothing, as before, but the kernel's message log says so,
// with rapidjson's reason and where it stopped; a byte-order mark is no such reason.
TEST_F(FilterConfigFileTest, AFileThatDoesNotParseIsReportedAsAWarning)
{
    // The offset counts the offending character as already read. In the comment case the slash is
    // the second character, giving 2. With a byte-order mark its three bytes count too: the brace
    // is byte 4 and the comma byte 5. An empty file gives 0.
    struct Case {
        const char* what;
        std::string file;
        std::string readBack;
        std::string message; // "" for none
    } cases[] = {
        {"a trailing comma", R"({"TR_Part": {},})", "{}", "Missing a name for object member. (at offset 16)"},
        {"a comment", "{/* x */}", "{}", "Missing a name for object member. (at offset 2)"},
        {"an empty file", "", "{}", "The document is empty. (at offset 0)"},
        {"a byte-order mark", "\xEF\xBB\xBF{\"A\": {\"$name\": \"n\"}}",
         R"({"A":{"$name":"n","$class":"","$id":"","$flags":"","$coordinateSystem":"","$geometryIdList":""}})", ""},
        {"a byte-order mark before a comma too many", "\xEF\xBB\xBF{,}", "{}",
         "Missing a name for object member. (at offset 5)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the messages of the case before, as the size check below expects just one.
        StandIn::ResetKernel();
        // The text is read once by the code under test; the written file goes to rapidjson
        // directly. So one bad input can account for one message and no more.
        EXPECT_EQ(ReadBack(c.file), c.readBack);
        // The mark alone is accepted: the class behind it is read, and nothing may be logged.
        if (c.message.empty()) {
            EXPECT_TRUE(StandIn::LogMessages().empty());
            continue;
        }
        // Stops the test if nothing was logged, because the next lines use the first message.
        ASSERT_EQ(StandIn::LogMessages().size(), 1u);
        EXPECT_EQ(StandIn::LogMessages()[0].text, "The filter file \"" + input_ + "\" is no valid JSON: " + c.message +
                                                      ". The export writes what an empty filter file admits.");
        EXPECT_EQ(StandIn::LogMessages()[0].level, 1);
    }
}

// The new file is written beside the old one and takes its place only when complete: a write that
// fails half-way leaves the old file as it was and nothing beside it.
TEST_F(FilterConfigFileTest, AWriteThatFailsHalfWayKeepsTheOldFile)
{
    // Written by hand in a compact form the writer does not produce, so even a rewrite with the
    // same content would be noticed.
    WriteWholeFile(output_, R"({"Old": {}})");
    FilterConfigList list;
    // A default class takes six header lines, far more than 10 bytes, so a hundred of them are
    // sure to pass the limit of 1,000 bytes.
    for (int i = 0; i < 100; ++i) {
        list.AddClass(FilterConfigClass::MakeDefault("C" + std::to_string(i)));
    }
    // Files may grow to 1,000 bytes only: the write fails as on a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    // Exceeding the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write returns an error instead, and the code under test can report it.
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Lowers the soft limit and keeps the hard one. A process without privileges cannot raise a
    // hard limit again, so lowering it would make the restoration below fail.
    const rlimit small{1000, limit.rlim_max};
    setrlimit(RLIMIT_FSIZE, &small);
    // The result is stored and examined later, so that no failing expectation runs while the limit
    // is in force.
    const Thrown thrown = ThrownBy([&] { WriteFilterConfig(output_, list); });
    // The limit holds for the whole process. Left in place, it would make later writes fail, those
    // of other tests included.
    setrlimit(RLIMIT_FSIZE, &limit);

    EXPECT_EQ(thrown, Thrown::AsRuntimeError("The filter file \"" + output_ + "\" cannot be written: File too large."));
    EXPECT_EQ(ReadWholeFile(output_), R"({"Old": {}})");
    // The input file has not been written yet in this test, so the single entry is the old output
    // file. A second one would be a leftover of the failed write.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory_.Path()), {}), 1);

    // The same list goes through once the limit is lifted, so the failure above came from the
    // limit and not from the list.
    WriteFilterConfig(output_, list);
    // ReadBack creates the input file on the way, which is why the count below rises from 1 to 2.
    EXPECT_EQ(ReadBack(ReadWholeFile(output_)).substr(0, 6), R"({"C0":)");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory_.Path()), {}), 2) << "in, out and no other";
}

TEST_F(FilterConfigFileTest, IsWrittenIndentedByFourSpacesWithoutALineBreakAtTheEnd)
{
    FilterConfigList list;
    FilterConfigClass& part = list.AddClass(FilterConfigClass::MakeDefault("TR_Part"));
    // Differs from the default to show that a header key with an empty value is still written.
    part.nameKey = "";
    part.AddMember(FilterConfigMember::MakeDefault("mass"));
    // The fields are the key in the file, the name, the data type and the list of what to write.
    // With an empty list the brackets stay together on one line.
    part.AddMember({"flag", "isFlag", "boolean", {}});
    // A class without a name is written under the empty key and not skipped.
    list.AddClass(std::make_unique<FilterConfigClass>());

    WriteFilterConfig(output_, list);
    // The line breaks and blanks inside the raw string are part of the expectation, so it must not
    // be indented along with the code. It ends right after the last brace, which checks that no
    // line break follows.
    EXPECT_EQ(ReadWholeFile(output_), R"({
    "TR_Part": {
        "$name": "",
        "$class": "class",
        "$id": "id",
        "$flags": "flags",
        "$coordinateSystem": "coordinateSystem",
        "$geometryIdList": "geometryIdList",
        "mass": {
            "name": "mass",
            "dataType": "undefined",
            "doWrite": [
                "visible",
                "expression"
            ]
        },
        "flag": {
            "name": "isFlag",
            "dataType": "boolean",
            "doWrite": []
        }
    },
    "": {
        "$name": "",
        "$class": "",
        "$id": "",
        "$flags": "",
        "$coordinateSystem": "",
        "$geometryIdList": ""
    }
})");
}

TEST_F(FilterConfigFileTest, RecordsAreFoundByExactNameFirstMatchFirst)
{
    // The third class differs from the first two by a trailing blank alone, so a lookup that
    // trimmed names would mix them up.
    WriteWholeFile(input_, R"({"TR_Part": {"$name": "first", "mass": {"name": "m1"}, "mass": {"name": "m2"}},
                              "TR_Part": {"$name": "second"}, "TR_Part ": {"$name": "spaced"}})");
    const auto list = ReadFilterConfig(input_);
    ASSERT_EQ(list->GetClasses().size(), 3u);
    const FilterConfigClass* part = list->FindClass("TR_Part");
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->nameKey, "first");
    // Comparing addresses proves that the first record itself is returned, and not another one of
    // the same name.
    EXPECT_EQ(part, list->GetClasses().front().get());
    EXPECT_EQ(list->FindClass("TR_Part ")->nameKey, "spaced");
    EXPECT_EQ(list->FindClass("tr_part"), nullptr);
    EXPECT_EQ(list->FindClass("TR_Par"), nullptr);
    ASSERT_NE(part->FindMember("mass"), nullptr);
    EXPECT_EQ(part->FindMember("mass")->name, "m1");
    EXPECT_EQ(part->FindMember("Mass"), nullptr);
    // "*" is looked up like an ordinary name and does not match "mass" as a pattern would.
    EXPECT_EQ(part->FindMember("*"), nullptr);
}

TEST_F(FilterConfigFileTest, AddedRecordsKeepTheFirstMatchAndStayWhereTheyAre)
{
    FilterConfigList list;
    // These references are held while a thousand records are added to each container. If the
    // records lay directly in a growing vector, a reallocation would leave the references
    // dangling.
    FilterConfigClass& first = list.AddClass(FilterConfigClass::MakeDefault("A"));
    const FilterConfigMember& member = first.AddMember(FilterConfigMember::MakeDefault("m"));
    for (int i = 0; i < 1000; ++i) {
        // In round 500 a second "A" and a second "m" are added, so the lookups below have a later
        // duplicate to ignore.
        list.AddClass(FilterConfigClass::MakeDefault(i == 500 ? "A" : "C" + std::to_string(i)));
        first.AddMember(FilterConfigMember::MakeDefault(i == 500 ? "m" : "m" + std::to_string(i)));
    }
    EXPECT_EQ(list.FindClass("A"), &first);
    EXPECT_EQ(first.FindMember("m"), &member);
    EXPECT_EQ(member.memberName, "m");
    EXPECT_EQ(first.FindMember("m999")->memberName, "m999");
}

TEST_F(FilterConfigFileTest, AFileThatCannotBeReadOrWrittenIsAnErrorNamingIt)
{
    const std::string missing = directory_.File("missing.json");
    const std::string folder = directory_.File("folder.json");
    std::filesystem::create_directory(folder);
    const std::string inMissingFolder = directory_.File("no/such/filterconfig.json");
    // A FIFO without a writer would block a reader that waited for one.
    const std::string fifo = directory_.File("fifo.json");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    // The lambdas refer to the local paths above, which therefore have to outlive the loop. A
    // directory can be opened and fails at reading, hence its different wording; the FIFO and the
    // device are turned away by their file type, as reading from /dev/zero would not end. Writing
    // to /dev/full always reports a full disk.
    struct Case {
        const char* what;
        std::function<void()> call;
        std::string text;
    } cases[] = {
        {"missing", [&] { ReadFilterConfig(missing); },
         "The filter file \"" + missing + "\" cannot be opened for reading: No such file or directory."},
        {"a directory", [&] { ReadFilterConfig(folder); },
         "The filter file \"" + folder + "\" cannot be read: Is a directory."},
        {"a FIFO", [&] { ReadFilterConfig(fifo); },
         "The filter file \"" + fifo + "\" cannot be opened for reading: it is not a regular file."},
        {"a device", [&] { ReadFilterConfig("/dev/zero"); },
         "The filter file \"/dev/zero\" cannot be opened for reading: it is not a regular file."},
        {"in a missing directory", [&] { WriteFilterConfig(inMissingFolder, FilterConfigList()); },
         "The filter file \"" + inMissingFolder + "\" cannot be written: No such file or directory."},
        {"over a directory", [&] { WriteFilterConfig(folder, FilterConfigList()); },
         "The filter file \"" + folder + "\" cannot be written: Is a directory."},
        {"on a full device", [&] { WriteFilterConfig("/dev/full", FilterConfigList()); },
         "The filter file \"/dev/full\" cannot be written: No space left on device."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The whole message is compared, including the reason supplied by the system, such as "Is
        // a directory".
        EXPECT_EQ(ThrownBy(c.call), Thrown::AsRuntimeError(c.text));
    }
}

} // namespace
} // namespace Tarvel

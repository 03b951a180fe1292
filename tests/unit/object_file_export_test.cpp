// The object-file export services (Quillet::ExportJSON, the dispatcher's ids 0 and 2), the path
// rule they share with the import, and the out-filer's entry in the kernel's type registry.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "drawing_builder.h"
#include "filer/filer_registration.h"
#include "filer/normalize_path_separators.h"
#include "object_file_test_support.h"
#include "service/dispatcher.h"
#include "service/quillet.h"
#include "stand_in_hooks.h"
#include "tests/scratch_directory.h"
#include "thrown.h"

namespace Tarvel {
namespace {

using namespace TarvelApp;
using namespace TarvelApp::Build;

constexpr int kRenumberBit = 0x10;
constexpr int kAlwaysSetBit = 0x20;

std::string Contents(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class ObjectFileExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        part_ = drawing_.Object("TR_Part", "Grundplatte für Säule").Member(Id("partner", 1)).IdNumber();
    }

    static AllMemb Call(int id, std::vector<AllMemb> args) { return DispatchServiceFunction(nullptr, id, args); }
    // What the string export gives, at that version, as the kernel sees it.
    std::string StringExport(std::vector<AllMemb> args) const { return Call(2, std::move(args))->GetAllAsString(); }
    std::vector<std::filesystem::path> Files() const
    {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(directory_.Path())) {
            if (entry.is_regular_file()) {
                files.push_back(entry.path());
            }
        }
        return files;
    }

    DrawingBuilder drawing_;
    const ScratchDirectory directory_;
    int32_t part_ = 0;
};

// The string export: pretty, at the default version unless one is given, no option bit set, the
// kernel's bytes unchanged.
TEST_F(ObjectFileExportTest, TheStringExportIsThePrettyDocumentAtTheVersionGiven)
{
    const std::string text = StringExport({Array({Id(part_)})});
    EXPECT_EQ(StandIn::LastExportFilerOptions(), 0);
    EXPECT_EQ(text, Exported({part_}, {.pretty = true}));
    EXPECT_EQ(text.find("{\n    \"objects\": [\n        {\n            \"type\": 233,\n            \"class\": "
                        "\"TR_Part\",\n            \"name\": \"Grundplatte f\xC3\xBCr S\xC3\xA4ule\""),
              0u);
    EXPECT_EQ(StringExport({Array({Id(part_)}), Number(10.4)}), Exported({part_}, {.version = 10, .pretty = true}));
    EXPECT_EQ(StringExport({Array({})}), "{\n    \"objects\": []\n}");
    EXPECT_TRUE(Files().empty());
}

TEST_F(ObjectFileExportTest, TheFileExportMakesTheDirectoriesAndWritesThePrettyDocument)
{
    const std::filesystem::path file = directory_.Path() / "out" / "dir" / "file.json";
    Quillet::ExportJSON(file.string(), ObjectList({part_}), -1, false);
    EXPECT_EQ(StandIn::LastExportFilerOptions(), kAlwaysSetBit);
    EXPECT_EQ(Contents(file), Exported({part_}, {.pretty = true}));
    EXPECT_EQ(Files(), std::vector<std::filesystem::path>{file}) << "nothing beside it";

    // Backslashes are separators; an existing file is replaced.
    std::string backslashed = (directory_.Path() / "a" / "b.json").string();
    std::replace(backslashed.begin(), backslashed.end(), '/', '\\');
    std::ofstream(file) << "old";
    Quillet::ExportJSON(backslashed, ObjectList({part_}), 10, true);
    Quillet::ExportJSON(file.string(), ObjectList({part_}), 10, true);
    EXPECT_EQ(StandIn::LastExportFilerOptions(), kRenumberBit | kAlwaysSetBit);
    const std::string renumbered = Exported({part_}, {.version = 10, .pretty = true, .options = kRenumberBit});
    EXPECT_EQ(Contents(directory_.Path() / "a" / "b.json"), renumbered);
    EXPECT_EQ(Contents(file), renumbered);
}

// The dispatcher's conversions: the version rounded, the switch true when it rounds to a number
// other than 0.
TEST_F(ObjectFileExportTest, TheFileServiceRoundsItsNumbersAndDefaultsToNoRenumbering)
{
    const std::string file = (directory_.Path() / "x.json").string();
    const struct {
        std::vector<AllMemb> tail;
        ExportSetup setup;
    } cases[] = {
        {{}, {.pretty = true}},
        {{Number(2.5)}, {.version = 3, .pretty = true}},
        {{Number(-1), Number(0.4)}, {.pretty = true}},
        {{Number(-1), Number(-0.5)}, {.pretty = true, .options = kRenumberBit}},
    };
    for (const auto& item : cases) {
        std::vector<AllMemb> args = {Text(file), Array({Id(part_)})};
        args.insert(args.end(), item.tail.begin(), item.tail.end());
        EXPECT_TRUE(Call(0, args).IsNull());
        EXPECT_EQ(Contents(file), Exported({part_}, item.setup)) << args.size();
    }
}

// Replacing a file keeps what the user set up at the path: the file's permissions, and a symbolic
// link, which is written through.
TEST_F(ObjectFileExportTest, AReplacedFileKeepsItsPermissionsAndALinkIsWrittenThrough)
{
    const std::filesystem::path file = directory_.Path() / "real.json";
    const std::filesystem::path link = directory_.Path() / "link.json";
    std::ofstream(file) << "old";
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                           std::filesystem::perms::group_read);
    std::filesystem::create_symlink(file, link);
    Quillet::ExportJSON(link.string(), ObjectList({part_}), -1, false);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(Contents(file), Exported({part_}, {.pretty = true}));
    EXPECT_EQ(std::filesystem::status(file).permissions(), std::filesystem::perms::owner_read |
                                                               std::filesystem::perms::owner_write |
                                                               std::filesystem::perms::group_read);
}

// A path that cannot be written is refused with its text before anything is exported, and
// leaves no file; the directories made before stay.
TEST_F(ObjectFileExportTest, APathThatCannotBeOpenedFailsWithItsTextAndLeavesNoFile)
{
    std::ofstream(directory_.Path() / "plain") << "a file";
    const std::string cases[] = {(directory_.Path() / "plain" / "x.json").string(),
                                 (directory_.Path() / "sub").string() + "/", directory_.Path().string()};
    for (const std::string& path : cases) {
        SCOPED_TRACE(path);
        EXPECT_EQ(ThrownBy([&] { Quillet::ExportJSON(path, ObjectList({part_}), -1, false); }),
                  Thrown::AsText(path + " could not be opened"));
    }
    EXPECT_EQ(Files(), std::vector<std::filesystem::path>{directory_.Path() / "plain"});
    EXPECT_EQ(Contents(directory_.Path() / "plain"), "a file");
}

// An export that fails after the file was opened leaves the path as it was: no file, or the old one.
TEST_F(ObjectFileExportTest, AFailedExportLeavesNoHalfWrittenFile)
{
    const std::filesystem::path file = directory_.Path() / "x.json";
    const MemberPTR<ArrayMem> notObjects(Array({Id(part_), Number(3)}));
    EXPECT_EQ(ThrownBy([&] { Quillet::ExportJSON(file.string(), notObjects, -1, false); }).kind, "TRException*");
    EXPECT_TRUE(Files().empty());

    std::ofstream(file) << "the last good export";
    const AllMemb broken = Point("p", 0, 0, 0);
    static_cast<Punkt*>(broken.GetMember())->point = UnknownPTR<TRPoint3d>();
    const int32_t brokenPart = drawing_.Object("TR_Part", "B").Member(broken).IdNumber();
    EXPECT_EQ(ThrownBy([&] { Quillet::ExportJSON(file.string(), ObjectList({brokenPart}), -1, false); }),
              Thrown::AsText("Uninitialized UnknownPTR"));
    EXPECT_EQ(Files(), std::vector<std::filesystem::path>{file});
    EXPECT_EQ(Contents(file), "the last good export");
}

// A number that is not finite and arrays nested deeper than any reader takes (far deeper, for the
// walk's sake) fail both exports before anything is written: the file stays as it was, the string
// export gives no text.
TEST_F(ObjectFileExportTest, WhatNoReaderCouldTakeBackFailsBothExportsBeforeAnythingIsWritten)
{
    AllMemb nested = Number(1);
    for (int level = 0; level < 100000; ++level) {
        nested = Array({nested});
    }
    const int32_t deep = drawing_.Object("TR_Part", "Tief").Member(nested).IdNumber();
    const int32_t notFinite =
        drawing_.Object("TR_Part", "Teil").Member(Number("Länge", std::numeric_limits<double>::quiet_NaN())).IdNumber();
    const std::pair<int32_t, std::string> cases[] = {
        {notFinite, "The member \"Länge\" in \"Teil\" cannot be exported: its \"value\" is NaN, and the object file "
                    "holds finite numbers only."},
        {deep, "A member without a name in \"Tief" + std::string(331, '.') +
                   "\" cannot be exported: its elements would stand inside 332 nested arrays, and the object file is "
                   "read back with at most 331."},
    };
    const std::filesystem::path file = directory_.Path() / "x.json";
    std::ofstream(file) << "the last good export";
    for (const auto& [object, error] : cases) {
        SCOPED_TRACE(object);
        EXPECT_EQ(ThrownBy([&] {
                      Quillet::ExportJSON(file.string(), ObjectList({part_, object}), -1, false);
                  }),
                  Thrown::AsText(error));
        EXPECT_EQ(Files(), std::vector<std::filesystem::path>{file});
        EXPECT_EQ(Contents(file), "the last good export");
        EXPECT_EQ(ThrownBy([&] { StringExport({Array({Id(part_), Id(object)})}); }), Thrown::AsText(error));
    }
}

// A file that cannot be written whole (the disk full, here a file size limit) fails the export
// with its text, instead of leaving a cut document that reads as success.
TEST_F(ObjectFileExportTest, AFileThatCannotBeWrittenWholeFailsTheExport)
{
    for (int index = 0; index < 200; ++index) {
        drawing_.Object("TR_Part", "P" + std::to_string(index)).Member(Text("t", std::string(100, 'x')));
    }
    const std::filesystem::path file = directory_.Path() / "x.json";
    std::ofstream(file) << "the last good export";
    rlimit previous{};
    getrlimit(RLIMIT_FSIZE, &previous);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = previous;
    small.rlim_cur = 64 * 1024;
    setrlimit(RLIMIT_FSIZE, &small);
    const Thrown thrown = ThrownBy([&] { Quillet::ExportJSON(file.string(), ObjectList({1}), -1, false); });
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_EQ(thrown, Thrown::AsText(file.string() + " could not be written"));
    EXPECT_EQ(Files(), std::vector<std::filesystem::path>{file});
    EXPECT_EQ(Contents(file), "the last good export");
}

TEST(NormalizePathSeparatorsTest, EveryBackslashBecomesASlash)
{
    const std::pair<std::string, std::string> cases[] = {
        {"C:\\Daten\\Teil.json", "C:/Daten/Teil.json"},
        {"\\\\server\\\\share\\", "//server//share/"},
        {"a/b\\c", "a/b/c"},
        {"", ""},
    };
    for (const auto& [path, normalized] : cases) {
        EXPECT_EQ(NormalizePathSeparators(path), normalized) << path;
    }
}

// The kernel makes the out-filer by its number: a new, unopened filer each time, which it owns
// and destroys through its virtual destructor.
TEST(OutFilerRegistrationTest, TheRegistryMakesANewUnopenedOutFilerUnderType308)
{
    EXPECT_EQ(UnknownRegistry::TypName(308), "JSONOutFilerVisitor");
    EXPECT_EQ(UnknownRegistry::Description(308), "JSON OutFiler for object files");
    const long live = StandIn::LiveObjects();
    Unknown* first = UnknownRegistry::Generate(308, true);
    Unknown* second = UnknownRegistry::Generate(308, true);
    ASSERT_NE(first, second);
    auto* filer = dynamic_cast<JSONOutFilerVisitor*>(first);
    ASSERT_NE(filer, nullptr);
    EXPECT_NE(dynamic_cast<JSONOutFilerVisitor*>(second), nullptr);
    EXPECT_EQ(filer->jsonHelper, nullptr);
    EXPECT_EQ(filer->outputStream, nullptr);
    EXPECT_EQ(StandIn::LiveObjects(), live + 2);
    delete first;
    delete second;
    EXPECT_EQ(StandIn::LiveObjects(), live);
}

} // namespace
} // namespace Tarvel

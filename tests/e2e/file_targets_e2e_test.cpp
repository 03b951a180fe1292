// tarvel writing and reading files that are no plain new file: a device node, FIFOs with and
// without a reader, a read-only filter file, a link planted where the new file goes, a file of
// two links; and imports of what is no regular file, and of a file with a byte-order mark. A
// run that would wait or read for ever is ended after ten seconds, so that it fails instead.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "tarvel_process.h"
#include "tests/fifo_reader.h"
#include "tests/scratch_directory.h"

namespace Tarvel {
namespace {

using TarvelApp::testing::Contents;
using TarvelApp::testing::Outcome;
using TarvelApp::testing::RunProgram;
using TarvelApp::testing::RunTarvel;

// tarvel, ended after ten seconds; a run that was ended has status 124.
Outcome RunTarvelForAWhile(const std::vector<std::string>& arguments)
{
    std::vector<std::string> timed = {"10", TARVEL_PATH};
    timed.insert(timed.end(), arguments.begin(), arguments.end());
    return RunProgram("/usr/bin/timeout", timed);
}

class FileTargetsE2eTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const Outcome exported = RunTarvel({"Vesh_JSONExportStr([#4])"});
        ASSERT_EQ(exported.status, 0) << exported.err;
        // The text printed, without the line break that tarvel adds.
        text_ = exported.out.substr(0, exported.out.size() - 1);
    }

    static mode_t Kind(const std::string& name)
    {
        struct stat status {};
        return lstat(name.c_str(), &status) == 0 ? status.st_mode & S_IFMT : 0;
    }
    static Outcome Refused(const std::string& call, const std::string& text)
    {
        return {1, "", "tarvel: " + call + ": " + text + "\n"};
    }

    // The working directory, where tarvel writes.
    const ScratchDirectory directory_;
    const ScopedWorkingDirectory workingIn_{directory_.Path()};
    // The object file of #4.
    std::string text_;
};

TEST_F(FileTargetsE2eTest, AnExportOntoADeviceNodeWritesIntoTheDevice)
{
    if (mknod("nul", S_IFCHR | 0666, makedev(1, 3)) != 0) {
        GTEST_SKIP() << "no device node can be made here: " << std::strerror(errno);
    }
    EXPECT_EQ(RunTarvel({"Vesh_JSONExport(\"nul\", [#4])"}), (Outcome{0, "", ""}));
    EXPECT_EQ(Kind("nul"), S_IFCHR);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory_.Path()), {}), 1);
}

TEST_F(FileTargetsE2eTest, AFifoIsWrittenForItsReaderAndRefusedAtOnceWithoutOne)
{
    ASSERT_EQ(mkfifo("fifo", 0644), 0);
    const std::string call = "Vesh_JSONExport(\"fifo\", [#4])";
    EXPECT_EQ(RunTarvelForAWhile({call}), Refused(call, "fifo could not be opened"));
    EXPECT_EQ(Kind("fifo"), S_IFIFO);

    FifoReader reader("fifo");
    EXPECT_EQ(RunTarvelForAWhile({call}), (Outcome{0, "", ""}));
    EXPECT_EQ(reader.Finish(), text_);
    EXPECT_EQ(Kind("fifo"), S_IFIFO);
}

TEST_F(FileTargetsE2eTest, AReadOnlyFilterFileIsRefusedAndKept)
{
    std::filesystem::create_directory("app");
    std::ofstream("app/filterconfig.json") << "{}";
    std::filesystem::permissions("app/filterconfig.json", std::filesystem::perms::owner_read |
                                                              std::filesystem::perms::group_read |
                                                              std::filesystem::perms::others_read);
    const std::string call = "Vesh_JSONWriteFilterConfigFile(#root)";
    const Outcome outcome = RunTarvel({"--app-dir", "app", call});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "tarvel: " + call +
                               ": The filter file \"app/filterconfig.json\" cannot be written: Permission denied.\n");
    EXPECT_EQ(Contents("app/filterconfig.json"), "{}");
    EXPECT_EQ(std::filesystem::status("app/filterconfig.json").permissions(), std::filesystem::perms::owner_read |
                                                                                  std::filesystem::perms::group_read |
                                                                                  std::filesystem::perms::others_read);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("app"), {}), 1);
}

// Links planted at the names the new file would take are passed by, and what they name is left
// alone, whether it exists or not.
TEST_F(FileTargetsE2eTest, LinksPlantedWhereTheNewFileGoesAreLeftAlone)
{
    std::ofstream("parts.json") << "old";
    std::ofstream("victim") << "victim";
    std::filesystem::create_symlink("victim", "parts.json.part");
    std::filesystem::create_symlink("nowhere", "parts.json.part1");
    EXPECT_EQ(RunTarvel({"Vesh_JSONExport(\"parts.json\", [#4])"}), (Outcome{0, "", ""}));
    EXPECT_EQ(Contents("parts.json"), text_);
    EXPECT_EQ(Contents("victim"), "victim");
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status("nowhere")));
    EXPECT_EQ(Kind("parts.json.part"), S_IFLNK);
    EXPECT_EQ(Kind("parts.json.part1"), S_IFLNK);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory_.Path()), {}), 4);
}

TEST_F(FileTargetsE2eTest, AFileOfTwoLinksIsWrittenForBothNames)
{
    std::ofstream("parts.json") << "old";
    std::filesystem::create_hard_link("parts.json", "other.json");
    EXPECT_EQ(RunTarvel({"Vesh_JSONExport(\"parts.json\", [#4])"}), (Outcome{0, "", ""}));
    EXPECT_EQ(Contents("parts.json"), text_);
    EXPECT_EQ(Contents("other.json"), text_);
    EXPECT_EQ(std::filesystem::hard_link_count("parts.json"), 2u);
}

TEST_F(FileTargetsE2eTest, AnImportOfWhatIsNoRegularFileFailsAtOnce)
{
    ASSERT_EQ(mkfifo("fifo.json", 0644), 0);
    std::filesystem::create_directory("folder.json");
    for (const std::string path : {"/dev/zero", "fifo.json", "folder.json"}) {
        SCOPED_TRACE(path);
        const std::string call = "OBJ_JSONImport(\"" + path + "\")";
        EXPECT_EQ(RunTarvelForAWhile({call}), Refused(call, "pellow: cannot open " + path + ": not a regular file"));
    }
}

TEST_F(FileTargetsE2eTest, AFileThatBeginsWithAByteOrderMarkImportsAsWithoutIt)
{
    std::ofstream("plain.json", std::ios::binary) << text_;
    std::ofstream("marked.json", std::ios::binary) << "\xEF\xBB\xBF" << text_;
    const Outcome plain = RunTarvel({"--empty", "--list", "OBJ_JSONImport(\"plain.json\")"});
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_NE(plain.out.find("\tobject\t"), std::string::npos);
    EXPECT_EQ(RunTarvel({"--empty", "--list", "OBJ_JSONImport(\"marked.json\")"}), plain);
}

} // namespace
} // namespace Tarvel

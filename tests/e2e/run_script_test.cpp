// scripts/run.sh as a user runs it, with the tarvel of this build (QUILLET_TARVEL, so nothing is
// installed or built): the README's examples as they stand there, standard output that carries
// tarvel's output alone, relative paths taken from the caller's working directory, and the main
// job's folder with every file it lists.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tarvel_process.h"
#include "tests/scratch_directory.h"

namespace {

using TarvelApp::testing::Contents;
using TarvelApp::testing::Outcome;
using ::testing::StartsWith;

const std::filesystem::path kSource = QUILLET_SOURCE_DIR;

// The README's example block: the lines of the first fenced block after the marker that names
// this test.
std::vector<std::string> ReadmeExamples()
{
    std::istringstream readme(Contents(kSource / "README.md"));
    std::vector<std::string> examples;
    bool marked = false, inBlock = false;
    for (std::string line; std::getline(readme, line);) {
        if (!marked) {
            marked = line.find("ReadmeExamplesTest runs each line of the next block") != std::string::npos;
        } else if (line.starts_with("```")) {
            if (inBlock) {
                return examples;
            }
            inBlock = true;
        } else if (inBlock && !line.empty()) {
            examples.push_back(line);
        }
    }
    ADD_FAILURE() << "README.md holds no example block after the marker of ReadmeExamplesTest";
    return {};
}

// A scratch working directory whose scripts/ is the repository's, as a clone's folder is.
class RunScriptTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directory_symlink(kSource / "scripts", directory_.Path() / "scripts");
    }

    // Runs a shell command line in the scratch directory, a pipeline failing when any part does.
    Outcome Shell(const std::string& line, const std::string& tarvel = TARVEL_PATH) const
    {
        return TarvelApp::testing::RunProgram("/bin/bash", {"-o", "pipefail", "-c", line}, "",
                                              {directory_.Path(), {{"QUILLET_TARVEL", tarvel}}});
    }
    Outcome Tarvel(const std::vector<std::string>& arguments) const
    {
        return TarvelApp::testing::RunTarvel(arguments, "", {directory_.Path(), {}});
    }

    const Tarvel::ScratchDirectory directory_;
};

using ReadmeExamplesTest = RunScriptTest;

TEST_F(ReadmeExamplesTest, RunAsWrittenInOrder)
{
    const std::vector<std::string> examples = ReadmeExamples();
    ASSERT_FALSE(examples.empty());
    for (const std::string& example : examples) {
        SCOPED_TRACE(example);
        const Outcome outcome = Shell(example);
        EXPECT_EQ(outcome.status, 0) << outcome.err;
    }
    // What the examples wrote lies in the working directory.
    for (const char* made : {"meshes/mesh-0.drc", "app/filterconfig.json", "out/dir/file.json"}) {
        EXPECT_TRUE(std::filesystem::is_regular_file(directory_.Path() / made)) << made;
    }
}

TEST_F(RunScriptTest, StandardOutputCarriesTarvelsOutputAlone)
{
    EXPECT_EQ(Shell(R"(scripts/run.sh 'Vesh_JSONToObjStr([["a", 5]])')"), (Outcome{0, "{\"a\":\"5\"}\n", ""}));
    EXPECT_EQ(Shell(R"(scripts/run.sh 'Vesh_JSONToObjStr([["a", 5]])' | python3 -m json.tool)"),
              (Outcome{0, "{\n    \"a\": \"5\"\n}\n", ""}));
    // tarvel's errors go to standard error, and its exit status is the script's.
    EXPECT_EQ(Shell("scripts/run.sh 'Nope()'").status, 1);
    EXPECT_EQ(Shell("scripts/run.sh --list", "/nonexistent/tarvel"),
              (Outcome{1, "", "run.sh: QUILLET_TARVEL names no program: /nonexistent/tarvel\n"}));
}

// Called from another folder by its path, the script leaves the working directory as it is.
TEST_F(RunScriptTest, RelativePathsAreTheCallersWorkingDirectorys)
{
    const std::string script = (kSource / "scripts" / "run.sh").string();
    EXPECT_EQ(Shell(script + R"( 'Vesh_JSONExport("f.json", [#root])')"), (Outcome{0, "", ""}));
    const Outcome exported = Tarvel({"Vesh_JSONExportStr([#root])"});
    ASSERT_EQ(exported.status, 0);
    EXPECT_EQ(Contents(directory_.Path() / "f.json") + "\n", exported.out);
    EXPECT_FALSE(std::filesystem::exists(kSource / "f.json"));
}

TEST_F(RunScriptTest, TheMainJobKeepsEveryFileItListsInItsFolder)
{
    // A Draco file of an earlier run goes; what the job does not write stays, unlisted.
    const std::filesystem::path folder = directory_.Path() / "quillet-sample";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "mesh-7.drc") << "old";
    std::ofstream(folder / "notes.txt") << "mine";

    const Outcome outcome = Shell("scripts/run.sh");
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_THAT(outcome.err, StartsWith("tarvel: --draco-out: wrote no file for #"));
    EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << "one line: " << outcome.err;

    std::istringstream lines(outcome.out);
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(line, "The main job wrote into " + std::filesystem::canonical(folder).string() + "/:");
    const std::regex entry(R"(  (\S+) +(\d+) bytes  (.+))");
    std::map<std::string, std::string> listed;
    while (std::getline(lines, line)) {
        std::smatch match;
        ASSERT_TRUE(std::regex_match(line, match, entry)) << line;
        EXPECT_EQ(std::to_string(std::filesystem::file_size(folder / match[1].str())), match[2].str()) << line;
        listed[match[1]] = match[3];
    }
    std::set<std::string> names;
    for (const auto& [name, holds] : listed) {
        names.insert(name);
    }
    EXPECT_EQ(names, (std::set<std::string>{"filterconfig.json", "scg.json", "graphic-v11.json", "graphic-v101.json",
                                            "mesh-0.drc", "objects.json", "reimport-listing.txt"}));
    std::set<std::string> present;
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        present.insert(file.path().filename().string());
    }
    names.insert("notes.txt");
    EXPECT_EQ(present, names);
    EXPECT_EQ(Contents(folder / "notes.txt"), "mine");
    EXPECT_EQ(listed["mesh-0.drc"], "the Draco mesh of #61 through the DracoConverter (draco_decoder reads it)");

    // The files hold what tarvel gives for the same calls.
    const std::map<std::string, std::vector<std::string>> made = {
        {"graphic-v11.json", {"Vesh_JSONGraphicExportStr([#61, #80, #82], 0, 0, 1)"}},
        {"graphic-v101.json", {"Vesh_JSONGraphicExportStr([#61, #80, #82], 2, 0, 1)"}},
        {"scg.json", {"--app-dir", "quillet-sample", "Vesh_JSONExportScgStr(#root)"}},
        {"reimport-listing.txt", {"--empty", "--list", R"(OBJ_JSONImport("quillet-sample/objects.json"))"}},
    };
    for (const auto& [file, arguments] : made) {
        SCOPED_TRACE(file);
        EXPECT_EQ(Tarvel(arguments), (Outcome{0, Contents(folder / file), ""}));
    }
}

} // namespace

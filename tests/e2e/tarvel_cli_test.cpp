// The kernel application as a user runs it: options, the drawing listing, calls with their
// results on standard output, errors on standard error with exit status 1.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "help_text.h"
#include "host/services.h"
#include "sample_drawing.h"
#include "tarvel_process.h"
#include "tests/expected_service_functions.h"
#include "tests/scratch_directory.h"

namespace {

using TarvelApp::testing::Outcome;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Runs tarvel with command lines as a user would type them and compares exit status, standard
// output and standard error. Most tests go through Run, which passes arguments only; a test that
// depends on the working directory calls RunTarvel itself with the scratch folder. The scratch
// folder also holds the files a test prepares, such as a broken filter file or a file that is no
// library. Where the whole output is known it is compared in full, otherwise by its start, a part
// of it or its form.
class TarvelCliTest : public ::testing::Test {
protected:
    static Outcome Run(const std::vector<std::string>& arguments) { return TarvelApp::testing::RunTarvel(arguments); }

    const Tarvel::ScratchDirectory directory_;
};

TEST_F(TarvelCliTest, ListsTheSampleDrawing)
{
    // The sample grows with the exports, after its first objects, whose numbers stay: those are
    // compared as they stand, the rest by their form and their count.
    const Outcome outcome = Run({"--list"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, "");
    // The columns are number, kind, class, name and the number of the parent, with 0 for the root.
    // Object 4, for example, is a part below the assembly root 2, and its geometry set 6 names 4
    // as its parent. An entity has dashes for class and name but keeps its parent.
    EXPECT_THAT(outcome.out, StartsWith("1\tobject\tTR_DrawingRoot\tDrawing\t0\n"
                                        "2\tobject\tTR_AssemblyRoot\tSäulenführung\t1\n"
                                        "3\tobject\tTR_Assembly\tSäulengestell\t2\n"
                                        "4\tobject\tTR_Part\tGrundplatte für Säule\t2\n"
                                        "5\tobject\tTR_ExpressionSet\tAusdrücke\t4\n"
                                        "6\tobject\tTR_GeometrySet\tGeometrie\t4\n"
                                        "7\tobject\tTR_Entity\tGrundkörper\t6\n"
                                        "8\tentity\t-\t-\t7\n"
                                        "9\tobject\tTR_OperationSequence\tOperationen\t4\n"
                                        "10\tobject\tTR_Extrusion\tExtrusion 1\t9\n"
                                        "11\tobject\tTR_Part\tFlanschmutter Ø12\t2\n"
                                        "12\tobject\tTR_GeometrySet\tGeometrie\t11\n"
                                        "13\tobject\tTR_Entity\tMutterkörper\t12\n"
                                        "14\tentity\t-\t-\t13\n"
                                        "15\tobject\tTR_ProductReference\tGrundplatte für Säule:1\t3\n"
                                        "16\tobject\tTR_ProductReference\tFlanschmutter Ø12:1\t3\n"
                                        "17\tobject\tBM_Manager\tModellverwaltung\t1\n"));
    // A reference row has a dash for the parent too.
    EXPECT_THAT(outcome.out, HasSubstr("\treference\t-\t-\t-\n"));

    // The same sample is built in the test's own process, only to learn how many objects the
    // listing must have.
    TarvelApp::SampleDrawing::Build();
    const std::size_t objects = Tarvel::Grundklasse::GetZeichnung()->GetDatabase()->GetObjectMap().size();
    std::istringstream lines(outcome.out);
    // Three row forms are allowed: an object with class, name and parent, where the name may be
    // empty; an entity with a parent only; and a reference with dashes throughout. The first group
    // captures the number.
    const std::regex form(R"re((\d+)\t(object\t[^\t]+\t[^\t]*\t\d+|entity\t-\t-\t\d+|reference\t-\t-\t-))re");
    std::size_t count = 0;
    // The count goes up after the body, so the first row is checked with count 0 and must carry
    // number 1. After the loop it equals the number of rows.
    for (std::string line; std::getline(lines, line); ++count) {
        std::smatch match;
        EXPECT_TRUE(std::regex_match(line, match, form)) << line;
        // If the row did not match, match[1] is an empty text, so this check fails as well and the
        // loop goes on to the next row.
        EXPECT_EQ(match[1], std::to_string(count + 1)) << "one line per object, in number order";
    }
    EXPECT_EQ(count, objects);
}

TEST_F(TarvelCliTest, ListsTheEmptyDrawing)
{
    // The empty drawing still has its root, which is object 1.
    const Outcome outcome = Run({"--empty", "--list"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, "1\tobject\tTR_DrawingRoot\tDrawing\t0\n");
}

TEST_F(TarvelCliTest, RunsNothingWithoutCalls)
{
    // An empty command line is no usage error: the run succeeds and prints nothing.
    const Outcome outcome = Run({});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "");
}

TEST_F(TarvelCliTest, HelpShowsUsageAndTheRegisteredFunctions)
{
    // What each of the module's results looks like when tarvel prints it.
    const std::map<std::string, std::string> prints = {
        {"Vesh_JSONExport", "nothing; the file holds what Vesh_JSONExportStr prints"},
        {"OBJ_JSONImport", "the number of each imported top-level object, one per line"},
        {"Vesh_JSONExportStr", "the object file: JSON indented by four spaces"},
        {"Vesh_JSONTreeExportStr", "the tree JSON on one line, or indented by four spaces with prettyPrint 1"},
        {"Vesh_JSONHashmapExportStr", "the hashmap JSON on one line, or indented by four spaces with prettyPrint 1"},
        {"Vesh_JSONWriteFilterConfigFile",
         "nothing; the filter file is filterconfig.json in the application directory"},
        {"Vesh_JSONToObjStr", R"(a JSON object on one line whose values are all texts: {"a":"5"})"},
        {"Vesh_JSONGraphicExportStr", R"(graphic JSON on one line, {"containers":[...],"properties":{"version":11}})"
                                      R"( (101 with converterType 2); nothing with converterType 1)"},
        {"Vesh_JSONExportScgStr",
         R"(the SCG document on one line: {"header":{...},"structure":{...},"graphic":{...}})"},
    };
    // The usage part is produced by the same PrintUsage that is declared in help_text.h, so the
    // comparison follows its wording; the literal text at the end of the test pins the option
    // lines separately.
    std::ostringstream usage;
    TarvelApp::PrintUsage(usage);
    std::string expected = usage.str() + "\nFunctions of " + QUILLET_MODULE_PATH + ":\n";
    // The functions are expected in the order of the table. Since prints.at throws for an unknown
    // name, a function added to the table needs an entry in the map above.
    for (const auto& function : Tarvel::Expected::kServiceFunctions) {
        expected += std::string(function.name) + "\n    parameters: " + function.parameters +
                    "\n    result:     " + function.result + "\n    help:       " + function.help +
                    "\n    prints:     " + prints.at(function.name) + "\n";
    }
    const Outcome outcome = Run({"--help"});
    EXPECT_EQ(outcome, (Outcome{0, expected, ""}));
    // The usage names every option.
    EXPECT_THAT(outcome.out, StartsWith("Usage: tarvel [--module PATH] [--app-dir DIR] [--sample|--empty] [--list] "
                                        "[--help]\n"
                                        "              [--draco-out DIR [#N ...]] [--safe-api JSON|-] CALL...\n"));
}

TEST_F(TarvelCliTest, PrintsTheResultOfACall)
{
    // The number 5 comes back as the text \"5\", as every value of this function's result is a
    // text.
    const Outcome outcome = Run({R"(Vesh_JSONToObjStr([["a", 5], ["b", "x"]]))"});
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, "{\"a\":\"5\",\"b\":\"x\"}\n");
}

TEST_F(TarvelCliTest, CallsRunInOrderAndKeepTextsByteForByte)
{
    // The second call passes a quote and a backslash in escaped form, and the result must show
    // them escaped in the same way.
    const Outcome outcome =
        Run({R"(Vesh_JSONToObjStr([["name", "Flanschmutter Ø12"]]))", R"(Vesh_JSONToObjStr([["q", "a\"b\\c"]]))"});
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.out, "{\"name\":\"Flanschmutter Ø12\"}\n{\"q\":\"a\\\"b\\\\c\"}\n");
}

TEST_F(TarvelCliTest, AFailingCallEndsTheRunButTheListingStillShowsTheDrawing)
{
    // The first call prints its line, Nope(1) fails, and the call with \"b\" after it never runs.
    // The listing comes last and appears despite the failure.
    const Outcome outcome =
        Run({"--empty", R"(Vesh_JSONToObjStr([["a", 1]]))", "Nope(1)", R"(Vesh_JSONToObjStr([["b", 2]]))", "--list"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "{\"a\":\"1\"}\n1\tobject\tTR_DrawingRoot\tDrawing\t0\n");
    // Only the text around the module's name is compared, since that part depends on the build.
    EXPECT_THAT(outcome.err, StartsWith("tarvel: Nope(1): unknown function Nope: module "));
    EXPECT_THAT(outcome.err, HasSubstr(" registered no function of that name\n"));

    // What the failure left behind: the safe API's first command renamed the root, its second failed.
    const Outcome renamed =
        Run({"--empty", "--list", "--safe-api", R"([{"Object.SetName":[1,"Umbenannt"]},{"Kernel.Fail":[]}])"});
    EXPECT_EQ(renamed.status, 1);
    // No response is printed for the failed request, but the listing shows the new name: the first
    // command is not rolled back. Here --list stands before the request and still prints after it.
    EXPECT_EQ(renamed.out, "1\tobject\tTR_DrawingRoot\tUmbenannt\t0\n");
    EXPECT_EQ(renamed.err, "tarvel: --safe-api: Kernel.Fail: the command failed as asked.\n");
}

TEST_F(TarvelCliTest, KernelErrorsReachStandardError)
{
    const Outcome outcome = Run({"Vesh_JSONToObjStr()"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    // The start of the message is enough here; the test for the missing filter file compares a
    // message of this kind in full.
    EXPECT_THAT(outcome.err, StartsWith("tarvel: Vesh_JSONToObjStr(): Wrong number of arguments: 0 given"));
}

// The module's error keeps its text; tarvel adds the directory it looked in, which is the working
// directory unless --app-dir names another (relative to the working directory).
TEST_F(TarvelCliTest, AMissingFilterFileNamesTheDirectoryLookedIn)
{
    // The folder has to exist before the second and third cases name it.
    std::filesystem::create_directories(directory_.Path() / "app");
    // The working directory is expected with its symbolic links resolved, hence canonical. The
    // third case passes an absolute path, for which only the \"app/..\" part is expected to
    // collapse, so its expected text uses lexically_normal instead.
    const std::string absolute = std::filesystem::canonical(directory_.Path()).string() + "/";
    const struct {
        std::vector<std::string> arguments;
        std::string directory;
    } cases[] = {
        {{"Vesh_JSONTreeExportStr(#root)"}, absolute},
        {{"--app-dir", "app", "Vesh_JSONTreeExportStr(#root)"}, absolute + "app/"},
        {{"--app-dir", (directory_.Path() / "app" / "..").string(), "Vesh_JSONTreeExportStr(#root)"},
         directory_.Path().lexically_normal().string() + "/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.directory);
        // The scratch folder is the working directory of the run, because the first case relies on
        // the default directory and the second on a relative one.
        EXPECT_EQ(TarvelApp::testing::RunTarvel(c.arguments, "", {directory_.Path(), {}}),
                  (Outcome{1, "",
                           "tarvel: Vesh_JSONTreeExportStr(#root): File \"filterconfig.json\" not found!\n"
                           "tarvel: looked for it in the application directory " +
                               c.directory + " (--app-dir DIR sets it)\n"}));
    }
    // Other errors get no such line.
    EXPECT_EQ(Run({"Vesh_JSONTreeExportStr()"}).err,
              "tarvel: Vesh_JSONTreeExportStr(): Wrong number of arguments: 0 given, 1 to 2 expected.\n");
}

// A filter file that does not parse selects nothing: the export succeeds with what an empty
// filter admits, and the module's warning in the kernel's message log shows on standard error.
TEST_F(TarvelCliTest, AnUnparsableFilterFileShowsTheModulesWarning)
{
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before tarvel reads it. The text stops after the colon, which leaves the JSON
    // incomplete.
    std::ofstream(directory_.Path() / "filterconfig.json") << "{ \"TR_Part\": ";
    const Outcome outcome = Run(
        {"--app-dir", directory_.Path().string(), "Vesh_JSONTreeExportStr(#root)", "Vesh_JSONHashmapExportStr(#root)"});
    EXPECT_EQ(outcome.status, 0);
    // The tree text already ends with a line break and tarvel adds its own after each result,
    // which gives the blank line. The hashmap text has none, so only one follows it. With nothing
    // admitted, its four numbers are 0 and its tree is empty.
    EXPECT_EQ(outcome.out, "{\"fullName\":\"Drawing\"}\n\n"
                           "{\"root\":0,\"currentProduct\":0,\"currentInstance\":0,\"testRoot\":0,\"tree\":{}}\n");
    const std::string warning = "tarvel: warning: The filter file \"" +
                                (directory_.Path() / "filterconfig.json").string() + "\" is no valid JSON: ";
    // One warning per export, each on its own line.
    std::istringstream lines(outcome.err);
    int warnings = 0;
    // Each line must start with the warning; the parser's reason after it is left open. The loop
    // also counts the lines, so an extra or missing line shows in the total.
    for (std::string line; std::getline(lines, line); ++warnings) {
        EXPECT_THAT(line, StartsWith(warning));
    }
    EXPECT_EQ(warnings, 2) << outcome.err;
}

TEST_F(TarvelCliTest, RefusesBadUsage)
{
    // This file exists but cannot be loaded, unlike the path in the table below that names no
    // file.
    const std::filesystem::path notALibrary = directory_.Path() / "not-a-library.so";
    std::ofstream(notALibrary) << "plain text\n";
    // Each case must fail with exactly this one line of error. In the last one the call text has
    // four characters, so the missing argument is reported at position 5, counted from 1.
    const struct {
        std::vector<std::string> arguments;
        std::string error;
    } cases[] = {
        {{"--verbose"}, "tarvel: unknown option --verbose\n"},
        {{"--module"}, "tarvel: option --module needs a value\n"},
        {{"--list", "--app-dir"}, "tarvel: option --app-dir needs a value\n"},
        {{"--sample", "--empty"}, "tarvel: options --sample and --empty exclude each other\n"},
        {{"--module", "/nonexistent/Quillet.so"}, "tarvel: cannot load module /nonexistent/Quillet.so: no such file\n"},
        {{"F(1,"}, "tarvel: F(1,: malformed call \"F(1,\": expected an argument at the end (position 5)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        const Outcome outcome = Run(c.arguments);
        EXPECT_EQ(outcome.status, 1);
        // Bad usage must leave standard output empty, even where --list was given as well.
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.err, c.error);
    }
    const Outcome outcome = Run({"--module", notALibrary.string()});
    EXPECT_EQ(outcome.status, 1);
    // The reason after the path is not compared, only that the message names the file.
    EXPECT_THAT(outcome.err, StartsWith("tarvel: cannot load module " + notALibrary.string() + ": "));
}

} // namespace

// The safe API through tarvel, the way another kernel module reaches it: the request handed to
// the loaded module's exported Quillet::ExecuteSafeApiCommands, the compact response printed.
#include <gtest/gtest.h>

#include <string>

#include "tarvel_process.h"

namespace {

using TarvelApp::testing::Outcome;
using TarvelApp::testing::RunTarvel;

Outcome Printed(const std::string& out)
{
    return {0, out, ""};
}
Outcome Refused(const std::string& err)
{
    return {1, "", "tarvel: --safe-api: " + err + "\n"};
}

TEST(SafeApiThroughTarvel, RunsTheRequestAndPrintsTheCompactResponse)
{
    EXPECT_EQ(RunTarvel({"--safe-api", R"([{"Math.Add":[5,5]}])"}), Printed("[{\"i\":0,\"result\":10.0}]\n"));
}

TEST(SafeApiThroughTarvel, ReadsTheRequestFromStandardInputForADash)
{
    // Object 4 of the sample drawing; its name is UTF-8, passed byte for byte.
    const std::string request = R"([{"Object.GetName":[4]}, 0, {"Interface.Report":[["Check the bore",1,12]]}])";
    // The kernel's user interface shows the report too, as tarvel shows every report.
    EXPECT_EQ(RunTarvel({"--safe-api", "-"}, request),
              (Outcome{0,
                       "[{\"i\":0,\"result\":\"Grundplatte für Säule\"},{\"i\":2,\"errors\":[{\"type\":\"Warning\","
                       "\"state\":1,\"code\":12,\"message\":\"Check the bore\"}]}]\n",
                       "tarvel: warning: Check the bore\n"}));
}

TEST(SafeApiThroughTarvel, RefusesARequestThatIsNotValidJsonWithTheParsersErrorAndOffset)
{
    const std::pair<std::string, std::string> cases[] = {
        {R"([{"Math.Add":[5,5]})",
         "the safe-API request is not valid JSON: Missing a comma or ']' after an array element. (at offset 19)"},
        {"", "the safe-API request is not valid JSON: The document is empty. (at offset 0)"},
        {"[1] [2]", "the safe-API request is not valid JSON: The document root must not be followed by other values. "
                    "(at offset 4)"},
    };
    for (const auto& [request, text] : cases) {
        SCOPED_TRACE(request.substr(0, 40));
        EXPECT_EQ(RunTarvel({"--safe-api", "-"}, request), Refused(text));
    }
}

TEST(SafeApiThroughTarvel, ReportsTheModulesFailureAndPrintsNoResponse)
{
    EXPECT_EQ(
        RunTarvel({"--safe-api", R"({"Math.Add":[5,5]})"}),
        Refused(R"(API expects JSON array such as [{"Math.Add":[5,5]}] . Your JSON looks like: {"Math.Add":[5,5]})"));
    EXPECT_EQ(RunTarvel({"--safe-api", R"([{"Math.Add":[1]},{"Kernel.Fail":["The part is locked."]}])"}),
              Refused("The part is locked."));
    // Nesting that would run the module's stack out is refused by the module itself.
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    EXPECT_EQ(RunTarvel({"--safe-api", "-"}, R"([{"Math.Add":[)" + deep + "]}]"),
              Refused("The JSON value nests arrays and objects deeper than 1000 levels."));
}

// What the kernel could not take as it stands fails the whole request before any command runs:
// a text with a null character, which a kernel text would end at, and 1001 levels of nesting
// (the request array, the command object, the parameter array and 998 arrays in the parameter).
TEST(SafeApiThroughTarvel, RefusesANullCharacterInATextAndDeeperNestingBeforeAnyCommandRuns)
{
    const std::string rename = R"([{"Object.SetName":[1,"Renamed"]},)";
    const std::pair<std::string, std::string> cases[] = {
        {rename + R"({"Object.SetName":[1,"a\u0000b"]}])",
         R"(API parameter can not be a text that holds a null character, at which a Tarvel text ends. The text at )"
         R"([1]["Object.SetName"][1] looks like: "a\u0000b")"},
        {rename + R"({"Math.Add":[)" + std::string(998, '[') + std::string(998, ']') + "]}]",
         "The JSON value nests arrays and objects deeper than 1000 levels."},
    };
    for (const auto& [request, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(RunTarvel({"--empty", "--list", "--safe-api", "-"}, request),
                  (Outcome{1, "1\tobject\tTR_DrawingRoot\tDrawing\t0\n", "tarvel: --safe-api: " + text + "\n"}));
    }
}

TEST(SafeApiThroughTarvel, ItsEffectsShowInTheListingThatFollows)
{
    EXPECT_EQ(RunTarvel({"--empty", "--list", "--safe-api", R"([{"Object.SetName":[1,"Renamed"]}])"}),
              Printed("[{\"i\":0}]\n1\tobject\tTR_DrawingRoot\tRenamed\t0\n"));
}

} // namespace

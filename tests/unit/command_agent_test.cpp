// The kernel's command agent runs commands by name and reports what it cannot run; the error
// collector receives exactly the reports made while it lives.
#include <gtest/gtest.h>

#include "drawing_builder.h"
#include "host/commands.h"
#include "service/execute_tarvel_command_error_handler.h"
#include "stand_in_hooks.h"
#include "thrown.h"

namespace Tarvel {

using namespace TarvelApp;
namespace {

class CommandAgentTest : public ::testing::Test {
protected:
    // The arguments of the safe-API entry point: the command's name and its parameters.
    static AllMemb Call(const std::string& command, const std::vector<AllMemb>& params)
    {
        // Gives the form [name, [parameters]]. The two levels matter: the parameters are one array
        // element, not further elements behind the name.
        return Build::Array({Build::Text(command), Build::Array(params)});
    }

    // By default nothing is journalled and exceptions reach the caller. The return value is 1 for
    // a command that ran and 0 for one that did not; the command's own answer comes back in
    // result.
    static int Execute(const AllMemb& args, AllMemb& result, bool journal = false, bool passExceptions = true)
    {
        return TRCommandAgent::ExecuteTarvelCommand("SafeAPI", "Execute", journal, passExceptions, args, result);
    }

    BenutzerInterface& UserInterface() { return *Grundklasse::GetBenutzerInterface(); }

    DrawingBuilder drawing_;
};

TEST_F(CommandAgentTest, RunsACommandAndSetsItsResult)
{
    AllMemb result;
    ASSERT_EQ(Execute(Call("Math.Add", {Build::Number(2), Build::Number(0.5)}), result), 1);
    EXPECT_EQ(result->GetAllAsString(), "2.5");
    // The call above left journal at false, so no log entry may exist yet. This also makes the
    // count of one further down belong to the second call alone.
    EXPECT_TRUE(StandIn::LogMessages().empty());

    drawing_.Object("TR_Part", "Bolt");
    // The part just added is found under id 2. With journal set, the call leaves one log entry
    // made of entry point, function and command name, without the parameters.
    ASSERT_EQ(Execute(Call("Object.GetName", {Build::Id(2)}), result, true), 1);
    EXPECT_EQ(result->GetAllAsString(), "Bolt");
    ASSERT_EQ(StandIn::LogMessages().size(), 1u);
    EXPECT_EQ(StandIn::LogMessages()[0].text, "SafeAPI.Execute Object.GetName");
}

TEST_F(CommandAgentTest, WhatItCannotRunIsNotExecutedAndLeavesTheResult)
{
    // Each case spoils one thing about a call: a name that is not known, or arguments that do not
    // have the form [text, array]. The last case has the right beginning but one element too many.
    struct Case {
        const char* what;
        std::string entry;
        std::string function;
        AllMemb args;
    } cases[] = {
        {"unknown command", "SafeAPI", "Execute", Call("Math.Divide", {})},
        {"unknown entry point", "Script", "Execute", Call("Math.Add", {})},
        {"unknown function", "SafeAPI", "Run", Call("Math.Add", {})},
        {"no array", "SafeAPI", "Execute", Build::Text("Math.Add")},
        {"empty handle", "SafeAPI", "Execute", AllMemb()},
        {"no parameter array", "SafeAPI", "Execute", Build::Array({Build::Text("Math.Add"), Build::Number(1)})},
        {"name not a text", "SafeAPI", "Execute", Build::Array({Build::Number(1), Build::Array({})})},
        {"three elements", "SafeAPI", "Execute",
         Build::Array({Build::Text("Math.Add"), Build::Array({}), Build::Array({})})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Filled beforehand, so that a result which was emptied or overwritten would show.
        // Exceptions are allowed through here, so a refusal has to be the return value 0 and not a
        // throw.
        AllMemb result = Build::Text("untouched");
        EXPECT_EQ(TRCommandAgent::ExecuteTarvelCommand(c.entry, c.function, false, true, c.args, result), 0);
        EXPECT_EQ(result->GetAllAsString(), "untouched");
    }
}

TEST_F(CommandAgentTest, AKernelExceptionPassesOrIsReportedAtLevelTwo)
{
    AllMemb result;
    const AllMemb args = Call("Kernel.Fail", {Build::Text("The part is locked.")});
    // With passExceptions set, the caller gets the exception and the user interface gets no
    // report; the two ways of telling about a failure exclude each other.
    EXPECT_EQ(ThrownBy([&] { Execute(args, result); }), Thrown::AsKernelError("The part is locked."));
    EXPECT_TRUE(StandIn::Reports().empty());

    // The same arguments with passExceptions off: the exception's text becomes a report, the call
    // returns 0 and result stays the empty handle it was.
    EXPECT_EQ(Execute(args, result, false, false), 0);
    ASSERT_EQ(StandIn::Reports().size(), 1u);
    EXPECT_EQ(StandIn::Reports()[0].text, "The part is locked.");
    EXPECT_EQ(StandIn::Reports()[0].level, 2);
    EXPECT_TRUE(result.IsNull());
}

TEST_F(CommandAgentTest, WrongParametersNameTheCommandAndWhatWasExpected)
{
    // Bolt has id 2, and that makes the number 4294967298 below telling: it is 2^32 + 2, so cut to
    // 32 bits it would name Bolt and the command would succeed on a wrong id. A whole number in
    // range, such as 7, is accepted as an id and fails only because no such object exists.
    drawing_.Object("TR_Part", "Bolt");
    // Parameters are counted from 1 in the texts, and so are the entries of Interface.Report,
    // whose own parameters are counted anew within each entry.
    struct Case {
        const char* command;
        std::vector<AllMemb> params;
        const char* text;
    } cases[] = {
        {"Math.Add", {Build::Number(1), Build::Text("2")}, "Math.Add: parameter 2 is of type String, expected Real."},
        {"Object.GetName", {}, "Object.GetName: 0 parameters given, 1 expected."},
        {"Object.GetName",
         {Build::Number(2.5)},
         "Object.GetName: parameter 1 is 2.5, expected a whole number of 32 bits."},
        {"Object.GetName",
         {Build::Number(4294967298.0)},
         "Object.GetName: parameter 1 is 4294967298, expected a whole number of 32 bits."},
        {"Object.GetName", {Build::Number(7)}, "Object.GetName: no object with id 7 in the drawing."},
        {"Object.GetName", {Build::Id(0)}, "Object.GetName: no object with id 0 in the drawing."},
        {"Object.SetName", {Build::Number(2)}, "Object.SetName: 1 parameters given, 2 expected."},
        {"Geometry.Midpoint",
         {Build::Point(0, 0, 0), Build::Number(1)},
         "Geometry.Midpoint: parameter 2 is of type Real, expected Punkt."},
        {"Interface.Report",
         {Build::Text("loud")},
         "Interface.Report: parameter 1 is of type String, expected ArrayMem."},
        {"Interface.Report",
         {Build::Array({Build::Text("loud"), Build::Number(1)})},
         "Interface.Report, report 1: 2 parameters given, 3 expected."},
        {"Interface.Report",
         {Build::Array({Build::Text("loud"), Build::Number(1.5), Build::Number(0)})},
         "Interface.Report, report 1: parameter 2 is 1.5, expected a whole number of 32 bits."},
        {"Kernel.Fail", {}, "Kernel.Fail: the command failed as asked."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        AllMemb result;
        EXPECT_EQ(ThrownBy([&] { Execute(Call(c.command, c.params), result); }), Thrown::AsKernelError(c.text));
    }
}

TEST(ErrorLevelNameTest, NamesTheFourLevelsAndCallsEveryOtherUnknown)
{
    // The values 4 and -1 lie directly beside the named range 0 to 3, where an index without a
    // bounds check would go wrong first.
    const std::pair<int, const char*> cases[] = {{0, "Info"},    {1, "Warning"},  {2, "Error"},  {3, "Fatal"},
                                                 {4, "Unknown"}, {-1, "Unknown"}, {7, "Unknown"}};
    for (const auto& [level, name] : cases) {
        EXPECT_EQ(ErrorLevelName(level), name) << level;
    }
}

TEST_F(CommandAgentTest, TheCollectorReceivesTheReportsMadeWhileItLives)
{
    // No collector lives yet. The first one later holds exactly two records, which shows that this
    // report was not handed to it afterwards.
    UserInterface().ReportMessage("before", 1, 1);
    {
        const ExecuteTarvelCommandErrorHandler first;
        UserInterface().ReportMessage("both", 2, 20);
        {
            // While both live, a report goes to both: the inner collector sees only "nested", the
            // outer one sees "both" and then "nested".
            const ExecuteTarvelCommandErrorHandler second;
            // Level 7 has no name and the code is negative; both must arrive in the record
            // unchanged, not limited to the known levels.
            UserInterface().ReportMessage("nested", 7, -5);
            ASSERT_EQ(second.GetRecords().size(), 1u);
            EXPECT_EQ(second.GetRecords()[0].message, "nested");
        }
        // The inner collector has removed itself at the end of its scope and left the outer one
        // registered.
        ASSERT_EQ(StandIn::ErrorHandlers().size(), 1u);
        ASSERT_EQ(first.GetRecords().size(), 2u);
        EXPECT_EQ(first.GetRecords()[0].message, "both");
        EXPECT_EQ(first.GetRecords()[0].level, 2);
        EXPECT_EQ(first.GetRecords()[0].code, 20);
        EXPECT_EQ(first.GetRecords()[1].message, "nested");
        EXPECT_EQ(first.GetRecords()[1].level, 7);
        EXPECT_EQ(first.GetRecords()[1].code, -5);
    }
    EXPECT_TRUE(StandIn::ErrorHandlers().empty());
    UserInterface().ReportMessage("after", 0, 0); // reaches no collector that is gone
}

} // namespace
} // namespace Tarvel

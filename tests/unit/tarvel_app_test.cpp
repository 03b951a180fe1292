// The kernel application's own pieces: its command line, how it shows results, errors and the
// drawing listing.
#include <gtest/gtest.h>

#include <sstream>

#include "call_output.h"
#include "command_line.h"
#include "drawing_builder.h"
#include "drawing_listing.h"
#include "graphic_builder.h"
#include "host/services.h"
#include "stand_in_hooks.h"
#include "thrown.h"
#include "user_interface_echo.h"

namespace TarvelApp {
namespace {

using namespace TarvelApp::Build;

// Holds the exact text that the kernel application shows or accepts: parsed arguments, printed
// results, error descriptions, the drawing listing and the two echoes. Output tests collect it in
// a string stream and compare it whole, so a changed separator or line break fails. Tests that
// need a drawing construct a DrawingBuilder first and then reach the kernel through static
// accessors such as Grundklasse, so the builder has to come before those calls.
TEST(TarvelCommandLineTest, ReadsOptionsAndCalls)
{
    // Options and calls are interleaved on purpose: "/m/Q.so" and "/a" are taken as the values of
    // the options before them, while "F(1)" and "G()" end up in calls in the order given.
    const CommandLine line =
        CommandLine::Parse({"--module", "/m/Q.so", "F(1)", "--empty", "--app-dir", "/a", "--list", "G()", "--help"});
    EXPECT_EQ(line.modulePath, "/m/Q.so");
    EXPECT_EQ(line.ResolvedModulePath(), "/m/Q.so");
    EXPECT_EQ(line.applicationDirectory, "/a");
    EXPECT_EQ(line.drawing, StartDrawing::Empty);
    EXPECT_TRUE(line.list);
    EXPECT_TRUE(line.help);
    EXPECT_EQ(line.calls, (std::vector<std::string>{"F(1)", "G()"}));

    const CommandLine defaults = CommandLine::Parse({});
    EXPECT_EQ(defaults.drawing, StartDrawing::Sample);
    EXPECT_FALSE(defaults.applicationDirectory.has_value());
    EXPECT_FALSE(defaults.list || defaults.help);
    EXPECT_TRUE(defaults.calls.empty());
    // Naming the same start drawing twice is accepted; only the mix of --sample and --empty is an
    // error.
    EXPECT_EQ(CommandLine::Parse({"--sample", "--sample"}).drawing, StartDrawing::Sample);
}

TEST(TarvelCommandLineTest, RefusesBadUsage)
{
    // In both "needs a value" cases the option stands last, so there is no argument left for it to
    // take.
    const struct {
        std::vector<std::string> arguments;
        const char* error;
    } cases[] = {
        {{"--verbose"}, "unknown option --verbose"},
        {{"-l"}, "unknown option -l"},
        {{"--module"}, "option --module needs a value"},
        {{"--list", "--app-dir"}, "option --app-dir needs a value"},
        {{"--empty", "--sample"}, "options --sample and --empty exclude each other"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        // Kind and text are compared together, and a Parse that returns normally gives an empty
        // kind, so it fails here too.
        EXPECT_EQ(Tarvel::ThrownBy([&] { CommandLine::Parse(c.arguments); }), Tarvel::Thrown::AsRuntimeError(c.error));
    }
}

TEST(TarvelOutputTest, PrintsResultsLineByLine)
{
    Tarvel::StandIn::ResetKernel();
    // An outer array prints one element per line, an inner one stays on a single line as "[2, y]".
    // Empty text prints nothing on its own but keeps its line as an array element, which is why
    // the last case ends in "3\n\n".
    const struct {
        const char* what;
        Tarvel::AllMemb result;
        const char* printed;
    } cases[] = {
        {"empty handle", Tarvel::AllMemb(), ""},
        {"null member", Tarvel::AllMemb(Tarvel::NullMem::GetInstance()), ""},
        {"text", Text("{\"a\":\"Ø\"}"), "{\"a\":\"Ø\"}\n"},
        {"empty text", Text(""), ""},
        {"number", Number(-2.5), "-2.5\n"},
        {"id", Id(12), "12\n"},
        {"empty array", Array({}), ""},
        {"array", Array({Text("x"), Number(1), Array({Number(2), Text("y")}), Id(3), Text("")}), "x\n1\n[2, y]\n3\n\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::ostringstream out;
        PrintResult(c.result, out);
        EXPECT_EQ(out.str(), c.printed);
    }
    // A handle may hold any kernel object; a result that is no member is refused.
    Tarvel::AllMemb notAMember;
    notAMember.Reset(new Tarvel::TRId(3));
    std::ostringstream out;
    EXPECT_THROW(PrintResult(notAMember, out), std::runtime_error);
}

TEST(TarvelOutputTest, DescribesEveryErrorKind)
{
    // DescribeCurrentException takes no argument and looks at the exception being handled, so it
    // has to be called inside the catch block.
    const auto describe = [](auto&& raise) {
        try {
            raise();
        } catch (...) {
            return DescribeCurrentException();
        }
        return std::string("nothing thrown");
    };
    EXPECT_EQ(describe([] { throw new Tarvel::TRException("kernel error"); }), "kernel error");
    // Narrow text passes through byte for byte: Ø stays the two bytes C3 98 here, while the wide Ø
    // below becomes the single byte D8.
    EXPECT_EQ(describe([] { throw std::string("narrow \xC3\x98"); }), "narrow \xC3\x98");
    // Wide texts narrow byte per character; what the code page lacks becomes '?'.
    EXPECT_EQ(describe([] { throw std::wstring(L"wide \u00d8\u4e00"); }), "wide \xD8?");
    EXPECT_EQ(describe([] { throw std::runtime_error("runtime"); }), "runtime");
    EXPECT_EQ(describe([] { throw std::logic_error("logic"); }), "logic");
    EXPECT_EQ(describe([] { throw 42; }), "unknown error");
}

// A database object of a kind that the listing does not know.
class UnknownDbObject : public Tarvel::TRDbObject {
public:
    // Calls nothing back on the visitor, so a listing that learns the kind by visiting gets no
    // answer and has to fall back to "other".
    void Accept(Tarvel::Visitor&) override {}
};

TEST(TarvelListingTest, ListsEveryObjectOnItsOwnLine)
{
    TarvelApp::DrawingBuilder drawing;
    // The names carry a tab, a line feed, a backslash and a carriage return, the characters that
    // would break a line of tab-separated columns if they were not escaped.
    TarvelApp::ObjectBuilder part = drawing.Object("TR_Part", "Säule\tlinks");
    part.Child("TR_Note", "zwei\nZeilen \\ und\r");
    part.Entity();
    drawing.Object("", "");
    Reference(Tarvel::TRDbReference::EdgeKind, {});
    Tarvel::Grundklasse::GetZeichnung()->GetDatabase()->AddObject(new UnknownDbObject());

    std::ostringstream out;
    ListDrawing(*Tarvel::Grundklasse::GetZeichnung()->GetDatabase(), out);
    // The last column is the id of the owner: the note and the entity both show 2, the part, and
    // the root shows 0. A dash marks a column that the kind does not fill, whereas the object with
    // empty class and name leaves those columns empty.
    EXPECT_EQ(out.str(), "1\tobject\tTR_DrawingRoot\tDrawing\t0\n"
                         "2\tobject\tTR_Part\tSäule\\tlinks\t1\n"
                         "3\tobject\tTR_Note\tzwei\\nZeilen \\\\ und\\r\t2\n"
                         "4\tentity\t-\t-\t2\n"
                         "5\tobject\t\t\t1\n"
                         "6\treference\t-\t-\t-\n"
                         "7\tother\t-\t-\t-\n");
}

// What the kernel reports through its user interface shows while the echo is registered.
TEST(TarvelOutputTest, ShowsEachUserInterfaceReportWithItsLevel)
{
    DrawingBuilder drawing;
    std::ostringstream shown;
    {
        const UserInterfaceEcho echo(shown);
        // Levels 0 to 3 have names; 7 has none and shows as its number.
        for (int level : {0, 1, 2, 3, 7}) {
            Grundklasse::GetBenutzerInterface()->ReportMessage("Meldung " + std::to_string(level), level, 4);
        }
    }
    // The echo went out of scope above, so this report must not reach the stream.
    Grundklasse::GetBenutzerInterface()->ReportMessage("after", 1, 0);
    EXPECT_EQ(shown.str(), "tarvel: info: Meldung 0\ntarvel: warning: Meldung 1\ntarvel: error: Meldung 2\n"
                           "tarvel: fatal: Meldung 3\ntarvel: level 7: Meldung 7\n");
    // The echo's destructor must take its handler off again, or the kernel would keep one that
    // refers to a dead object.
    EXPECT_TRUE(StandIn::ErrorHandlers().empty());
}

// The message log's entries of warning level and above show while the echo exists; its info
// entries stay in the log.
TEST(TarvelOutputTest, ShowsTheMessageLogsWarningsAndWorse)
{
    DrawingBuilder drawing;
    std::ostringstream shown;
    {
        const MessageLogEcho echo(shown);
        for (int level : {0, 1, 2, 3, 7}) {
            VerboseInterface::AddMessage("Eintrag " + std::to_string(level), level);
        }
    }
    VerboseInterface::AddMessage("after", 1);
    EXPECT_EQ(shown.str(), "tarvel: warning: Eintrag 1\ntarvel: error: Eintrag 2\ntarvel: fatal: Eintrag 3\n"
                           "tarvel: level 7: Eintrag 7\n");
    // Five entries from the loop and "after" make six: the echo only shows entries, and level 0
    // stays in the log although it was not shown.
    EXPECT_EQ(StandIn::LogMessages().size(), 6u);
}

} // namespace
} // namespace TarvelApp

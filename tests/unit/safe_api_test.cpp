// The safe API: commands found in a JSON array, run through the kernel's command agent, answered
// entry by entry; every failure a std::runtime_error, the response untouched after one.
#include <gtest/gtest.h>

#include <stdexcept>

#include "drawing_builder.h"
#include "host/services.h"
#include "service/quillet.h"
#include "stand_in_hooks.h"
#include "thrown.h"
#include "json/json_utilities.h"

namespace Tarvel {

using namespace TarvelApp;
namespace {

// A kernel-side handler that throws when the kernel reports something, so that a command fails
// with an exception of a kind the kernel itself never throws.
template <class Exception> class ThrowingHandler final : public ErrorHandlerInterface {
public:
    explicit ThrowingHandler(Exception exception) : exception_(exception)
    {
        Grundklasse::GetBenutzerInterface()->AddErrorHandler(this);
    }
    ~ThrowingHandler() { Grundklasse::GetBenutzerInterface()->RemoveErrorHandler(this); }
    void HandleError(std::string, int, int) override { throw exception_; }

private:
    Exception exception_;
};

class SafeApiTest : public ::testing::Test {
protected:
    // Drawing: the root (1), "Bolt" (2) with the child "Thread" (3), "Nut" (4).
    void SetUp() override
    {
        ObjectBuilder bolt = drawing_.Object("TR_Part", "Bolt");
        bolt.Child("TR_Feature", "Thread");
        drawing_.Object("TR_Part", "Nut");
    }

    // The response to the request as compact text.
    static std::string Response(const std::string& request)
    {
        Document input;
        input.Parse(request.c_str(), request.size());
        EXPECT_FALSE(input.HasParseError()) << request;
        Document output;
        Quillet::ExecuteSafeApiCommands(input, output, output.GetAllocator());
        return JsonUtilities::Serialize(output);
    }

    static Thrown Failure(const std::string& request)
    {
        return ThrownBy([&] { Response(request); });
    }

    DrawingBuilder drawing_;
};

struct Answer {
    const char* request;
    const char* response;
};

TEST_F(SafeApiTest, AnswersOneEntryPerCommandAtItsPositionInTheRequest)
{
    const Answer cases[] = {
        {R"([{"Math.Add":[5,5]}])", R"([{"i":0,"result":10.0}])"},
        // Elements that are no commands are skipped but counted.
        {R"([{"Math.Add":[1]},5,{"Math.Add":[2]}])", R"([{"i":0,"result":1.0},{"i":2,"result":2.0}])"},
        {R"([[{"Math.Add":[1]}],"Math.Add",null,true,{},{"Math.Add":[4]}])", R"([{"i":5,"result":4.0}])"},
        // The first member decides; an array in a later member does not make a command.
        {R"([{"n":5,"Math.Add":[1]},{"Math.Add":[3]}])", R"([{"i":1,"result":3.0}])"},
        {R"([{"Math.Add":[1,2],"Kernel.Fail":[]}])", R"([{"i":0,"result":3.0}])"},
        {R"([{"Math.Add":[]}])", R"([{"i":0,"result":0.0}])"},
    };
    for (const Answer& c : cases) {
        SCOPED_TRACE(c.request);
        EXPECT_EQ(Response(c.request), c.response);
    }
}

TEST_F(SafeApiTest, ParametersAndResultsCrossBetweenJsonAndKernelMembers)
{
    JsonUtilities::SetRoundFactor(0); // results are written unrounded whatever the factor
    const Answer cases[] = {
        {R"([{"Math.Add":[true,true,false,0.0000004]}])", R"([{"i":0,"result":2.0000004}])"},
        {R"([{"Geometry.Midpoint":[{"x":0,"y":0,"z":0},{"x":2,"y":4.5,"z":-6,"w":"ignored"}]}])",
         R"([{"i":0,"result":{"x":1.0,"y":2.25,"z":-3.0}}])"},
        {R"([{"Object.GetName":[2]}])", R"([{"i":0,"result":"Bolt"}])"},
        {R"([{"Object.GetChildren":[2]},{"Object.GetChildren":[4]}])", R"([{"i":0,"result":[3]},{"i":1,"result":[]}])"},
        // A command without result that reports nothing answers its position alone.
        {R"([{"Object.SetName":[4,"Washer"]},{"Object.GetName":[4]}])", R"([{"i":0},{"i":1,"result":"Washer"}])"},
    };
    for (const Answer& c : cases) {
        SCOPED_TRACE(c.request);
        EXPECT_EQ(Response(c.request), c.response);
    }
}

TEST_F(SafeApiTest, ErrorsReportedDuringACommandJoinItsEntryWithTheirLevelNames)
{
    const Answer cases[] = {
        {R"([{"Interface.Report":[["Careful",1,42],["Odd",7,-3]]}])",
         R"([{"i":0,"errors":[{"type":"Warning","state":1,"code":42,"message":"Careful"},)"
         R"({"type":"Unknown","state":7,"code":-3,"message":"Odd"}]}])"},
        {R"([{"Interface.Report":[["a",0,0],["b",2,0],["c",3,0],["d",-1,0]]}])",
         R"([{"i":0,"errors":[{"type":"Info","state":0,"code":0,"message":"a"},)"
         R"({"type":"Error","state":2,"code":0,"message":"b"},{"type":"Fatal","state":3,"code":0,"message":"c"},)"
         R"({"type":"Unknown","state":-1,"code":0,"message":"d"}]}])"},
        // Each command gets the reports made while it ran, no others.
        {R"([{"Interface.Report":[["first",0,1]]},{"Math.Add":[1]},{"Interface.Report":[["second",1,2]]}])",
         R"([{"i":0,"errors":[{"type":"Info","state":0,"code":1,"message":"first"}]},{"i":1,"result":1.0},)"
         R"({"i":2,"errors":[{"type":"Warning","state":1,"code":2,"message":"second"}]}])"},
    };
    Grundklasse::GetBenutzerInterface()->ReportMessage("before the call", 2, 9);
    for (const Answer& c : cases) {
        SCOPED_TRACE(c.request);
        EXPECT_EQ(Response(c.request), c.response);
    }
    EXPECT_TRUE(StandIn::ErrorHandlers().empty());
}

struct Refusal {
    const char* request;
    const char* text;
};

TEST_F(SafeApiTest, EveryFailureIsARuntimeErrorWithTheTextOfTheFirstFailure)
{
    const Refusal cases[] = {
        {R"({"Math.Add":[5,5]})",
         R"(API expects JSON array such as [{"Math.Add":[5,5]}] . Your JSON looks like: {"Math.Add":[5,5]})"},
        {"5", R"(API expects JSON array such as [{"Math.Add":[5,5]}] . Your JSON looks like: 5)"},
        {"[]", R"(API expects JSON array such as [{"Math.Add":[5,5]}])"},
        {R"([{"Math.Add":5,"Kernel.Fail":[]}])", R"(API expects JSON array such as [{"Math.Add":[5,5]}])"},
        {R"([5,"text",{}])", R"(API expects JSON array such as [{"Math.Add":[5,5]}])"},
        {R"([{"Math.Add":[1,{"x":1,"y":2}]}])",
         R"(API parameter can not be an arbitrary JSON object. It needs to be convertable to a Tarvel Member. )"
         R"(Your parameter looks like: {"x":1,"y":2})"},
        {R"([{"Math.Add":[1]},{"No.Such.Command":[]}])", "No.Such.Command was not executed successfully!"},
        // Kernel exceptions: their own text.
        {R"([{"Kernel.Fail":["The part is locked."]}])", "The part is locked."},
        {R"([{"Math.Add":[1,"two"]}])", "Math.Add: parameter 2 is of type String, expected Real."},
        {R"([{"Object.GetName":[99]}])", "Object.GetName: no object with id 99 in the drawing."},
        // The first failure ends the call.
        {R"([{"Kernel.Fail":["first"]},{"Kernel.Fail":["second"]}])", "first"},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.request);
        EXPECT_EQ(Failure(c.request), Thrown::AsRuntimeError(c.text));
        EXPECT_TRUE(StandIn::ErrorHandlers().empty());
    }
}

TEST_F(SafeApiTest, HandleErrorsAndForeignExceptionsBecomeRuntimeErrors)
{
    // A child member whose id handle is empty: the kernel's command dereferences it.
    drawing_.Object("TR_Part", "Broken").Member(AllMemb(new ObjectMem(UnknownPTR<TRId>(), "lost")));
    EXPECT_EQ(Failure(R"([{"Object.GetChildren":[5]}])"), Thrown::AsRuntimeError("Uninitialized UnknownPTR"));

    const std::string report = R"([{"Interface.Report":[["boom",2,0]]}])";
    {
        const ThrowingHandler<std::logic_error> handler(std::logic_error("a handler failed"));
        EXPECT_EQ(Failure(report), Thrown::AsRuntimeError("a handler failed"));
    }
    {
        const ThrowingHandler<std::string> handler(std::string("a handler's text"));
        EXPECT_EQ(Failure(report), Thrown::AsRuntimeError("a handler's text"));
    }
    {
        const ThrowingHandler<int> handler(42);
        EXPECT_EQ(Failure(report), Thrown::AsRuntimeError("Unknown exception!"));
    }
    {
        const ThrowingHandler<TRException*> handler(nullptr);
        EXPECT_EQ(Failure(report), Thrown::AsRuntimeError("Unknown exception!"));
    }
}

TEST_F(SafeApiTest, AFailureLeavesTheResponseAsItWasAndTheKernelsEffectsInPlace)
{
    Document input;
    input.Parse(R"([{"Object.SetName":[2,"Renamed"]},{"Math.Add":[1]},{"Kernel.Fail":[]}])");
    Document output;
    output.SetString("previous");

    EXPECT_EQ(ThrownBy([&] { Quillet::ExecuteSafeApiCommands(input, output, output.GetAllocator()); }),
              Thrown::AsRuntimeError("Kernel.Fail: the command failed as asked."));
    EXPECT_EQ(JsonUtilities::Serialize(output), R"("previous")");
    EXPECT_EQ(Build::IdOf(2)->GetTRObject()->GetName(), "Renamed");
}

// Nesting far beyond what the plug-in takes is refused with a std::runtime_error instead of
// running the stack out, wherever it stands; a request at the limit runs.
TEST_F(SafeApiTest, DeepRequestsAreRefusedAndTheResponseStaysAsItWas)
{
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    const std::string atTheLimit = std::string(997, '[') + "1" + std::string(997, ']');
    const Thrown tooDeep = Thrown::AsRuntimeError("The JSON value nests arrays and objects deeper than 1000 levels.");
    struct Case {
        const char* what;
        std::string request;
        Thrown thrown;
    } cases[] = {
        {"in a parameter", R"([{"Math.Add":[)" + deep + "]}]", tooDeep},
        {"a request that is no array", R"({"commands":)" + deep + "}", tooDeep},
        {"an object parameter that is no point", R"([{"Math.Add":[{"x":)" + deep + "}]}]", tooDeep},
        {"1000 levels, the request's own included", R"([{"Math.Add":[)" + atTheLimit + "]}]",
         Thrown::AsRuntimeError("Math.Add: parameter 1 is of type ArrayMem, expected Real.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Document input;
        // Parsed without recursion, as a caller that takes deep JSON must.
        input.Parse<rapidjson::kParseIterativeFlag>(c.request.c_str(), c.request.size());
        ASSERT_FALSE(input.HasParseError());
        Document output;
        output.SetString("previous");
        EXPECT_EQ(ThrownBy([&] { Quillet::ExecuteSafeApiCommands(input, output, output.GetAllocator()); }), c.thrown);
        EXPECT_STREQ(output.GetString(), "previous");
    }
}

// The nesting counts from the request's root: the request array, the command object and the
// parameter array are levels 1 to 3, so a parameter of k nested arrays makes 3 + k levels. Deeper
// than 1000 is refused before any command runs (the rename first in the request stays undone).
TEST_F(SafeApiTest, TheDepthLimitCountsFromTheRequestsRoot)
{
    const Thrown tooDeep = Thrown::AsRuntimeError("The JSON value nests arrays and objects deeper than 1000 levels.");
    const Thrown ran = Thrown::AsRuntimeError("Math.Add: parameter 1 is of type ArrayMem, expected Real.");
    const struct {
        int levels;
        Thrown thrown;
    } cases[] = {{999, ran}, {1000, ran}, {1001, tooDeep}, {1003, tooDeep}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.levels);
        TRObject& bolt = *Build::IdOf(2)->GetTRObject();
        bolt.SetName("Bolt");
        const std::size_t arrays = static_cast<std::size_t>(c.levels - 3);
        const std::string request = R"([{"Object.SetName":[2,"Renamed"]},{"Math.Add":[)" + std::string(arrays, '[') +
                                    std::string(arrays, ']') + "]}]";
        EXPECT_EQ(Failure(request), c.thrown);
        EXPECT_EQ(bolt.GetName(), c.thrown == ran ? "Renamed" : "Bolt");
    }
}

// A kernel text ends at its first null character: a command name or a parameter text that holds
// one (as the escape \u0000 gives it) is refused with its place before any command runs, never
// cut. Texts that become no kernel text are not looked at.
TEST_F(SafeApiTest, ATextThatHoldsANullCharacterIsRefusedWithItsPlaceBeforeAnyCommandRuns)
{
    const Refusal cases[] = {
        {R"([{"Object.SetName":[2,"Renamed"]},{"Object.SetName":[4,"Wa\u0000sher"]}])",
         R"(API parameter can not be a text that holds a null character, at which a Tarvel text ends. The text at )"
         R"([1]["Object.SetName"][1] looks like: "Wa\u0000sher")"},
        {R"([{"Object.SetName":[2,"Renamed"]},5,{"Math.Add":[1,["x",[2,"\u0000"]]]}])",
         R"(API parameter can not be a text that holds a null character, at which a Tarvel text ends. The text at )"
         R"([2]["Math.Add"][1][1][1] looks like: "\u0000")"},
        {R"([{"Object.SetName":[2,"Renamed"]},{"Math.Add\u0000Kernel.Fail":[7]}])",
         R"(API command name can not hold a null character, at which a Tarvel text ends. The command at [1] looks )"
         R"(like: "Math.Add\u0000Kernel.Fail")"},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.request);
        EXPECT_EQ(Failure(c.request), Thrown::AsRuntimeError(c.text));
        EXPECT_EQ(Build::IdOf(2)->GetTRObject()->GetName(), "Bolt");
    }
    EXPECT_EQ(Response(R"([["\u0000"],{"Math.Add":[1],"note":"\u0000"},)"
                       R"({"Geometry.Midpoint":[{"x":0,"y":0,"z":0,"w":"\u0000"},{"x":2,"y":2,"z":2}]}])"),
              R"([{"i":1,"result":1.0},{"i":2,"result":{"x":1.0,"y":1.0,"z":1.0}}])");
}

TEST_F(SafeApiTest, TheResponseIsACopyInTheCallersAllocator)
{
    Document output;
    {
        // The request and its memory are gone before the response is read.
        Document input;
        input.Parse(R"([{"Object.GetName":[3]}])");
        Quillet::ExecuteSafeApiCommands(input, output, output.GetAllocator());
    }
    EXPECT_EQ(JsonUtilities::Serialize(output), R"([{"i":0,"result":"Thread"}])");
}

} // namespace
} // namespace Tarvel

// JsonUtilities between JSON values and kernel members, both directions.
#include <gtest/gtest.h>

#include <limits>

#include "host/database.h"
#include "host/member_kinds.h"
#include "member_values.h"
#include "stand_in_hooks.h"
#include "thrown.h"
#include "json/json_utilities.h"

namespace Tarvel {

using namespace TarvelApp;
namespace {

// One Document serves as parse target and as allocator for written values. GoogleTest builds a new
// fixture for each test, so nothing parsed in one test reaches the next.
class JsonTranspileTest : public ::testing::Test {
protected:
    // The round factor belongs to the process, not to the fixture, so a test that sets it to 2
    // would otherwise pass that on to the next one.
    void SetUp() override { JsonUtilities::SetRoundFactor(0); }

    // The members that the JSON text's value appends to a fresh array.
    MemberPTR<ArrayMem> MembersOf(const char* json)
    {
        MemberPTR<ArrayMem> out(AllMemb(new ArrayMem("")));
        JsonUtilities::TranspileJsonToMembers(Parsed(json), out);
        return out;
    }

    // Returns document_ itself, not a copy. The next call overwrites what an earlier reference
    // shows, so a test must finish with one value before it parses another.
    const Value& Parsed(const char* json)
    {
        document_.Parse(json);
        EXPECT_FALSE(document_.HasParseError()) << json;
        return document_;
    }

    // Builds the value in document_'s allocator but leaves the parsed value alone. The result is a
    // string of its own and outlives the local value.
    std::string JsonOf(const AllMemb& member)
    {
        Value out;
        JsonUtilities::TranspileMembersToJson(member, out, document_.GetAllocator());
        return JsonUtilities::Serialize(out);
    }

    Document document_;
};

TEST_F(JsonTranspileTest, EachJsonValueBecomesItsKernelMember)
{
    // The object rows show how a point is read: by key, in any order, with further keys ignored
    // and the first of equal keys taken. {"z": 3, "x": 1, "x": 9, "y": 2} gives "1, 2, 3", not "9,
    // 2, 3".
    struct Case {
        const char* json;
        long typ;
        const char* text; // the member's kernel text
    } cases[] = {
        {"5", kRealTyp, "5"},
        {"-2.5", kRealTyp, "-2.5"},
        {"1234567", kRealTyp, "1234567"},
        {"true", kRealTyp, "1"},
        {"false", kRealTyp, "0"},
        {R"("text")", kStringTyp, "text"},
        {R"({"x": 1, "y": 2.5, "z": -3, "w": 4})", kPunktTyp, "1, 2.5, -3"},
        {R"({"z": 3, "x": 1, "x": 9, "y": 2})", kPunktTyp, "1, 2, 3"},
        {R"([1, "a", [2, null]])", kArrayMemTyp, "[1, a, [2, ]]"},
        {"[]", kArrayMemTyp, "[]"},
        {"null", kNullMemTyp, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const MemberPTR<ArrayMem> out = MembersOf(c.json);
        // A JSON array arrives as one member, not spread over its elements, so even "[]" gives a
        // count of 1. The assertion ends the test before GetMember(0) could reach into an empty
        // array.
        ASSERT_EQ(out->NofElements(), 1);
        EXPECT_EQ(out->GetMember(0)->GetTyp(), c.typ);
        EXPECT_EQ(out->GetMember(0)->GetAllAsString(), c.text);
    }
}

// A kernel text ends at its first null character; a JSON text holds one with its length (as an
// escape \u0000 gives it): refused with the text, never cut.
TEST_F(JsonTranspileTest, ATextThatHoldsANullCharacterIsRefusedRatherThanCut)
{
    const char* const prefix = "API parameter can not be a text that holds a null character, at which a Tarvel text "
                               "ends. Your parameter looks like: ";
    // The text in the message is the refused string alone: the third case nests it two arrays
    // deep, and neither array is quoted.
    const struct {
        const char* json;
        const char* text;
    } cases[] = {
        {R"("te\u0000xt")", R"("te\u0000xt")"},
        {R"("\u0000")", R"("\u0000")"},
        {R"([1, ["a", "b\u0000"]])", R"("b\u0000")"},
    };
    const MemberPTR<ArrayMem> out(AllMemb(new ArrayMem("")));
    // A member already in the target makes the later count meaningful: it must stay 1 after each
    // refusal. The live count is taken after this call so that it includes that member.
    JsonUtilities::TranspileJsonToMembers(Parsed("1"), out);
    const long live = StandIn::LiveObjects();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const Value& value = Parsed(c.json);
        EXPECT_EQ(ThrownBy([&] { JsonUtilities::TranspileJsonToMembers(value, out); }),
                  Thrown::AsRuntimeError(prefix + std::string(c.text)));
        EXPECT_EQ(out->NofElements(), 1);
        EXPECT_EQ(StandIn::LiveObjects(), live);
    }
}

TEST_F(JsonTranspileTest, NullIsTheKernelsSharedNullMember)
{
    // Compares pointers, since an empty text would not tell the shared instance from another
    // member. The temporary array lives until the end of the full expression, so the member is
    // still held during the comparison.
    EXPECT_EQ(MembersOf("null")->GetMember(0), NullMem::GetInstance());
}

TEST_F(JsonTranspileTest, AnObjectThatIsNoPointIsRefusedWithItsCompactText)
{
    const char* const prefix =
        "API parameter can not be an arbitrary JSON object. It needs to be convertable to a Tarvel Member. Your "
        "parameter looks like: ";
    // The refused shapes are a coordinate that is a string, a missing z, no keys, and a foreign
    // key.
    for (const char* json : {R"({"x": 1, "y": 2, "z": "3"})", R"({"x": 1, "y": 2})", "{}", R"({"a": [true]})"}) {
        SCOPED_TRACE(json);
        const Value& value = Parsed(json);
        const MemberPTR<ArrayMem> out(AllMemb(new ArrayMem("")));
        EXPECT_EQ(ThrownBy([&] { JsonUtilities::TranspileJsonToMembers(value, out); }),
                  Thrown::AsRuntimeError(prefix + JsonUtilities::Serialize(value)));
        EXPECT_EQ(out->NofElements(), 0);
    }
    // The loop takes its expected text from Serialize, so it would follow a change there. This
    // literal pins the compact form independently.
    EXPECT_EQ(JsonUtilities::Serialize(Parsed(R"({"x": 1, "y": 2, "z": "3"})")), R"({"x":1,"y":2,"z":"3"})");
}

TEST_F(JsonTranspileTest, NestingIsTakenUpToTheLimitAndRefusedBeyondItBeforeAnythingIsMade)
{
    // Gives arrays inside each other, for example "[[]]" for 2 levels.
    const auto nested = [](int levels) {
        return std::string(static_cast<size_t>(levels), '[') + std::string(static_cast<size_t>(levels), ']');
    };
    const Thrown tooDeep = Thrown::AsRuntimeError("The JSON value nests arrays and objects deeper than 1000 levels.");
    const std::string limit = nested(JsonUtilities::kMaxNestingDepth);
    const Value& atTheLimit = Parsed(limit.c_str());
    EXPECT_EQ(JsonUtilities::Serialize(atTheLimit), limit);
    MemberPTR<ArrayMem> out(Build::Array({}));
    JsonUtilities::TranspileJsonToMembers(atTheLimit, out);
    EXPECT_EQ(out->NofElements(), 1);

    // The object adds one level around a nest that is just within the limit, so objects count as
    // levels too. It is also no point, yet the depth error is the one expected, so depth has to be
    // checked before the object is judged.
    const std::string beyond = "{\"a\":" + nested(JsonUtilities::kMaxNestingDepth) + "}";
    const Value& tooDeepValue = Parsed(beyond.c_str());
    EXPECT_EQ(ThrownBy([&] { JsonUtilities::Serialize(tooDeepValue); }), tooDeep);
    const long live = StandIn::LiveObjects();
    EXPECT_EQ(ThrownBy([&] { JsonUtilities::TranspileJsonToMembers(tooDeepValue, out); }), tooDeep);
    // The target holds the same single member as before, and no kernel object is left over from
    // the refused call.
    EXPECT_EQ(StandIn::LiveObjects(), live);
    EXPECT_EQ(out->NofElements(), 1);
}

TEST_F(JsonTranspileTest, AFailureKeepsEarlierMembersAndReleasesTheArrayUnderConstruction)
{
    const MemberPTR<ArrayMem> out(AllMemb(new ArrayMem("")));
    JsonUtilities::TranspileJsonToMembers(Parsed("1"), out);
    const long live = StandIn::LiveObjects();
    // The object that fails is the last element of the inner array, so members that precede it at
    // both levels must be released again if they were made. Only the kind of the exception is
    // compared here.
    const Value& nested = Parsed(R"([1, "two", [3, {"a": 1}]])");
    EXPECT_EQ(ThrownBy([&] { JsonUtilities::TranspileJsonToMembers(nested, out); }).kind, "std::runtime_error");
    EXPECT_EQ(out->NofElements(), 1);
    EXPECT_EQ(StandIn::LiveObjects(), live);
}

TEST_F(JsonTranspileTest, AnEmptyTargetIsUninitializedAndNothingIsMade)
{
    // Parsing makes JSON values, not kernel objects, so the count may be taken before it. Two
    // numbers in an array would raise it if members were made and kept before the target is
    // checked.
    const long live = StandIn::LiveObjects();
    const Value& value = Parsed("[1, 2]");
    EXPECT_EQ(ThrownBy([&] { JsonUtilities::TranspileJsonToMembers(value, MemberPTR<ArrayMem>()); }),
              Thrown::AsText("Uninitialized MemberPTR"));
    EXPECT_EQ(StandIn::LiveObjects(), live);
}

TEST_F(JsonTranspileTest, EachMemberBecomesItsJsonValue)
{
    auto* code = new CodeMem(kObjectCodeTyp, "c");
    code->SetWert("a + b", false);
    // Numbers are written as doubles, so -3 becomes -3.0, while a plain id stays the integer 12
    // and a typed id becomes the string "12". An empty AllMemb gives null, but the kernel's null
    // member gives an empty string, also inside an array.
    struct Case {
        AllMemb member;
        const char* json;
    } cases[] = {
        {AllMemb(), "null"},
        {Build::Text("name", "say \"hi\""), R"("say \"hi\"")"},
        {Build::Number(2.5), "2.5"},
        {Build::Number(-3), "-3.0"},
        {Build::Point(1.23456789, 2, -3), R"({"x":1.23456789,"y":2.0,"z":-3.0})"},
        {Build::Array(
             {Build::Number(1), Build::Text("t"), Build::Array({Build::Id(4)}), AllMemb(NullMem::GetInstance())}),
         R"([1.0,"t",[4],""])"},
        {Build::Id(12), "12"},
        {Build::Id(0), "0"},
        {Build::TypedId("typed", "TR_Part", 12), R"("12")"},
        {AllMemb(code), R"("a + b")"},
        {AllMemb(NullMem::GetInstance()), R"("")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(JsonOf(c.member), c.json);
    }
}

TEST_F(JsonTranspileTest, MembersAreWrittenUnroundedWhateverTheRoundFactor)
{
    // With two places, 1.23456 would come out as 1.23 if this path rounded.
    JsonUtilities::SetRoundFactor(2);
    EXPECT_EQ(JsonOf(Build::Point(1.23456, -0.005, 7)), R"({"x":1.23456,"y":-0.005,"z":7.0})");
    EXPECT_EQ(JsonOf(Build::Number(0.125)), "0.125");
}

TEST_F(JsonTranspileTest, NumbersThatAreNotFiniteBecomeNull)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // JSON has no notation for these numbers. Each coordinate is replaced by itself, so the finite
    // y stays 1.0 between two nulls.
    EXPECT_EQ(JsonOf(Build::Array({Build::Number(nan), Build::Point(infinity, 1, -infinity)})),
              R"([null,{"x":null,"y":1.0,"z":null}])");
}

TEST_F(JsonTranspileTest, AnIdMemberWithAnEmptyIdIsUninitialized)
{
    auto* id = new AId("");
    // Empties the id after construction, so the member exists but its pointer refers to nothing.
    // Writing it must throw instead of giving null.
    id->id = UnknownPTR<TRId>();
    const AllMemb member(id);
    EXPECT_EQ(ThrownBy([&] { JsonOf(member); }), Thrown::AsText("Uninitialized UnknownPTR"));
}

TEST_F(JsonTranspileTest, TheValueReplacesWhatOutHeld)
{
    Value out(rapidjson::kObjectType);
    JsonUtilities::AddMember(out, "old", 1, document_.GetAllocator());
    // The array is a temporary that is gone when Serialize runs, so out must hold its own copy of
    // the text. A hundred characters are more than RapidJSON stores inside a Value, which puts the
    // copy in the allocator.
    JsonUtilities::TranspileMembersToJson(Build::Array({Build::Text(std::string(100, 't'))}), out,
                                          document_.GetAllocator());
    EXPECT_EQ(JsonUtilities::Serialize(out), "[\"" + std::string(100, 't') + "\"]");
}

TEST_F(JsonTranspileTest, TrueComesBackAsTheNumberOne)
{
    // The way back does not restore the JSON text: booleans return as 1.0 and 0.0, and 1e3 as
    // 1000.0, because the members hold plain numbers.
    const MemberPTR<ArrayMem> members = MembersOf(R"([true, false, {"x": 0, "y": 0.5, "z": 1e3}, "s"])");
    EXPECT_EQ(JsonOf(AllMemb(members->GetMember(0))), R"([1.0,0.0,{"x":0.0,"y":0.5,"z":1000.0},"s"])");
}

} // namespace
} // namespace Tarvel

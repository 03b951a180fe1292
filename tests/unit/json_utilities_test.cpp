// JsonUtilities: adding values of every kind, rounding, compact serialisation.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "json/json_number.h"
#include "json/json_utilities.h"
#include "json/structure_members.h"

namespace Tarvel {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

class JsonUtilitiesTest : public ::testing::Test {
protected:
    // Every test states the precision it writes with; nothing resets the process-wide factor.
    void SetUp() override { JsonUtilities::SetRoundFactor(0); }

    std::string Text() const { return JsonUtilities::Serialize(root_); }

    // Must stay first of the three: members are initialised in order of declaration, and the two
    // references below are taken from this document. SetObject returns the document's own value,
    // so root_ is the document's root, not a copy.
    Document document_;
    Value& root_ = document_.SetObject();
    Allocator& allocator_ = document_.GetAllocator();
};

// Uses TEST without the fixture, whose SetUp would set the factor and hide the value that loading
// leaves.
TEST(JsonUtilitiesLoadTest, AfterLoadingNumbersAreRoundedToWholeNumbers)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // a fresh process, as after loading
    // The statement runs in the child process. It prints to stderr because EXPECT_EXIT matches its
    // pattern against that stream, and it must exit with 0 to pass. 1.25 written as 1.0 shows a
    // factor of 0.
    EXPECT_EXIT(
        {
            Document document;
            document.SetObject();
            JsonUtilities::AddMember(document, "v", 1.25, document.GetAllocator());
            std::fprintf(stderr, "%s\n", JsonUtilities::Serialize(document).c_str());
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), R"(\{"v":1.0\})");
}

TEST_F(JsonUtilitiesTest, RoundingKeepsTheLastSetNumberOfDecimalPlaces)
{
    // Halves go up, towards positive infinity: 2.5 gives 3.0 but -2.5 gives -2.0. Negative digits
    // round before the decimal point, so -2 turns 1249 into 1200. For 1e300 with 10 digits the
    // scaled value 1e310 exceeds the range of a double, and the number is expected unchanged, as
    // is -1e305 with 6 digits.
    struct Case {
        double digits;
        double value;
        const char* text;
    } cases[] = {
        {0, 1.25, "1.0"},           {0, 2.5, "3.0"},
        {0, -2.5, "-2.0"},          {0, -2.6, "-3.0"},
        {6, 1.25, "1.25"},          {6, 0.0000004, "0.0"},
        {6, 0.0000005, "0.000001"}, {6, -0.0000005, "0.0"},
        {10, 0.0000004, "4e-7"},    {10, 1.23456789012345, "1.2345678901"},
        {-2, 1249.0, "1200.0"},     {10, 1e300, "1e300"},
        {6, -1e305, "-1e305"},      {6, kNaN, "null"},
        {6, kInfinity, "null"},     {6, -kInfinity, "null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.digits) + " digits, " + std::to_string(c.value));
        JsonUtilities::SetRoundFactor(c.digits);
        Document document;
        document.SetArray();
        // The braces make a list of one number, so the serialised array is the case's text between
        // brackets.
        JsonUtilities::PushBack(document, {c.value}, document.GetAllocator());
        EXPECT_EQ(JsonUtilities::Serialize(document), std::string("[") + c.text + "]");
    }
}

TEST_F(JsonUtilitiesTest, EveryKindIsAppendedUnderItsKeyInOrderOfAddition)
{
    JsonUtilities::SetRoundFactor(6);
    Value inner(rapidjson::kObjectType);
    JsonUtilities::AddMember(inner, "n", 1, allocator_);
    JsonUtilities::AddBoolMember(root_, "yes", true, allocator_);
    JsonUtilities::AddBoolMember(root_, "no", false, allocator_);
    JsonUtilities::AddMember(root_, "value", inner, allocator_);
    JsonUtilities::AddMember(root_, "text", std::string("a \"quoted\"\nline"), allocator_);
    JsonUtilities::AddMember(root_, "int", -3, allocator_);
    // The lowest 32-bit value is written as a subtraction because 2147483648 alone does not fit a
    // 32-bit long; the minus sign is applied only after the literal has its type.
    JsonUtilities::AddMember(root_, "long", -2147483647L - 1, allocator_);
    JsonUtilities::AddMember(root_, "unsigned", 4000000000u, allocator_);
    JsonUtilities::AddMember(root_, "double", 0.1234567, allocator_);
    JsonUtilities::AddMember(root_, "ints", {1, -2, 3}, allocator_);
    // At six places 1.0000004 rounds to 1.0, so list elements are rounded like single numbers.
    JsonUtilities::AddMember(root_, "doubles", {0.5, 1.0000004}, allocator_);
    Value ints(rapidjson::kArrayType);
    JsonUtilities::PushBack(ints, {4, 5}, allocator_);
    // PushBack adds to what the array holds, and an int list and a long list may share one array:
    // [4,5] becomes [4,5,6].
    JsonUtilities::PushBack(ints, {6L}, allocator_);
    JsonUtilities::AddMember(root_, "pushed", ints, allocator_);

    EXPECT_TRUE(inner.IsNull()); // moved in
    EXPECT_TRUE(ints.IsNull());
    EXPECT_EQ(Text(), R"({"yes":true,"no":false,"value":{"n":1},"text":"a \"quoted\"\nline","int":-3,)"
                      R"("long":-2147483648,"unsigned":4000000000,"double":0.123457,"ints":[1,-2,3],)"
                      R"("doubles":[0.5,1.0],"pushed":[4,5,6]})");
}

// The kernel's long is 32 bits wide: a long holds, and the JSON gets, the low 32 bits of the
// value as a signed number, whatever a wider long around the call held.
TEST_F(JsonUtilitiesTest, ALongIsWrittenAsThirtyTwoBits)
{
    // 0x100000005 has the low 32 bits 0x00000005, hence 5. 2147483648 is 0x80000000, which as a
    // signed number is -2147483648, and one below the lowest value wraps round to 2147483647.
    JsonUtilities::AddMember(root_, "above", 0x100000005L, allocator_);
    JsonUtilities::AddMember(root_, "wraps", 2147483648L, allocator_);
    JsonUtilities::AddMember(root_, "below", -2147483649L, allocator_);
    Value pushed(rapidjson::kArrayType);
    // List elements are narrowed in the same way. The last one has only zeros in its low half and
    // becomes 0.
    JsonUtilities::PushBack(pushed, {0x100000005L, 2147483648L, -2147483649L, 0x7fffffff00000000L}, allocator_);
    JsonUtilities::AddMember(root_, "pushed", pushed, allocator_);
    EXPECT_EQ(Text(), R"({"above":5,"wraps":-2147483648,"below":2147483647,"pushed":[5,-2147483648,2147483647,0]})");
}

TEST_F(JsonUtilitiesTest, KeysAndTextsEndAtTheirFirstNul)
{
    // The explicit lengths carry the NUL into the strings. Built from the bare literals, they
    // would already end at "ab" and "x", and the test would show nothing.
    JsonUtilities::AddMember(root_, std::string("ab\0cd", 5), std::string("x\0y", 3), allocator_);
    EXPECT_EQ(Text(), R"({"ab":"x"})");
}

TEST_F(JsonUtilitiesTest, ARepeatedKeyIsAppendedAgain)
{
    JsonUtilities::AddMember(root_, "k", 1, allocator_);
    JsonUtilities::AddMember(root_, "other", 2, allocator_);
    // No search for an existing key takes place, so the first "k" keeps its value 1 and its
    // position, and the second may hold another type.
    JsonUtilities::AddMember(root_, "k", std::string("again"), allocator_);
    EXPECT_EQ(Text(), R"({"k":1,"other":2,"k":"again"})");
}

TEST_F(JsonUtilitiesTest, KeysAreCopiedSoTheCallersStringMayGo)
{
    {
        // Key and text both end with this block, before Text() reads the document. At 40
        // characters they are too long for RapidJSON's storage inside a Value, so a borrowed
        // pointer would dangle by then.
        const std::string key(40, 'k');
        JsonUtilities::AddMember(root_, key, std::string(40, 'v'), allocator_);
    }
    EXPECT_EQ(Text(), "{\"" + std::string(40, 'k') + "\":\"" + std::string(40, 'v') + "\"}");
}

TEST_F(JsonUtilitiesTest, ANumberThatIsNotFiniteIsWrittenAsNullAndTheTextStaysWhole)
{
    JsonUtilities::SetRoundFactor(6);
    JsonUtilities::AddMember(root_, "nan", kNaN, allocator_);
    JsonUtilities::AddMember(root_, "list", {1.5, kInfinity, -kInfinity}, allocator_);
    // JsonNumber does not go through the rounding, so the null has to come from here as well. The
    // member added afterwards shows that the object can still be extended.
    Value raw = JsonNumber(kNaN);
    AddKeyedMember(root_, "raw", raw, allocator_);
    JsonUtilities::AddMember(root_, "after", 2, allocator_);
    EXPECT_EQ(Text(), R"({"nan":null,"list":[1.5,null,null],"raw":null,"after":2})");
}

TEST_F(JsonUtilitiesTest, TheStructureHelpersWriteUnrounded)
{
    Value child(rapidjson::kArrayType);
    AddIntMember(root_, "id", -12, allocator_);
    // The factor is 0 here, so AddMember would write 12.0. The full 12.3456789 shows that the
    // helpers do not consult it.
    Value length = JsonNumber(12.3456789);
    AddKeyedMember(root_, "length", length, allocator_);
    AddKeyedMember(root_, "children", child, allocator_);
    // The value is moved into the parent, as with AddMember, and the caller's variable is null
    // afterwards.
    EXPECT_TRUE(child.IsNull());
    EXPECT_EQ(Text(), R"({"id":-12,"length":12.3456789,"children":[]})");
}

TEST_F(JsonUtilitiesTest, SerializeWritesCompactText)
{
    Value list(rapidjson::kArrayType);
    JsonUtilities::PushBack(list, {1, 2}, allocator_);
    Value nested(rapidjson::kObjectType);
    JsonUtilities::AddMember(nested, "list", list, allocator_);
    JsonUtilities::AddMember(root_, "nested", nested, allocator_);
    // Made with JsonNumber because AddMember would round 0.1 to 0.0 at factor 0.
    Value tenth = JsonNumber(0.1), big = JsonNumber(1e21);
    AddKeyedMember(root_, "tenth", tenth, allocator_);
    AddKeyedMember(root_, "big", big, allocator_);
    JsonUtilities::AddMember(root_, "tab", std::string("\t\x01"), allocator_);
    EXPECT_EQ(Text(), R"({"nested":{"list":[1,2]},"tenth":0.1,"big":1e21,"tab":"\t\u0001"})");
    // A default-constructed Value is null, so Serialize accepts a root that is neither an object
    // nor an array.
    EXPECT_EQ(JsonUtilities::Serialize(Value()), "null");
    EXPECT_EQ(JsonUtilities::Serialize(Value(rapidjson::kArrayType)), "[]");
}

TEST_F(JsonUtilitiesTest, DocumentsAllocateInChunksOf64KiB)
{
    // The pool takes a chunk only when something is allocated, so a member comes first. It needs
    // far less than one chunk, and the capacity is then the size of a single chunk.
    JsonUtilities::AddMember(root_, "k", std::string("v"), allocator_);
    EXPECT_EQ(allocator_.Capacity(), 65536u);
}

TEST(JsonValueTest, AMisusedValueIsAnExceptionNotAnAbort)
{
    const Value number(5);
    // RapidJSON checks the type of a value with an assertion. A caller can catch the misuse only
    // as long as that assertion throws instead of ending the process.
    EXPECT_THROW(number.GetString(), std::logic_error);
    EXPECT_THROW(number.MemberCount(), std::logic_error);
}

TEST(JsonUtilitiesCastTest, CastToValidLongKeepsTheValue)
{
    // Covers zero, minus one and both ends of the signed 32-bit range.
    for (const long value : {0L, -1L, 2147483647L, -2147483647L - 1}) {
        EXPECT_EQ(JsonUtilities::CastToValidLong(value), value);
    }
}

} // namespace
} // namespace Tarvel

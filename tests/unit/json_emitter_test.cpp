// The emitter of the structure exports: for every kind of value and nesting its text, compact and
// indented, is byte for byte what rapidjson's writer and pretty writer make of the same values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "structure/json_emitter.h"

namespace Tarvel {
namespace {

// One call of a writer.
struct StartObject {};
struct EndObject {};
struct StartArray {};
struct EndArray {};
struct KeyStep {
    std::string text;
};
struct TextStep {
    std::string text;
};
// A key that is the decimal text of a number.
struct NumberKeyStep {
    int32_t number;
};
using Step = std::variant<StartObject, EndObject, StartArray, EndArray, KeyStep, NumberKeyStep, TextStep, int32_t,
                          double, bool, std::nullptr_t>;

// Without a NUL, find returns npos and substr keeps the whole text. With one, the part before it
// remains: the 10 bytes of "key\0hidden" become "key", and a text of a single NUL becomes empty.
std::string UpToNul(const std::string& text)
{
    return text.substr(0, text.find('\0'));
}

// Calls the target's function of each step.
template <class Target> void Replay(const std::vector<Step>& steps, Target& target)
{
    for (const Step& step : steps) {
        // An alternative added to Step without a branch of its own falls into the last one, and
        // compiles only if the target has a Scalar that it converts to.
        std::visit(
            [&target](const auto& call) {
                using Call = std::decay_t<decltype(call)>;
                // call is a reference to a const step, so decltype alone would match none of the
                // types below; std::decay_t takes off both the reference and the const before the
                // comparison.
                if constexpr (std::is_same_v<Call, StartObject>) {
                    target.StartObject();
                } else if constexpr (std::is_same_v<Call, EndObject>) {
                    target.EndObject();
                } else if constexpr (std::is_same_v<Call, StartArray>) {
                    target.StartArray();
                } else if constexpr (std::is_same_v<Call, EndArray>) {
                    target.EndArray();
                } else if constexpr (std::is_same_v<Call, KeyStep>) {
                    target.Key(call.text);
                } else if constexpr (std::is_same_v<Call, NumberKeyStep>) {
                    target.NumberKey(call.number);
                } else if constexpr (std::is_same_v<Call, TextStep>) {
                    target.String(call.text);
                } else if constexpr (std::is_same_v<Call, std::nullptr_t>) {
                    target.Null();
                } else {
                    // int32_t, double and bool arrive here. Overload resolution picks the Scalar
                    // of exactly that type, so true is written as a literal and not as the number
                    // 1, and 1.0 goes to the double overload and not to the integer one.
                    target.Scalar(call);
                }
            },
            step);
    }
}

// The emitter as a target.
struct EmitterTarget {
    JsonEmitter& emitter;

    void StartObject() { emitter.StartObject(); }
    void EndObject() { emitter.EndObject(); }
    void StartArray() { emitter.StartArray(); }
    void EndArray() { emitter.EndArray(); }
    // The view carries the length of the string, so bytes behind a NUL are handed over too. That
    // the text ends at the NUL is thus the emitter's own work, which the cases with hidden text
    // put to the test.
    void Key(const std::string& text) { emitter.Key(std::string_view(text)); }
    void NumberKey(int32_t number) { emitter.NumberKey(number); }
    void String(const std::string& text) { emitter.String(std::string_view(text)); }
    void Null() { emitter.Null(); }
    void Scalar(int32_t value) { emitter.Int(value); }
    void Scalar(double value) { emitter.Double(value); }
    void Scalar(bool value) { emitter.Bool(value); }
};

// A rapidjson writer as a target, given what the emitter is to write: kernel texts end at their
// first NUL, and a number that is not finite is null.
template <class Writer> struct RapidjsonTarget {
    Writer& writer;

    void StartObject() { writer.StartObject(); }
    void EndObject() { writer.EndObject(); }
    void StartArray() { writer.StartArray(); }
    void EndArray() { writer.EndArray(); }
    void Key(const std::string& text)
    {
        const std::string kept = UpToNul(text);
        writer.Key(kept.data(), static_cast<rapidjson::SizeType>(kept.size()));
    }
    void NumberKey(int32_t number) { Key(std::to_string(number)); }
    void String(const std::string& text)
    {
        const std::string kept = UpToNul(text);
        writer.String(kept.data(), static_cast<rapidjson::SizeType>(kept.size()));
    }
    void Null() { writer.Null(); }
    void Scalar(int32_t value) { writer.Int(value); }
    void Scalar(double value)
    {
        // With its default flags rapidjson's Double fails on NaN and infinity and writes no value,
        // which would leave a key or an array place without one. The check sends these to Null
        // instead, so the -inf of the cases becomes null.
        if (std::isfinite(value)) {
            writer.Double(value);
        } else {
            writer.Null();
        }
    }
    void Scalar(bool value) { writer.Bool(value); }
};

std::string Emitted(const std::vector<Step>& steps, bool pretty)
{
    std::string text;
    // The lambda holds a reference to text, which is declared first and so outlives the emitter.
    // The pieces are only appended, so how the emitter divides its output has no influence on the
    // comparison.
    JsonEmitter emitter(pretty, [&text](std::string_view piece) { text += piece; });
    EmitterTarget target{emitter};
    Replay(steps, target);
    emitter.Finish();
    return text;
}

std::string Rapidjson(const std::vector<Step>& steps, bool pretty)
{
    rapidjson::StringBuffer buffer;
    // The two writers are different types whose functions are not virtual, so the choice cannot be
    // made through a common reference: each branch builds its own writer and target and replays
    // the steps into the shared buffer.
    if (pretty) {
        rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
        writer.SetIndent(' ', 4);
        RapidjsonTarget<decltype(writer)> target{writer};
        Replay(steps, target);
    } else {
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        RapidjsonTarget<decltype(writer)> target{writer};
        Replay(steps, target);
    }
    return std::string(buffer.GetString(), buffer.GetSize());
}

std::string EveryByte()
{
    std::string text;
    // Starts at 1 because a NUL would end the text at once, and gives 255 bytes. The counter is an
    // int, since an unsigned char could not reach 256 and the loop would not end. The bytes from
    // 0x80 on are not valid UTF-8 in this order; rapidjson's writers let them pass, as they do not
    // validate the encoding by default.
    for (int byte = 1; byte < 256; ++byte) {
        text += static_cast<char>(byte);
    }
    return text;
}

// Arrays and objects in turn, each holding a number, the next level and, for an object, one more key.
std::vector<Step> Nested(int depth)
{
    // Nested(3) gives [0,{"level 1":1,"inner":[2],"last":true}]: even levels are arrays, odd ones
    // objects. The first loop opens the levels from the outside in, the second closes them from
    // the inside out.
    std::vector<Step> steps;
    for (int level = 0; level < depth; ++level) {
        if (level % 2 == 0) {
            steps.push_back(StartArray{});
        } else {
            steps.push_back(StartObject{});
            steps.push_back(KeyStep{"level " + std::to_string(level)});
        }
        steps.push_back(level);
        // A key is pushed only where another level follows as its value. At depth 40 the innermost
        // level is 39, an object, and gets no "inner"; with one, "last" would follow a key that
        // has no value.
        if (level % 2 == 1 && level + 1 < depth) {
            steps.push_back(KeyStep{"inner"});
        }
    }
    for (int level = depth - 1; level >= 0; --level) {
        if (level % 2 == 1) {
            steps.push_back(KeyStep{"last"});
            steps.push_back(true);
            steps.push_back(EndObject{});
        } else {
            steps.push_back(EndArray{});
        }
    }
    return steps;
}

struct Case {
    const char* name;
    std::vector<Step> steps;
};

TEST(JsonEmitterTest, WritesTheTextOfRapidjsonsWritersCompactAndIndented)
{
    const double inf = std::numeric_limits<double>::infinity();
    // A literal with a NUL is given with its length, as a std::string made from the bare pointer
    // would stop there: "01234567890\0hidden" counts 11 + 1 + 6 = 18. Numbers stand in the braces
    // as plain C++ values whose type chooses the alternative of Step, so 1 and 1.0 are different
    // steps.
    const std::vector<Case> cases = {
        {"empty object", {StartObject{}, EndObject{}}},
        {"empty array", {StartArray{}, EndArray{}}},
        {"empty containers inside",
         {StartObject{}, KeyStep{"a"}, StartObject{}, EndObject{}, KeyStep{"b"}, StartArray{}, EndArray{}, KeyStep{"c"},
          StartArray{}, StartArray{}, EndArray{}, StartObject{}, EndObject{}, EndArray{}, EndObject{}}},
        {"numbers",
         {StartArray{}, std::numeric_limits<int32_t>::min(), -1, 0, std::numeric_limits<int32_t>::max(), 0.0, -0.0, 1.0,
          -2.5, 0.1, 1e-7, 1e300, 5e-324, 123456789.125, 1.0 / 3.0, EndArray{}}},
        {"numbers as keys",
         {StartObject{}, NumberKeyStep{0}, 1, NumberKeyStep{17}, 2, NumberKeyStep{-5}, 3,
          NumberKeyStep{std::numeric_limits<int32_t>::min()}, 4, NumberKeyStep{std::numeric_limits<int32_t>::max()},
          StartObject{}, EndObject{}, EndObject{}}},
        {"literals and numbers that are not finite",
         {StartObject{}, KeyStep{"t"}, true, KeyStep{"f"}, false, KeyStep{"n"}, nullptr, KeyStep{"nan"}, std::nan(""),
          KeyStep{"inf"}, -inf, EndObject{}}},
        {"every byte escaped as rapidjson escapes it",
         {StartObject{}, KeyStep{EveryByte()}, TextStep{EveryByte()}, KeyStep{"\xC3\x98 quoted \"/\\"},
          TextStep{"line\nbreak\ttab\x7F"}, EndObject{}}},
        {"long texts, escaped wherever their escapes stand",
         {StartArray{}, TextStep{"0123456789abcdef"}, TextStep{"01234567\n89"}, TextStep{"0123456\"89abcdef"},
          TextStep{"0123456789abcde\\"}, TextStep{"012345678\x1F"}, TextStep{std::string("01234567890\0hidden", 18)},
          TextStep{"\xC3\x98\xC3\x98\xC3\x98\xC3\x98\x7F\x80\xFF !~"}, EndArray{}}},
        {"texts end at their first NUL",
         {StartObject{}, KeyStep{std::string("key\0hidden", 10)}, TextStep{std::string("text\0hidden", 11)},
          KeyStep{std::string("\0", 1)}, TextStep{""}, EndObject{}}},
        {"deeper than the levels kept at first", Nested(40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool pretty : {false, true}) {
            SCOPED_TRACE(pretty ? "pretty" : "compact");
            EXPECT_EQ(Emitted(c.steps, pretty), Rapidjson(c.steps, pretty));
        }
    }
}

// Values built as rapidjson values are written whole, their texts with every character, and their
// members as members of the object being written.
TEST(JsonEmitterTest, WritesValuesAndTheirMembersAsRapidjsonDoes)
{
    Document document;
    document.SetObject();
    Allocator& allocator = document.GetAllocator();
    Value list(rapidjson::kArrayType);
    // One number for each integer range: 4000000000 is too large for int32_t, -9000000000 needs 64
    // bits, and 18000000000000000000 lies above the largest int64_t. PushBack moves its argument,
    // hence the temporaries.
    list.PushBack(Value(-7), allocator)
        .PushBack(Value(4000000000u), allocator)
        .PushBack(Value(int64_t{-9000000000}), allocator)
        .PushBack(Value(uint64_t{18000000000000000000u}), allocator)
        .PushBack(Value(2.5), allocator)
        .PushBack(Value(std::string("with\0NUL", 8).c_str(), 8, allocator), allocator)
        .PushBack(Value(rapidjson::kObjectType), allocator);
    document.AddMember("list", list, allocator);
    document.AddMember("flag", Value(false), allocator);
    document.AddMember("none", Value(), allocator);

    for (const bool pretty : {false, true}) {
        SCOPED_TRACE(pretty ? "pretty" : "compact");
        std::string whole, members;
        {
            JsonEmitter emitter(pretty, [&whole](std::string_view piece) { whole += piece; });
            emitter.Write(document);
            emitter.Finish();
        }
        {
            JsonEmitter emitter(pretty, [&members](std::string_view piece) { members += piece; });
            emitter.StartObject();
            emitter.Key("first");
            emitter.Int(1);
            // The members follow one that was written by hand, so the comma between "first" and
            // "list" and the indentation depend on the state of the object that is open at this
            // call.
            emitter.WriteMembers(document);
            emitter.EndObject();
        }
        rapidjson::StringBuffer expected;
        Document withFirst;
        withFirst.SetObject();
        withFirst.AddMember("first", 1, withFirst.GetAllocator());
        // rapidjson moves a value it is given. Name and value are therefore copied with the
        // allocator of withFirst, which leaves document whole for the writers below and for the
        // second round of the loop.
        for (auto member = document.MemberBegin(); member != document.MemberEnd(); ++member) {
            withFirst.AddMember(Value(member->name, withFirst.GetAllocator()),
                                Value(member->value, withFirst.GetAllocator()), withFirst.GetAllocator());
        }
        rapidjson::StringBuffer expectedMembers;
        if (pretty) {
            rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(expected);
            writer.SetIndent(' ', 4);
            document.Accept(writer);
            rapidjson::PrettyWriter<rapidjson::StringBuffer> membersWriter(expectedMembers);
            membersWriter.SetIndent(' ', 4);
            withFirst.Accept(membersWriter);
        } else {
            rapidjson::Writer<rapidjson::StringBuffer> writer(expected);
            document.Accept(writer);
            rapidjson::Writer<rapidjson::StringBuffer> membersWriter(expectedMembers);
            withFirst.Accept(membersWriter);
        }
        EXPECT_EQ(whole, std::string(expected.GetString(), expected.GetSize()));
        EXPECT_EQ(members, std::string(expectedMembers.GetString(), expectedMembers.GetSize()));
        // The comparison with rapidjson shows only that both agree. This line demands that the NUL
        // and the characters behind it are there, unlike in the texts given through String in the
        // test above.
        EXPECT_NE(whole.find(R"("with\u0000NUL")"), std::string::npos);
    }
}

} // namespace
} // namespace Tarvel

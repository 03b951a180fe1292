// The member value objects of the structure exports, by member kind and member record.
#include <gtest/gtest.h>

#include <limits>

#include "drawing_builder.h"
#include "structure/json_emitter.h"
#include "structure/member_value_writer.h"
#include "tests/unit/thrown.h"
#include "json/json_utilities.h"

namespace Tarvel {

using namespace TarvelApp;
namespace {

using namespace Build;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

const std::vector<std::string> kBoth = {"visible", "expression"};

FilterConfigMember Record(const std::string& dataType = "undefined", std::vector<std::string> doWrite = {},
                          const std::string& name = "key")
{
    // No expected text contains "ignored", so a writer that took its key from the first field
    // would fail every comparison that uses the record's name.
    return {"ignored", name, dataType, std::move(doWrite)};
}

// The members object after writing the one member.
std::string Written(const AllMemb& member, const FilterConfigMember& record, bool useFilterName = true)
{
    std::string text;
    // The sink appends, so the result is the same however the emitter divides its output. It
    // refers to text, which therefore has to be declared before the emitter and outlive it.
    JsonEmitter emitter(false, [&text](std::string_view piece) { text += piece; });
    // WriteMember emits a key with its value, which is valid only inside an open object.
    emitter.StartObject();
    WriteMember(member.GetMember(), emitter, record, useFilterName);
    emitter.EndObject();
    emitter.Finish();
    return text;
}

AllMemb WithAttributes(const AllMemb& member, const std::string& expression, int32_t visible)
{
    // The setters act through the handle, so the member passed in is itself changed; returning the
    // handle lets the call stand inside an array's element list.
    member->SetExpression(expression);
    member->SetVisible(visible);
    return member;
}

class MemberValueWriterTest : public ::testing::Test {
protected:
    // Rounding must not reach the structure exports, whatever the last conversion set.
    void SetUp() override { JsonUtilities::SetRoundFactor(0); }

    DrawingBuilder drawing_;
};

TEST_F(MemberValueWriterTest, EachKindHasItsValueAndType)
{
    // A kind without a value form, such as a typed id or code, still gets its key, with an empty
    // object behind it. A coordinate or real that is not finite becomes null and keeps its type.
    struct Case {
        const char* what;
        AllMemb member;
        // The data type "boolean" turns a real into true for any number other than 0, so -2.5
        // gives true. The match is exact: "Boolean" leaves the value a real.
        FilterConfigMember record;
        // In an array the record's data type does not reach the elements: under "boolean" the
        // element 1 is still written as the real 1.0. Only the outermost array carries
        // "type":"array"; a nested one has just its "members", and an element without a value form
        // keeps its place as {}.
        std::string text;
    } cases[] = {
        {"text", Text("t", "Säule \"A\""), Record(), R"({"key":{"value":"Säule \"A\"","type":"string"}})"},
        {"point", Point("p", 1, 2, 3), Record(), R"({"key":{"value":{"x":1.0,"y":2.0,"z":3.0},"type":"point"}})"},
        {"point, unrounded", Point("p", 0.1, -2.25, 1e-9), Record(),
         R"({"key":{"value":{"x":0.1,"y":-2.25,"z":1e-9},"type":"point"}})"},
        {"point, not finite", Point("p", kNaN, kInfinity, -kInfinity), Record(),
         R"({"key":{"value":{"x":null,"y":null,"z":null},"type":"point"}})"},
        {"real", Number("r", 1), Record(), R"({"key":{"value":1.0,"type":"real"}})"},
        {"real, unrounded", Number("r", 0.125), Record(), R"({"key":{"value":0.125,"type":"real"}})"},
        {"real, not finite", Number("r", kNaN), Record(), R"({"key":{"value":null,"type":"real"}})"},
        {"real, infinite", Number("r", -kInfinity), Record(), R"({"key":{"value":null,"type":"real"}})"},
        {"real as boolean 1", Number("r", 1), Record("boolean"), R"({"key":{"value":true,"type":"boolean"}})"},
        {"real as boolean 0", Number("r", 0), Record("boolean"), R"({"key":{"value":false,"type":"boolean"}})"},
        {"real as boolean -2.5", Number("r", -2.5), Record("boolean"), R"({"key":{"value":true,"type":"boolean"}})"},
        {"data type in another case", Number("r", 1), Record("Boolean"), R"({"key":{"value":1.0,"type":"real"}})"},
        {"id", Id("i", 7), Record(), R"({"key":{"value":7,"type":"id"}})"},
        {"typed id, another kind", TypedId("i", "TR_Part", 7), Record(), R"({"key":{}})"},
        {"code, another kind", Code("c", "x = 1"), Record(), R"({"key":{}})"},
        {"empty array", Array("a", {}), Record(), R"({"key":{"members":[],"type":"array"}})"},
        {"array elements",
         Array("a", {Number(1), Text("x"), Array({Number(2), Array({})}), Id(3), Point(0, 0, 1), Code("c", "y"),
                     Build::Id(0)}),
         Record("boolean"),
         R"({"key":{"members":[{"value":1.0,"type":"real"},{"value":"x","type":"string"},)"
         R"({"members":[{"value":2.0,"type":"real"},{"members":[]}]},{"value":3,"type":"id"},)"
         R"({"value":{"x":0.0,"y":0.0,"z":1.0},"type":"point"},{},{"value":0,"type":"id"}],"type":"array"}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Written(c.member, c.record), c.text);
    }
}

TEST_F(MemberValueWriterTest, VisibleAndExpressionFollowTheValueWhenSwitchedOn)
{
    // Visible is 0 here because members that set nothing show 1, so the expected 0 must come from
    // this member; it also shows that 0 is written, not left out.
    const AllMemb text = WithAttributes(Text("t", "v"), "a + b", 0);
    struct Case {
        const char* what;
        AllMemb member;
        // The entries are compared exactly, so "Visible" and "expression " with its trailing blank
        // switch nothing. Their order has no effect: visible is written before expression either
        // way.
        std::vector<std::string> doWrite;
        // The attributes do not depend on a value being present: code gets them although it has no
        // value or type, and its expression is the code itself unless one was set. In arrays each
        // element is followed by its own pair, and the array's pair comes after its members.
        std::string text;
    } cases[] = {
        {"both", text, kBoth, R"({"key":{"value":"v","type":"string","visible":0,"expression":"a + b"}})"},
        {"both, listed the other way",
         text,
         {"expression", "visible"},
         R"({"key":{"value":"v","type":"string","visible":0,"expression":"a + b"}})"},
        {"visible only", text, {"visible"}, R"({"key":{"value":"v","type":"string","visible":0}})"},
        {"expression only", text, {"expression"}, R"({"key":{"value":"v","type":"string","expression":"a + b"}})"},
        {"other texts switch nothing",
         text,
         {"Visible", "expression ", "value"},
         R"({"key":{"value":"v","type":"string"}})"},
        {"a member without expression", Number("n", 2), kBoth,
         R"({"key":{"value":2.0,"type":"real","visible":1,"expression":""}})"},
        {"another kind, its code its expression", Code("c", "x"), kBoth, R"({"key":{"visible":1,"expression":"x"}})"},
        {"empty array", Array("a", {}), kBoth, R"({"key":{"members":[],"type":"array","visible":1,"expression":""}})"},
        {"array elements carry their own",
         Array("a", {WithAttributes(Number(1), "e1", 0), Array({WithAttributes(Text("x"), "e2", 2)}),
                     WithAttributes(Code("c", "y"), "e3", 1)}),
         {"visible", "expression"},
         R"({"key":{"members":[{"value":1.0,"type":"real","visible":0,"expression":"e1"},)"
         R"({"members":[{"value":"x","type":"string","visible":2,"expression":"e2"}],"visible":1,"expression":""},)"
         R"({"visible":1,"expression":"e3"}],"type":"array","visible":1,"expression":""}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Written(c.member, Record("undefined", c.doWrite)), c.text);
    }
}

TEST_F(MemberValueWriterTest, TheKeyIsTheRecordsNameOrTheMembersOwn)
{
    // An empty data type acts like "undefined" here. The record's name is used even when empty,
    // with no fallback to the member's own; only passing false for useFilterName selects that.
    EXPECT_EQ(Written(Number("length", 1), Record("", {}, "Länge")), R"({"Länge":{"value":1.0,"type":"real"}})");
    EXPECT_EQ(Written(Number("length", 1), Record("", {}, "")), R"({"":{"value":1.0,"type":"real"}})");
    EXPECT_EQ(Written(Number("length", 1), Record("", {}, "Länge"), false),
              R"({"length":{"value":1.0,"type":"real"}})");
}

TEST_F(MemberValueWriterTest, AnArrayThatHoldsItselfIsAnError)
{
    const AllMemb outer = Array("holes", {Number(1)});
    const AllMemb inner = Array({Number(2)});
    // After both inserts "holes" contains 1 and inner, and inner contains 2 and "holes" again. The
    // loop thus runs through a second array, so comparing an array with its direct elements alone
    // would not find it.
    inner->GetAsArray(false)->InsertMember(outer.GetMember());
    outer->GetAsArray(false)->InsertMember(inner.GetMember());
    EXPECT_EQ(
        ThrownBy([&] { Written(outer, Record()); }),
        Thrown::AsRuntimeError("The array member \"holes\" holds itself among its elements: its value has no end."));
    // Break the loop, so that the kernel's reference counts can free both: the list's element
    // stands for the reference it holds.
    std::vector<Members*>& elements = inner->GetAsArray(false)->GetMembers();
    // The outer array was inserted last into inner, so it is the last element. The list is held by
    // reference, since popping from a copy would leave the loop in place. Popping a raw pointer
    // gives up no reference, which is why Release() follows.
    Members* loop = elements.back();
    elements.pop_back();
    loop->Release();
}

TEST_F(MemberValueWriterTest, AnEmptyIdOrPointIsTheHandlesError)
{
    const AllMemb id = Id("i", 1);
    // The member itself stays valid and only the handle inside it is emptied. Such a handle raises
    // an error, unlike a coordinate that is not finite, which is written as null.
    id->GetAsAId(false)->SetId(UnknownPTR<TRId>());
    const AllMemb point = Point("p", 1, 2, 3);
    point->GetAsPoint(false)->point = UnknownPTR<TRPoint3d>();
    EXPECT_EQ(ThrownBy([&] { Written(id, Record()); }), Thrown::AsText("Uninitialized UnknownPTR"));
    EXPECT_EQ(ThrownBy([&] { Written(point, Record()); }), Thrown::AsText("Uninitialized UnknownPTR"));
}

} // namespace
} // namespace Tarvel

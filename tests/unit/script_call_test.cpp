// Script calls on the command line become a function name and kernel members; a malformed call
// is refused with the position of the fault.
#include <gtest/gtest.h>

#include "host/services.h"
#include "script_call.h"
#include "stand_in_hooks.h"
#include "thrown.h"

namespace TarvelApp {
namespace {

// A member as "Kind:text", an array as [element, ...], so that a whole argument list compares
// as one text.
std::string Describe(const std::vector<Tarvel::Members*>& elements);

// Arrays go to the overload for element lists, which calls back here for each element, so any
// nesting depth is covered. With false, GetAsArray answers null for another type instead of
// throwing.
std::string Describe(Tarvel::Members& member)
{
    if (Tarvel::ArrayMem* array = member.GetAsArray(false)) {
        return Describe(array->GetMembers());
    }
    return Tarvel::UnknownRegistry::TypName(member.GetTyp()) + ":" + member.GetAllAsString();
}

// Testing for empty text is enough to place the separators, because no element is described by an
// empty text: an empty array gives "[]" and an empty string "String:".
std::string Describe(const std::vector<Tarvel::Members*>& elements)
{
    std::string text;
    for (Tarvel::Members* element : elements) {
        text += (text.empty() ? "" : ", ") + Describe(*element);
    }
    return "[" + text + "]";
}

// The pointers are only borrowed; the handles in arguments keep the members alive until the text
// is complete.
std::string Describe(const std::vector<Tarvel::AllMemb>& arguments)
{
    std::vector<Tarvel::Members*> members;
    for (const Tarvel::AllMemb& argument : arguments) {
        members.push_back(argument.GetMember());
    }
    return Describe(members);
}

class ScriptCallTest : public ::testing::Test {
protected:
    // A reset kernel gives each test a new drawing whose root is number 1, which is what #root is
    // expected to become.
    void SetUp() override { Tarvel::StandIn::ResetKernel(); }
};

TEST_F(ScriptCallTest, ReadsEveryArgumentKind)
{
    // Every number becomes a Real, and 007 is read as decimal 7. Commas and parentheses inside
    // quotes belong to the text, as "a,b)" shows. That case needs the raw string delimiter x,
    // because its content contains a parenthesis followed by a quote, which would end a plain raw
    // string.
    const struct {
        const char* text;
        const char* name;
        const char* args;
    } cases[] = {
        {"F()", "F", "[]"},
        {"  Vesh_JSONToObjStr ( [[\"a\", 5], [\"b\", \"x\"]] )  ", "Vesh_JSONToObjStr",
         "[[[String:a, Real:5], [String:b, String:x]]]"},
        {"F(-2.5, .5, 1e3, 0, 007)", "F", "[Real:-2.5, Real:0.5, Real:1000, Real:0, Real:7]"},
        {R"x(F("a\"b\\c", "Ø12", "", "a,b)"))x", "F", R"x([String:a"b\c, String:Ø12, String:, String:a,b)])x"},
        {"F(#12, #root, #0)", "F", "[AId:12, AId:1, AId:0]"},
        {"F([], [[]], [1, [2, [3]]])", "F", "[[], [[]], [Real:1, [Real:2, [Real:3]]]]"},
        {"_f2(\n1\t)", "_f2", "[Real:1]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const ScriptCall call = ParseScriptCall(c.text);
        EXPECT_EQ(call.name, c.name);
        EXPECT_EQ(Describe(call.args), c.args);
    }
}

TEST_F(ScriptCallTest, IdsNameObjectsOfTheDrawingsDatabase)
{
    const ScriptCall call = ParseScriptCall("F(#root, #7)");
    // The arguments are indexed below, so a wrong count has to end the test here.
    ASSERT_EQ(call.args.size(), 2u);
    const Tarvel::TRId& root = *call.args[0]->GetAsAId(false)->GetId();
    EXPECT_EQ(root.GetTRObject(), Tarvel::Grundklasse::GetZeichnung()->GetRootId()->GetTRObject());
    // Only the database number is checked for #7; the test doesn't ask whether an object 7 exists.
    EXPECT_EQ(call.args[1]->GetAsAId(false)->GetId()->GetDatabaseId(), 1);
}

TEST_F(ScriptCallTest, RefusesMalformedCallsNamingThePosition)
{
    // Positions count from 1 and name the start of the faulty piece, not the character where
    // reading stopped: in F(12abc) it is 3, where the number begins, and for an unterminated text
    // it is the opening quote. A bad escape is reported at its backslash, position 5 in the
    // example. If the input ends too early, the position is one past the last character, so F(1
    // gives 4.
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"", "expected a function name at the end (position 1)"},
        {"1F()", "expected a function name at position 1"},
        {"F", "expected '(' after the function name at the end (position 2)"},
        {"F 1", "expected '(' after the function name at position 3"},
        {"F(1", "expected ',' or ')' at the end (position 4)"},
        {"F(1,)", "expected an argument (a number, \"text\", [array] or #id) at position 5"},
        {"F(,1)", "expected an argument (a number, \"text\", [array] or #id) at position 3"},
        {"F(1 2)", "expected ',' or ')' at position 5"},
        {"F([1, 2)", "expected ',' or ']' at position 8"},
        {"F(\"abc", "unterminated text at position 3"},
        {R"(F("a\n"))", R"(unknown escape in text (only \" and \\ are escapes) at position 5)"},
        {"F(12abc)", "malformed number at position 3"},
        {"F(-)", "malformed number at position 3"},
        {"F(inf)", "expected an argument (a number, \"text\", [array] or #id) at position 3"},
        {"F(1e999)", "number out of range at position 3"},
        {"F(#x)", "expected an object number or root after '#' at position 3"},
        {"F(#roots)", "expected an object number or root after '#' at position 3"},
        {"F(#-1)", "expected an object number or root after '#' at position 3"},
        {"F(#99999999999)", "expected an object number or root after '#' at position 3"},
        {"F(1) x", "unexpected text after the closing ')' at position 6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The message repeats the whole call before the reason, so each case also checks that the
        // input is quoted unchanged, the empty one included.
        EXPECT_EQ(Tarvel::ThrownBy([&] { ParseScriptCall(c.text); }),
                  Tarvel::Thrown::AsRuntimeError("malformed call \"" + std::string(c.text) + "\": " + c.message));
    }
}

}  // namespace
}  // namespace TarvelApp

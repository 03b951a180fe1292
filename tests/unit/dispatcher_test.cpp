// The dispatcher: argument counts, conversions and defaults of every id, the category-name query
// and the name/value object it serves itself.
#include <gtest/gtest.h>

#include <climits>

#include "host/services.h"
#include "member_values.h"
#include "service/dispatcher.h"
#include "stand_in_hooks.h"
#include "tests/scratch_directory.h"
#include "thrown.h"

namespace Tarvel {

using namespace TarvelApp;
namespace {

using namespace Build;

class DispatcherTest : public ::testing::Test {
protected:
    void SetUp() override { StandIn::ResetKernel(); }

    // The arguments are taken by value, so each call hands the dispatcher a vector of its own and
    // the caller's tables stay as they are.
    static AllMemb Call(int id, std::vector<AllMemb> args) { return DispatchServiceFunction(nullptr, id, args); }
    static Thrown ThrownByCall(int id, const std::vector<AllMemb>& args)
    {
        // The result is dropped; only what was thrown counts, and a call that throws nothing gives
        // a Thrown equal to Thrown{}.
        return ThrownBy([&] { Call(id, args); });
    }
    // The result of a service that answers with text; its member is a String without a name.
    static std::string TextResult(int id, const std::vector<AllMemb>& args)
    {
        const AllMemb result = Call(id, args);
        EXPECT_FALSE(result.IsNull());
        // EXPECT_FALSE records the failure but goes on, and ASSERT cannot be used in a function
        // that returns a value, so this return keeps the empty handle from being dereferenced.
        if (result.IsNull()) {
            return "";
        }
        EXPECT_EQ(result->GetTyp(), kStringTyp);
        EXPECT_EQ(result->GetName(), "");
        return result->GetAllAsString();
    }
};

TEST_F(DispatcherTest, AnUnknownIdAnswersEmptyAndReadsNoArgument)
{
    // The values 9 and -2 are the direct neighbours of the ids in use, which run from -1 to 8; the
    // two limits of int check the far ends.
    for (const int id : {9, 10, 100, -2, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(Call(id, {}).IsNull());
        // An empty handle is an error for a service that reads it, so an empty answer here shows
        // that the arguments were not touched.
        EXPECT_TRUE(Call(id, {AllMemb(), Text("x")}).IsNull());
    }
}

TEST_F(DispatcherTest, TheCategoryNameQueryAnswersOnlyTheLibrarysOwnNumber)
{
    // The number is rounded to a whole one, halves away from zero: -1.4 and -0.5 both become -1
    // and are answered, while -1.5 in the next list becomes -2 and is not.
    for (const double number : {-1.0, -1.4, -0.5, -0.6}) {
        SCOPED_TRACE(number);
        EXPECT_EQ(TextResult(-1, {Number(number)}), "JSON_Functions");
    }
    // The values of 1e12 in size do not fit 32 bits; they too must give an empty answer and
    // neither an error nor a match.
    for (const double number : {0.0, 1.0, -2.0, -1.5, 5.0, 1e12, -1e12}) {
        SCOPED_TRACE(number);
        EXPECT_TRUE(Call(-1, {Number(number)}).IsNull());
    }
    // No count test: arguments after the first are not read.
    EXPECT_EQ(TextResult(-1, {Number(-1), AllMemb(), Text("x")}), "JSON_Functions");
}

TEST_F(DispatcherTest, TheCategoryNameQueryRefusesAMissingOrWrongNumber)
{
    const AllMemb text = Text("JSON_Functions");
    EXPECT_EQ(ThrownByCall(-1, {text}), Thrown::AsText(text->TypErr("Real")));
    // Without a count test, a missing number is reported by the query itself as a runtime error,
    // not as the kernel's TRException* that the other ids give for a wrong count.
    EXPECT_EQ(ThrownByCall(-1, {}),
              Thrown::AsRuntimeError("The category-name query needs a category number as its argument."));
}

// Per id: the argument counts it accepts and a valid call with as many arguments as it takes.
struct IdCase {
    int id;
    int min;
    int max;
    std::vector<AllMemb> args;
};

// The export of id 0 writes its file at `exportFile`.
std::vector<IdCase> ValidCalls(const std::string& exportFile)
{
    return {
        {0, 2, 4, {Text(exportFile), Array({Id(1)}), Number(3), Number(1)}},
        {1, 1, 3, {Text("in.json"), Array({Text("Bolt")}), Array({})}},
        {2, 1, 2, {Array({Id(1)}), Number(7)}},
        {3, 1, 2, {Id(5), Number(1)}},
        {4, 1, 2, {Id(5), Number(1)}},
        {5, 1, 1, {Id(5)}},
        {6, 1, 1, {Array({Array({Text("a"), Number(5)})})}},
        {7, 2, 5, {Array({Id(2), Id(3)}), Number(0), Number(1), Number(0), Number(1)}},
        {8, 1, 1, {Id(1)}},
    };
}

TEST_F(DispatcherTest, EveryIdChecksItsArgumentCountFirst)
{
    const ScratchDirectory directory;
    for (const IdCase& c : ValidCalls(directory.File("dispatcher_test.json"))) {
        for (int count = 0; count <= c.max + 1; ++count) {
            SCOPED_TRACE("id " + std::to_string(c.id) + ", " + std::to_string(count) + " arguments");
            std::vector<AllMemb> args(c.args.begin(), c.args.begin() + std::min(count, c.max));
            args.resize(static_cast<std::size_t>(count), Number(0));
            const Thrown thrown = ThrownByCall(c.id, args);
            const Thrown countError = ThrownBy([&] { Vesh_Service::Get()->CheckSize(args, c.min, c.max); });
            if (count < c.min || count > c.max) {
                EXPECT_EQ(thrown, countError);
                EXPECT_EQ(thrown.kind, "TRException*");
            } else {
                // The service itself may fail (the import finds no file "in.json"), by no kernel error.
                EXPECT_EQ(countError, Thrown{});
                EXPECT_NE(thrown.kind, "TRException*") << thrown;
            }
        }
    }
    // The count is tested before any argument is read.
    EXPECT_EQ(ThrownByCall(0, {Number(1)}).kind, "TRException*");
    EXPECT_EQ(ThrownByCall(5, {}).kind, "TRException*");
}

TEST_F(DispatcherTest, AnArgumentOfAnotherKindFailsWithTheKernelsTypeError)
{
    // The values are named so that a row can pass one and ask the same one for the type error it
    // expects.
    const AllMemb number = Number(5);
    const AllMemb text = Text("five");
    const AllMemb id = Id(2);
    const AllMemb list = Array({Id(2)});
    const AllMemb point = Build::Point(1, 2, 3);
    // Id 1 answers a wrong second or third argument with this fixed text, which does not name the
    // type that was expected; its first argument gives the usual type error.
    const Thrown incompatible = Thrown::AsText("Typfehler: MemberPTR Inkompatible Typen");
    // In each row the count is valid and everything before the wrong argument is right, so the
    // error can only come from that argument. One row for id 7 has the wrong value inside the
    // list, after a valid id.
    struct Case {
        int id;
        std::vector<AllMemb> args;
        Thrown thrown;
    } cases[] = {
        {0, {number, list}, Thrown::AsText(number->TypErr("String"))},
        {0, {text, number}, Thrown::AsText(number->TypErr("ArrayMem"))},
        {0, {text, list, text}, Thrown::AsText(text->TypErr("Real"))},
        {0, {text, list, number, id}, Thrown::AsText(id->TypErr("Real"))},
        {1, {list}, Thrown::AsText(list->TypErr("String"))},
        {1, {text, number}, incompatible},
        {1, {text, list, text}, incompatible},
        {2, {id}, Thrown::AsText(id->TypErr("ArrayMem"))},
        {2, {list, point}, Thrown::AsText(point->TypErr("Real"))},
        {3, {number}, Thrown::AsText(number->TypErr("AId"))},
        {3, {id, text}, Thrown::AsText(text->TypErr("Real"))},
        {4, {list}, Thrown::AsText(list->TypErr("AId"))},
        {5, {text}, Thrown::AsText(text->TypErr("AId"))},
        {6, {text}, Thrown::AsText(text->TypErr("ArrayMem"))},
        {7, {id, number}, Thrown::AsText(id->TypErr("ArrayMem"))},
        {7, {Array({Id(2), number}), number}, Thrown::AsText(number->TypErr("AId"))},
        {7, {list, text}, Thrown::AsText(text->TypErr("Real"))},
        {7, {list, number, number, number, list}, Thrown::AsText(list->TypErr("Real"))},
        {8, {point}, Thrown::AsText(point->TypErr("AId"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("id " + std::to_string(c.id) + ": " + c.thrown.text);
        EXPECT_EQ(ThrownByCall(c.id, c.args), c.thrown);
    }
}

TEST_F(DispatcherTest, AnEmptyArgumentIsTheKernelsError)
{
    const Thrown thrown = ThrownByCall(3, {AllMemb()});
    EXPECT_EQ(thrown.kind, "TRException*");
    // Only the kind of the error is fixed; of its text the test asks no more than that there is
    // one.
    EXPECT_FALSE(thrown.text.empty());
}

TEST_F(DispatcherTest, TheNameValueObjectHoldsEveryValueAsTheKernelsText)
{
    // Names and values are both taken as text, so the number 5 becomes "5" in quotes. A name given
    // twice is written twice, in order, and elements of a pair after the second are ignored.
    struct Case {
        std::vector<AllMemb> pairs;
        const char* json;
    } cases[] = {
        {{Array({Text("a"), Number(5)}), Array({Text("b"), Text("x")})}, R"({"a":"5","b":"x"})"},
        {{}, "{}"},
        {{Array({Text("k"), Number(1)}), Array({Text("k"), Number(2)})}, R"({"k":"1","k":"2"})"},
        {{Array({Text("a"), Number(0.1), Text("ignored"), Number(3)})}, R"({"a":"0.1"})"},
        {{Array({Number(1.5), Build::Point(1, 2.5, -3)})}, R"({"1.5":"1, 2.5, -3"})"},
        {{Array({Text("id"), Id(12)}), Array({Text("list"), Array({Number(1), Text("t")})})},
         R"({"id":"12","list":"[1, t]"})"},
        {{Array({Text("say \"hi\"\\"), Text("tab\there")})}, R"({"say \"hi\"\\":"tab\there"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // The pairs are wrapped once more because the service takes a single argument, the array
        // of all pairs.
        EXPECT_EQ(TextResult(6, {Array(c.pairs)}), c.json);
    }
}

TEST_F(DispatcherTest, AnElementThatIsNoPairIsRefusedByItsIndex)
{
    // Valid pairs placed before the bad element show that the index counts from 0 over all
    // elements, and that one bad element makes the whole call fail instead of being left out.
    const AllMemb good = Array({Text("a"), Number(1)});
    struct Case {
        std::vector<AllMemb> pairs;
        const char* text;
    } cases[] = {
        {{Array({Text("only a name")})},
         "Vesh_JSONToObjStr: element 0 has 1 element(s); a pair needs a name and a value."},
        {{good, Array({})}, "Vesh_JSONToObjStr: element 1 has 0 element(s); a pair needs a name and a value."},
        {{good, good, Text("a")},
         "Vesh_JSONToObjStr: element 2 is no array; each element must be a [name, value] pair."},
        {{Number(3)}, "Vesh_JSONToObjStr: element 0 is no array; each element must be a [name, value] pair."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ThrownByCall(6, {Array(c.pairs)}), Thrown::AsRuntimeError(c.text));
    }
}

} // namespace
} // namespace Tarvel

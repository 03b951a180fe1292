// The wide JSON library's values: what each kind takes, its views, and its numbers as integers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "pellow_test_support.h"
#include "thrown.h"

namespace Tarvel {
namespace {

TEST(PellowValuesTest, OnlyArraysTakeValuesAndOnlyObjectsTakePairs)
{
    // The two flags also say which view a kind has: get_jobject goes with taking pairs and
    // get_jarray with taking values.
    struct Case {
        const char* kind;
        std::unique_ptr<pellow::JValue> value;
        bool takesValues;
        bool takesPairs;
    };
    Case cases[] = {
        {"object", std::make_unique<pellow::JObject>(), false, true},
        {"array", std::make_unique<pellow::JArray>(), true, false},
        {"string", std::make_unique<pellow::JString>("s"), false, false},
        {"number", std::make_unique<pellow::JDouble>(1), false, false},
        {"true", std::make_unique<pellow::JTrue>(), false, false},
        {"false", std::make_unique<pellow::JFalse>(), false, false},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const std::wstring before = c.value->toString();
        // A refused value stays the caller's.
        auto element = std::make_unique<pellow::JDouble>(7);
        // An accepted pointer belongs to the container, so the unique_ptr must let go of it or it
        // would be freed twice. After a refusal the unique_ptr still owns the value and frees it.
        EXPECT_EQ(c.value->add(element.get()), c.takesValues);
        if (c.takesValues) {
            element.release();
        }
        auto member = std::make_unique<pellow::JString>("v");
        EXPECT_EQ(c.value->add(L"k", member.get()), c.takesPairs);
        if (c.takesPairs) {
            member.release();
        }
        // Each container takes exactly one of the two additions, so an array ends as [7] and an
        // object with the pair "k"; the other kinds must print as they did before.
        const std::wstring after = c.takesValues ? L"[7]" : c.takesPairs ? L"{\"k\":\"v\"}" : before;
        EXPECT_EQ(c.value->toString(), after);
        EXPECT_EQ(c.value->get_jobject() != nullptr, c.takesPairs);
        EXPECT_EQ(c.value->get_jarray() != nullptr, c.takesValues);
    }
}

TEST(PellowValuesTest, ContainersKeepTheirOrderAndRefuseIndicesPastTheEnd)
{
    pellow::JObject object;
    object.add(L"b", new pellow::JDouble(1));
    // A null pointer is how containers hold the JSON value null; it counts towards the size and
    // prints as null.
    object.add(L"a", nullptr);
    object.add(L"b", new pellow::JDouble(2));
    ASSERT_EQ(object.size(), 3u);
    EXPECT_EQ(object.get(0).first, L"b");
    EXPECT_EQ(object.get(1).first, L"a");
    EXPECT_EQ(object.get(1).second, nullptr);
    EXPECT_EQ(object.toString(), L"{\"b\":1,\"a\":null,\"b\":2}");
    pellow::JArray array;
    array.add(nullptr);
    array.add(new pellow::JTrue());
    EXPECT_EQ(array.toString(), L"[null,true]");

    // Index 3 equals the size and is the first one refused; the message names both the index and
    // the size.
    EXPECT_EQ(ThrownBy([&object] { object.get(3); }),
              Thrown::AsText("pellow: there is no pair 3 in an object of 3 pairs"));
    EXPECT_EQ(ThrownBy([&array] { array.get(2); }),
              Thrown::AsText("pellow: there is no value 2 in an array of 2 values"));
    EXPECT_EQ(ThrownBy([] { pellow::JArray().get(0); }),
              Thrown::AsText("pellow: there is no value 0 in an array of 0 values"));
}

TEST(PellowValuesTest, IntegersAreTruncatedAndKeepTheir32BitPattern)
{
    // The fraction is dropped before the range is judged: -2147483648.9 becomes -2147483648 and
    // still fits. Values from 2^31 up to 2^32 - 1 come out reduced by 2^32, so 4278190335 gives
    // -16776961. Two numbers can therefore share one result, as 2147483648 and -2147483648 do. The
    // smallest int is written as -2147483647 - 1 because 2147483648 does not fit an int literal.
    struct Case {
        double value;
        int integer;
    } cases[] = {
        {0, 0},
        {-0.0, 0},
        {233, 233},
        {2.9, 2},
        {-2.9, -2},
        {2147483647, 2147483647},
        {-2147483648.0, -2147483647 - 1},
        {-2147483648.9, -2147483647 - 1},
        // Unsigned 32-bit values, such as colours, keep their bits.
        {2147483648.0, -2147483647 - 1},
        {4278190335.0, static_cast<int>(0xFF0000FFu)},
        {4294967295.0, -1},
        {4294967295.9, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(pellow::JDouble(c.value).get_int(), c.integer);
    }
}

TEST(PellowValuesTest, NumbersWithoutA32BitValueAreRefusedByName)
{
    // 4294967296 and -2147483649 are the first whole numbers outside the accepted range on either
    // side. Converting such a double, a NaN or an infinity straight to int is undefined in C++, so
    // get_int has to refuse it first.
    struct Case {
        double value;
        const char* name;
    } cases[] = {
        {4294967296.0, "4294967296"},
        {-2147483649.0, "-2147483649"},
        {1e300, "1e+300"},
        {-1.5e20, "-1.5e+20"},
        {std::nan(""), "NaN"},
        {std::numeric_limits<double>::infinity(), "infinity"},
        {-std::numeric_limits<double>::infinity(), "-infinity"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ThrownBy([&c] { pellow::JDouble(c.value).get_int(); }),
                  Thrown::AsText(std::string("pellow: the number ") + c.name + " has no 32-bit integer value"));
    }
}

TEST(PellowValuesTest, ValuesAddedToAParsedDocumentAreReleasedWithIt)
{
    // Parsed values and added ones end differently; the sanitizer build sees each end once.
    auto root = ParsedWide(L"{\"objects\":[{\"name\":\"a\",\"members\":[1,\"two\"]}],\"n\":null}");
    // Points into the tree that root owns. It stays usable while pairs are added, because those
    // change the object's contents and not the object itself.
    pellow::JObject* entry = root->get_jobject()->get(0).second->get_jarray()->get(0)->get_jobject();
    for (int count = 0; count < 20; ++count) {
        entry->add(L"added", new pellow::JString("text " + std::to_string(count)));
    }
    // Pairs keep their order, so "members" is still pair 1 after 20 additions behind it; with the
    // two parsed pairs that makes the 22 checked below.
    pellow::JArray* members = entry->get(1).second->get_jarray();
    members->add(new pellow::JObject());
    // Index 2 is the object added one line earlier, so this puts an added value inside another
    // added value within a parsed array.
    members->get(2)->add(L"deep", new pellow::JArray());
    root->add(L"last", new pellow::JTrue());
    EXPECT_EQ(members->toString(), L"[1,\"two\",{\"deep\":[]}]");
    EXPECT_EQ(entry->size(), 22u);
    // Releases the mixed tree at a definite point; entry and members dangle from here on.
    root.reset();
}

// Counts what it is shown and walks the children itself, as a visitor of the library's users does.
class KindCounter : public pellow::JVisitor {
public:
    // accept calls back the visit overload of the value's own kind, and the container overloads
    // pass each child on through Child, so the walk goes depth first.
    void visit(pellow::JObject& object) override
    {
        ++objects;
        for (std::size_t index = 0; index < object.size(); ++index) {
            Child(object.get(index).second);
        }
    }
    void visit(pellow::JArray& array) override
    {
        ++arrays;
        for (std::size_t index = 0; index < array.size(); ++index) {
            Child(array.get(index));
        }
    }
    void visit(pellow::JString&) override { ++strings; }
    void visit(pellow::JDouble&) override { ++numbers; }
    void visit(pellow::JTrue&) override { ++trues; }
    void visit(pellow::JFalse&) override { ++falses; }

    int objects = 0, arrays = 0, strings = 0, numbers = 0, trues = 0, falses = 0, nulls = 0;

private:
    // Null has no visit overload and no object to call accept on, so it is counted here. A null
    // root would not pass through this method.
    void Child(pellow::JValue* value)
    {
        if (value == nullptr) {
            ++nulls;
        } else {
            value->accept(*this);
        }
    }
};

TEST(PellowValuesTest, EachValueShowsAVisitorItsOwnKind)
{
    // The root and the empty object make 2 objects; the array under "a" and the two nested ones
    // under "c" make 3 arrays. The keys are not shown to the visitor, so "s" is the only string.
    const auto root = ParsedWide(L"{\"a\":[1,2.5,\"s\",true,false,null,{}],\"b\":true,\"c\":[[]]}");
    KindCounter counter;
    root->accept(counter);
    EXPECT_EQ(counter.objects, 2);
    EXPECT_EQ(counter.arrays, 3);
    EXPECT_EQ(counter.strings, 1);
    EXPECT_EQ(counter.numbers, 2);
    EXPECT_EQ(counter.trues, 2);
    EXPECT_EQ(counter.falses, 1);
    EXPECT_EQ(counter.nulls, 1);
}

} // namespace
} // namespace Tarvel

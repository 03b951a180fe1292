// The builder classes of the object-file document: one "add" for objects and arrays, and the
// record of a document's wrappers.
#include <gtest/gtest.h>

#include <memory>
#include <variant>

#include "filer/json_helper.h"
#include "filer/json_wrappers.h"
#include "pellow_test_support.h"

namespace Tarvel::JSON {
namespace {

// The tests fill object and array wrappers with pellow values and compare the printed JSON; Point
// supplies a nested value for them. A wrapper only points to its value and does not release it, so
// each test that builds one hands the outermost value to a unique_ptr. A value that was added
// belongs to its parent from then on and goes with it. JSONHelper owns the wrappers it makes, but
// not their values.
pellow::JValue* Point()
{
    auto* point = new pellow::JObject();
    point->add(L"x", new pellow::JDouble(1));
    point->add(L"y", new pellow::JDouble(2.5));
    point->add(L"z", new pellow::JDouble(-3));
    return point;
}

TEST(JsonBuilderTest, AnObjectWrapperRefusesUnnamedValues)
{
    ObjectWrapper object;
    // Declared after the wrapper and therefore destroyed before it, which works because the
    // wrapper's end does not touch the value.
    const std::unique_ptr<pellow::JObject> value(object.value);
    ASSERT_TRUE(object.AddMember({L"type", new pellow::JDouble(233)}));
    // A refused value stays with the caller, so the test keeps ownership and passes only the plain
    // pointer.
    auto refused = std::make_unique<pellow::JString>("x");
    EXPECT_FALSE(object.AddValue(refused.get()));
    EXPECT_EQ(value->toString(), L"{\"type\":233}");
}

TEST(JsonBuilderTest, AnObjectWrapperKeepsPairsInTheirOrderRepeatedKeysIncluded)
{
    ObjectWrapper object;
    const std::unique_ptr<pellow::JObject> value(object.value);
    // The calls go through the base class, as code does that adds to an object or an array without
    // knowing which it has.
    Wrapper& adds = object;
    const std::wstring key = L"int";
    EXPECT_TRUE(adds.AddMember({L"type", new pellow::JDouble(300)}));
    EXPECT_TRUE(adds.AddMember({L"name", new pellow::JString("options")}));
    EXPECT_TRUE(adds.AddMember({key, new pellow::JTrue()}));
    // The repeated key neither replaces the first value nor is refused: "int":true and "int":-1
    // are both printed, in this order.
    EXPECT_TRUE(adds.AddMember({key, new pellow::JDouble(-1)}));
    EXPECT_TRUE(adds.AddMember({L"point", Point()}));
    EXPECT_EQ(PrintedWide(*value, false),
              L"{\"type\":300,\"name\":\"options\",\"int\":true,\"int\":-1,\"point\":{\"x\":1,\"y\":2.5,\"z\":-3}}");
}

TEST(JsonBuilderTest, AnArrayWrapperAppendsValuesAndPairsAsOneKeyObjects)
{
    ArrayWrapper array;
    const std::unique_ptr<pellow::JArray> value(array.value);
    Wrapper& adds = array;
    // An array has no keys, so the pair is wrapped in an object of its own, while AddValue below
    // appends the bare text.
    EXPECT_TRUE(adds.AddMember({L"point", Point()}));
    EXPECT_EQ(value->toString(), L"[{\"point\":{\"x\":1,\"y\":2.5,\"z\":-3}}]");
    adds.AddMember({L"real", new pellow::JDouble(40)});
    EXPECT_TRUE(adds.AddValue(new pellow::JString("plain")));
    EXPECT_EQ(value->toString(), L"[{\"point\":{\"x\":1,\"y\":2.5,\"z\":-3}},{\"real\":40},\"plain\"]");
}

TEST(JsonBuilderTest, AHelperWithoutWrappersHoldsAnEmptyList)
{
    auto helper = std::make_unique<JSONHelper>();
    EXPECT_TRUE(helper->wrappers.empty());
    // Destroyed explicitly, so that the release of an empty record is part of the test.
    helper.reset();
}

TEST(JsonBuilderTest, AHelperRecordsItsWrappersInOrderAndLeavesTheirValues)
{
    auto helper = std::make_unique<JSONHelper>();
    ObjectWrapper* root = helper->NewObjectWrapper();
    ArrayWrapper* objects = helper->NewArrayWrapper();
    ObjectWrapper* entry = helper->NewObjectWrapper();
    ASSERT_EQ(helper->wrappers.size(), 3u);
    // Comparing addresses shows that the helper returned the recorded wrapper itself and not a
    // copy. It also shows that adding later wrappers did not move the earlier ones, so callers may
    // keep these pointers as long as the helper lives.
    EXPECT_EQ(&std::get<ObjectWrapper>(helper->wrappers[0]), root);
    EXPECT_EQ(&std::get<ArrayWrapper>(helper->wrappers[1]), objects);
    EXPECT_EQ(&std::get<ObjectWrapper>(helper->wrappers[2]), entry);
    EXPECT_EQ(root->value->size(), 0u);
    EXPECT_EQ(objects->value->size(), 0u);

    // A document as the out-filer builds it; member arrays add their one-key objects.
    ArrayWrapper* members = helper->NewArrayWrapper();
    members->AddMember({L"nullMember", new pellow::JObject()});
    entry->AddMember({L"type", new pellow::JDouble(233)});
    // From here the member array belongs to the entry; the next two calls pass the entry to the
    // list and the list to the root.
    entry->AddMember({L"members", members->value});
    objects->AddValue(entry->value);
    root->AddMember({L"objects", objects->value});
    // Linking the values records no further wrapper: it is still the four that were requested.
    EXPECT_EQ(helper->wrappers.size(), 4u);

    // The wrappers go; the document stays, and deleting its root releases every value once.
    const std::unique_ptr<pellow::JObject> document(root->value);
    helper.reset();
    EXPECT_EQ(PrintedWide(*document, true), L"{\n"
                                            L"    \"objects\": [\n"
                                            L"        {\n"
                                            L"            \"type\": 233,\n"
                                            L"            \"members\": [\n"
                                            L"                {\n"
                                            L"                    \"nullMember\": {}\n"
                                            L"                }\n"
                                            L"            ]\n"
                                            L"        }\n"
                                            L"    ]\n"
                                            L"}");
}

} // namespace
} // namespace Tarvel::JSON

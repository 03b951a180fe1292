// The records the kernel reads in place and the entry points that hand them over.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "host/member_ptr.h"
#include "service/dispatcher.h"
#include "service/entry_points.h"
#include "service/service_table.h"
#include "stand_in_hooks.h"
#include "tests/expected_service_functions.h"

namespace Tarvel {
namespace {

TEST(ServiceTableTest, TheNineDescriptorsCarryTheirTextsWordForWordInTableOrder)
{
    // The loop indexes both tables by the same count, so a difference in length has to end the
    // test before it.
    ASSERT_EQ(std::size(Expected::kServiceFunctions), static_cast<std::size_t>(kServiceFuncCount));
    for (int i = 0; i < kServiceFuncCount; ++i) {
        Expected::ExpectDescriptor(kServiceFuncDescriptors[i], Expected::kServiceFunctions[i]);
        // The number of a function is also its index in the table, so inserting or moving a
        // descriptor changes the numbers of those after it.
        EXPECT_EQ(kServiceFuncDescriptors[i].id, static_cast<int32_t>(i));
    }
}

TEST(ServiceTableTest, TheCategoryRecordNamesJsonFunctionsUnderNumberMinusOne)
{
    EXPECT_STREQ(kJsonCategory.displayName, "JSON Functions");
    EXPECT_EQ(kJsonCategory.number, -1);
    EXPECT_TRUE(std::all_of(std::begin(kJsonCategory.reserved), std::end(kJsonCategory.reserved),
                            [](uint8_t byte) { return byte == 0; }));
    EXPECT_STREQ(kCategoryInternalNames[0], "JSON_Functions");
    // The null pointer after the single name marks the end of the list.
    EXPECT_EQ(kCategoryInternalNames[1], nullptr);
}

TEST(ServiceTableTest, OnlyTheLibrarysOwnCategoryNumberHasAName)
{
    EXPECT_STREQ(CategoryInternalName(-1), "JSON_Functions");
    // The smallest int is written as a subtraction because 2147483648 doesn't fit an int, and the
    // minus sign would only be applied to the literal afterwards.
    for (const int number : {0, 1, -2, -3, 2147483647, -2147483647 - 1}) {
        SCOPED_TRACE(number);
        EXPECT_EQ(CategoryInternalName(number), nullptr);
    }
}

class EntryPointTest : public ::testing::Test {
protected:
    void SetUp() override { StandIn::ResetKernel(); }
};

TEST_F(EntryPointTest, ProcessAttachAnnouncesTheModuleAndEveryReasonAnswersTrue)
{
    // The other three reasons come first, so the empty module list after the loop proves that none
    // of them announces anything.
    for (const DWORD reason : {DLL_PROCESS_DETACH, DLL_THREAD_ATTACH, DLL_THREAD_DETACH}) {
        EXPECT_EQ(DllMain(nullptr, reason, nullptr), TRUE);
    }
    EXPECT_TRUE(StandIn::LoadedModules().empty());
    EXPECT_EQ(DllMain(nullptr, DLL_PROCESS_ATTACH, nullptr), TRUE);
    EXPECT_EQ(StandIn::LoadedModules(), std::vector<std::string>{"Quillet.dll"});
}

TEST_F(EntryPointTest, TheCategoryIsInsertedAsTheKernelListsIt)
{
    // The handle owns the array; RegisterMainCategories only receives a pointer to it and appends
    // its entry.
    const AllMemb categories(new ArrayMem(""));
    RegisterMainCategories(categories->GetAsArray());
    const ArrayMem& inserted = *categories->GetAsArray();
    ASSERT_EQ(inserted.NofElements(), 1);
    EXPECT_EQ(inserted.GetMember(0)->GetAllAsString(), kJsonCategory.ToArray(kCategoryInternalNames)->GetAllAsString());
    // The comparison before this one takes both sides from the same record, so the literal text
    // pins down the actual content and the order of the three elements.
    EXPECT_EQ(inserted.GetMember(0)->GetAllAsString(), "[JSON Functions, -1, JSON_Functions]");
}

// Records what the module registers, as the kernel's registrar keeps it.
class RecordingRegistrar : public ServiceRegistrar {
public:
    int Register(const ServiceFuncDescriptor* descriptor, ServiceHandler handler) override
    {
        // The descriptor's address is stored, not a copy, so that the test can check which record
        // was handed over.
        registered.push_back({descriptor, handler});
        return 0;
    }
    std::vector<std::pair<const ServiceFuncDescriptor*, ServiceHandler>> registered;
};

TEST_F(EntryPointTest, EveryDescriptorIsRegisteredInTableOrderWithTheOneDispatcher)
{
    RecordingRegistrar registrar;
    RegisterServiceFuncs(&registrar);
    ASSERT_EQ(registrar.registered.size(), static_cast<std::size_t>(kServiceFuncCount));
    for (int i = 0; i < kServiceFuncCount; ++i) {
        // Comparing addresses is stricter than comparing content: the kernel reads the records in
        // place, so it has to receive the table entries themselves and not temporary copies.
        EXPECT_EQ(registrar.registered[i].first, &kServiceFuncDescriptors[i]);
        // All functions share one handler, which tells them apart by the function number it is
        // given.
        EXPECT_EQ(registrar.registered[i].second, &DispatchServiceFunction);
    }
    // The clean-up entry point only has to return normally after a registration; nothing is
    // checked afterwards.
    TR_CleanUp();
}

} // namespace
} // namespace Tarvel

// The handle templates: which operation tests the type, and what each throws in which words.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "host/database.h"
#include "host/member_ptr.h"
#include "member_values.h"
#include "stand_in_hooks.h"
#include "thrown.h"

namespace Tarvel {

using namespace TarvelApp;
namespace {

TEST(UnknownPtrTest, ARegistryNumberMakesANewObjectThatTheHandleGivesUp)
{
    // Both counters are process-wide, so the tests compare differences with a value taken
    // beforehand; objects that are alive for other reasons don't disturb them.
    const long live = StandIn::LiveObjects();
    {
        UnknownPTR<TRId> id(kTRIdTyp);
        // The registry's new id starts at number 0, and the handle is its only holder, so the end
        // of this block brings the live count back to its start.
        EXPECT_EQ(id->GetTRId(), 0);
        EXPECT_EQ(StandIn::LiveObjects(), live + 1);
    }
    EXPECT_EQ(StandIn::LiveObjects(), live);
}

TEST(UnknownPtrTest, ARegistryNumberOfAnotherTypeOrOfNoTypeIsATypeMismatch)
{
    struct Case {
        long number;
        // A number can fail in two ways: 9999 is unknown, so nothing may be made, while the point
        // and the real are made first and then refused by the handle.
        bool made; // whether the registry makes an object before the handle refuses it
    } cases[] = {{kTRPoint3dTyp, true}, {kRealTyp, true}, {9999, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const long live = StandIn::LiveObjects();
        // The live count is the same after both kinds of failure. Only the allocation count tells
        // an object made and released from one that was never made.
        const long allocations = StandIn::AllocatedObjects();
        EXPECT_EQ(ThrownBy([&] { UnknownPTR<TRId> id(c.number); }), Thrown::AsText("Type missmatch in UnknownPTR"));
        EXPECT_EQ(StandIn::AllocatedObjects() > allocations, c.made);
        EXPECT_EQ(StandIn::LiveObjects(), live); // the refused object is released again
    }
}

TEST(UnknownPtrTest, DereferencingAnEmptyHandleOrOneOfAnotherClassIsUninitialized)
{
    const UnknownPTR<TRPoint3d> point(kTRPoint3dTyp);
    // Going through AllUnknown drops the static type, so a point ends up in an id handle without
    // an error. The mismatch shows only at the arrow operator, with the same text as for an empty
    // handle.
    const UnknownPTR<TRId> holdsAPoint{AllUnknown(point)}; // copies are not tested
    const UnknownPTR<TRId> empty;
    for (const UnknownPTR<TRId>* id : {&holdsAPoint, &empty}) {
        EXPECT_EQ(ThrownBy([&] { (*id)->GetTRId(); }), Thrown::AsText("Uninitialized UnknownPTR"));
    }
}

TEST(UnknownPtrTest, CopiesNameTheSameObject)
{
    const UnknownPTR<TRId> id(kTRIdTyp);
    const UnknownPTR<TRId> copy(id);
    const UnknownPTR<TRId> fromUntyped{AllUnknown(id)};
    copy->SetTRId(7);
    EXPECT_EQ(id->GetTRId(), 7);
    EXPECT_EQ(fromUntyped->GetTRId(), 7);
    // The three are `id`, `copy` and `fromUntyped`. The AllUnknown temporary ended with its
    // declaration and no longer counts.
    EXPECT_EQ(StandIn::ReferenceCount(*id), 3);
}

TEST(MemberPtrTest, AnArrayMemberIsShared)
{
    const AllMemb array = Build::Array({Build::Number(1), Build::Number(2)});
    const MemberPTR<ArrayMem> list(array);
    EXPECT_EQ(list->NofElements(), 2);
    // Equal pointers show that the handle refers to the member itself; the element count alone
    // would also fit a copy.
    EXPECT_EQ(list.GetUnknown(), array.GetUnknown());
}

TEST(MemberPtrTest, AMemberOfAnotherKindThrowsItsOwnTypeErrorForTheArrayType)
{
    for (const AllMemb& member : {Build::Number("width", 2.5), Build::Text("", "text"), Build::Id(3)}) {
        SCOPED_TRACE(member->GetAllAsString());
        // The member words its own error, so the test asks it for the text. The check for
        // "ArrayMem" after it keeps two equally empty or general texts from passing as a match.
        const std::string expected = member->TypErr("ArrayMem");
        EXPECT_NE(expected.find("ArrayMem"), std::string::npos);
        EXPECT_EQ(ThrownBy([&] { MemberPTR<ArrayMem> list(member); }), Thrown::AsText(expected));
    }
}

TEST(MemberPtrTest, AnEmptyMemberOrANonMemberIsAnIncompatibleType)
{
    const Thrown incompatible = Thrown::AsText("Typfehler: MemberPTR Inkompatible Typen");
    // The braces matter: with round ones, `list(AllMemb())` would declare a function, and nothing
    // would be constructed or thrown.
    EXPECT_EQ(ThrownBy([] { MemberPTR<ArrayMem> list{AllMemb()}; }), incompatible);
    EXPECT_EQ(ThrownBy([] { throw MemberPtrTypeError(UnknownPTR<TRId>(kTRIdTyp)); }), incompatible);
}

TEST(MemberPtrTest, AnEmptyHandleCanBeCopiedAndPassedOnAndOnlyDereferencingThrows)
{
    const MemberPTR<ArrayMem> empty;
    const MemberPTR<ArrayMem> copy(empty);
    // Taking the handle by value forces one more copy of an empty handle, and IsNull answers
    // without dereferencing it.
    const auto passOn = [](MemberPTR<ArrayMem> byValue) { return byValue.IsNull(); };
    EXPECT_TRUE(passOn(copy));
    EXPECT_EQ(ThrownBy([&] { copy->NofElements(); }), Thrown::AsText("Uninitialized MemberPTR"));
}

// The type name of the array type is read from one temporary array member, made on the first
// type error of a process. A fresh process is needed to see the first one: the check runs in a
// child that starts the test binary anew.
TEST(MemberPtrDeathTest, OnlyTheFirstTypeErrorOfAProcessMakesATemporaryArray)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child measures what one array member allocates instead of assuming a count, then
    // compares the first error with it. `number` is built before the counters are read, so it
    // isn't charged to either. The later figure covers two calls, one of them with an empty
    // member. The result goes to stderr because that is the text EXPECT_EXIT matches.
    EXPECT_EXIT(
        {
            const AllMemb number = Build::Number(1);
            long allocations = StandIn::AllocatedObjects();
            {
                const AllMemb array(new ArrayMem(""));
            }
            const long arrayCost = StandIn::AllocatedObjects() - allocations;
            const long live = StandIn::LiveObjects();

            allocations = StandIn::AllocatedObjects();
            MemberPtrTypeError(number);
            const long first = StandIn::AllocatedObjects() - allocations;
            allocations = StandIn::AllocatedObjects();
            MemberPtrTypeError(number);
            MemberPtrTypeError(AllMemb());
            const long later = StandIn::AllocatedObjects() - allocations;
            std::fprintf(stderr, "first makes %s, later make %ld, still alive %ld\n",
                         first == arrayCost ? "one array" : std::to_string(first).c_str(), later,
                         StandIn::LiveObjects() - live);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "first makes one array, later make 0, still alive 0");
}

} // namespace
} // namespace Tarvel

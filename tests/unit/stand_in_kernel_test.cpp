// The stand-in kernel behaves as the plug-in relies on: ids resolve, numbers are handed out in
// order, texts have the kernel's form, geometry composes and inverts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/objects.h"
#include "host/services.h"
#include "stand_in_hooks.h"
#include "thrown.h"

namespace Tarvel {

namespace {

class StandInKernelTest : public ::testing::Test {
protected:
    void SetUp() override { StandIn::ResetKernel(); }
    // The database is looked up on every call and not kept, so it is the one of the drawing that
    // exists after the reset.
    TRDatabase& Db() { return *Grundklasse::GetZeichnung()->GetDatabase(); }
};

TEST_F(StandInKernelTest, NumbersAreHandedOutInOrderAndResolve)
{
    // The database takes over the new object once AddObject succeeds, which is why a plain pointer
    // is enough here, unlike for the refused twin below.
    auto* part = new TRObject("TR_Part", "Bolt");
    EXPECT_EQ(Db().AddObject(part), 2); // the root is 1
    EXPECT_EQ(part->GetTRDbId(), 2);
    EXPECT_EQ(part->GetId()->GetTRObject(), part);
    // The same number can be asked for as a tree object or as a CAD entity; the kind that doesn't
    // fit gives null instead of an error.
    EXPECT_EQ(part->GetId()->GetCADEntity(), nullptr);
    EXPECT_TRUE(part->GetId()->ObjExists());

    // An id may name a number without an object. Creating it is allowed, and asking for the object
    // gives null.
    TRId missing(99);
    EXPECT_FALSE(missing.ObjExists());
    EXPECT_EQ(missing.GetTRObject(), nullptr);

    // A refused object stays the caller's.
    UnknownPTR<TRObject> twin(AllUnknown(new TRObject("TR_Part", "Twin")));
    EXPECT_EQ(ThrownBy([&] { Db().AddObjectWithId(twin.Get(), 2); }),
              Thrown::AsKernelError("Object number 2 is already taken in database 1."));
    // Adding an object twice is refused as well, and the message names the number it already has.
    EXPECT_EQ(ThrownBy([&] { Db().AddObject(part); }),
              Thrown::AsKernelError("The object is already in database 1 as number 2."));
}

TEST_F(StandInKernelTest, MemberTextsHaveTheKernelsForm)
{
    // A whole Real is written without a decimal point, so 5.0 gives "5". The JSON exports differ
    // here and write 2.0 for a length of 2.
    struct Case {
        Members* member;
        std::string text;
    } cases[] = {
        {new Real(5.0), "5"},
        {new Real(0.1), "0.1"},
        {new Real(-2.5), "-2.5"},
        {new String("n", "Ø12"), "Ø12"},
        {new Punkt(1, 2.5, -3), "1, 2.5, -3"},
        {NullMem::GetInstance(), ""},
    };
    for (const Case& c : cases) {
        // The handle releases each member at the end of its round. The null member is shared by
        // everyone and has to survive this.
        AllMemb held(c.member);
        SCOPED_TRACE(c.text);
        EXPECT_EQ(held->GetAllAsString(), c.text);
    }
    AllMemb length(new Real(1.0, "length"));
    // The flag chooses how a wrong type is answered: false gives null, so callers can probe, while
    // true throws an error with the member's name and both types.
    EXPECT_EQ(length->GetAsArray(false), nullptr);
    EXPECT_EQ(ThrownBy([&] { length->GetAsArray(true); }),
              Thrown::AsKernelError("Type error: The member \"length\" is of type Real, expected type ArrayMem."));
}

TEST_F(StandInKernelTest, RoundedIntegersGoHalfAwayFromZeroAndSaturate)
{
    // The halves tell the rounding rules apart: rounding to even would give 2 for 2.5 and 0 for
    // -0.5, not 3 and -1. The values of 1e12 lie outside the 32-bit range and stop at its ends
    // instead of wrapping.
    const std::pair<double, int32_t> cases[] = {{2.5, 3},   {-2.5, -3},        {0.4, 0},
                                                {-0.5, -1}, {1e12, INT32_MAX}, {-1e12, INT32_MIN}};
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(Real(value).GetRoundedInt(), expected) << value;
    }
}

TEST_F(StandInKernelTest, ArgumentCountsOutsideTheBoundsAreRefused)
{
    // Empty handles will do, since only the number of arguments is looked at.
    std::vector<AllMemb> args(3);
    EXPECT_EQ(ThrownBy([&] { Vesh_Service::Get()->CheckSize(args, 1, 2); }),
              Thrown::AsKernelError("Wrong number of arguments: 3 given, 1 to 2 expected."));
    // Both bounds are inclusive, so 3 arguments pass with a maximum of 3. A default Thrown stands
    // for no exception.
    EXPECT_EQ(ThrownBy([&] { Vesh_Service::Get()->CheckSize(args, 1, 3); }), Thrown());
}

TEST_F(StandInKernelTest, ClassTestsFollowTheBases)
{
    auto* sheet = new TRObject("TR_SheetPart", "Blech");
    Db().AddObject(sheet);
    Vesh_Service& service = *Vesh_Service::Get();
    // The class chain runs from TR_SheetPart over TR_Part to TR_Product. With 1 the bases count,
    // with 0 they don't, as the third check shows.
    EXPECT_TRUE(service.IsA(sheet->GetId(), "TR_Part", 1));
    EXPECT_TRUE(service.IsA(sheet->GetId(), "TR_Product", 1));
    EXPECT_FALSE(service.IsA(sheet->GetId(), "TR_Part", 0));
    EXPECT_FALSE(service.IsA(sheet->GetId(), "TR_Assembly", 1));
}

TEST_F(StandInKernelTest, CoordinateSystemsComposeAndInvert)
{
    TRMatrix3d inner; // shifted by (1, 0, 0)
    inner.SetOriginAndAxes(TRPoint3d(1, 0, 0), TRVector3d(1, 0, 0), TRVector3d(0, 1, 0), TRVector3d(0, 0, 1));
    TRMatrix3d outer; // turned a quarter about z and shifted by (0, 0, 5)
    outer.SetOriginAndAxes(TRPoint3d(0, 0, 5), TRVector3d(0, 1, 0), TRVector3d(-1, 0, 0), TRVector3d(0, 0, 1));

    // The inner system is carried through the outer one: its origin (1, 0, 0) is turned to (0, 1,
    // 0) and then shifted to (0, 1, 5), and its x axis becomes (0, 1, 0). The opposite order would
    // put the origin at (1, 0, 5).
    auto global = inner.ComposedWith(outer);
    EXPECT_DOUBLE_EQ(global->GetOrigin()->GetX(), 0.0);
    EXPECT_DOUBLE_EQ(global->GetOrigin()->GetY(), 1.0);
    EXPECT_DOUBLE_EQ(global->GetOrigin()->GetZ(), 5.0);
    EXPECT_DOUBLE_EQ(global->GetXAxis()->GetY(), 1.0);

    // GetDerivedMatrix gives the inverse, so the composition has to come back to the identity. The
    // comparison allows 1e-12 for rounding.
    auto identity = global->ComposedWith(*global->GetDerivedMatrix());
    EXPECT_NEAR(identity->GetOrigin()->GetY(), 0.0, 1e-12);
    EXPECT_NEAR(identity->GetXAxis()->GetX(), 1.0, 1e-12);
    EXPECT_NEAR(identity->GetYAxis()->GetY(), 1.0, 1e-12);
}

TEST_F(StandInKernelTest, HandlesShareAndReleaseTheirObject)
{
    const long before = StandIn::LiveObjects();
    {
        AllMemb first(new Real(1.0));
        AllMemb second = first;
        EXPECT_EQ(first.GetUnknown(), second.GetUnknown());
        EXPECT_EQ(StandIn::ReferenceCount(*first.GetUnknown()), 2);
    }
    EXPECT_EQ(StandIn::LiveObjects(), before);
    AllMemb null(NullMem::GetInstance());
    null = AllMemb();
    EXPECT_EQ(NullMem::GetInstance()->GetTyp(), kNullMemTyp); // still alive
}

TEST_F(StandInKernelTest, TheMessageLogKeepsItsMostRecentEntriesAndShowsEachToItsObserver)
{
    std::vector<std::string> observed;
    StandIn::ObserveMessageLog([&observed](const StandIn::LogEntry& entry) {
        observed.push_back(std::to_string(entry.level) + " " + entry.text);
    });
    const std::size_t added = StandIn::kMessageLogCapacity + 3;
    for (std::size_t k = 0; k < added; ++k) {
        VerboseInterface::AddMessage("entry " + std::to_string(k), static_cast<int>(k % 4));
    }
    const auto& log = StandIn::LogMessages();
    ASSERT_EQ(log.size(), StandIn::kMessageLogCapacity);
    for (std::size_t k = 0; k < log.size(); ++k) {
        const std::size_t number = added - StandIn::kMessageLogCapacity + k;
        ASSERT_EQ(log[k].text, "entry " + std::to_string(number)) << k;
        ASSERT_EQ(log[k].level, static_cast<int>(number % 4)) << k;
    }
    ASSERT_EQ(observed.size(), added);
    EXPECT_EQ(observed.front(), "0 entry 0");
    EXPECT_EQ(observed.back(), "2 entry " + std::to_string(added - 1));

    // A fresh kernel starts with an empty log and no observer.
    StandIn::ResetKernel();
    VerboseInterface::AddMessage("after the reset", 1);
    EXPECT_EQ(observed.size(), added);
    ASSERT_EQ(StandIn::LogMessages().size(), 1u);
    EXPECT_EQ(StandIn::LogMessages()[0].text, "after the reset");
}

TEST_F(StandInKernelTest, TheRegistryMakesANullMemberOfItsOwnForEveryRequest)
{
    const NullMem* shared = NullMem::GetInstance();
    const long before = StandIn::LiveObjects();
    {
        // The handle takes over the generated member, so the live count returns to its old value
        // after the block.
        const AllMemb made(static_cast<Members*>(UnknownRegistry::Generate(kNullMemTyp, true)));
        ASSERT_NE(dynamic_cast<NullMem*>(made.GetMember()), nullptr);
        // If the registry gave out the shared instance, naming one null member would rename it for
        // everyone.
        EXPECT_NE(made.GetMember(), shared);
        // A reader fills the one it asked for; the shared one keeps its name.
        made->SetName("leer");
        EXPECT_EQ(shared->GetName(), "");
    }
    EXPECT_EQ(StandIn::LiveObjects(), before);
}

} // namespace
} // namespace Tarvel

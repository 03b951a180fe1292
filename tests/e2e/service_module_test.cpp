// The plug-in as the kernel meets it: loaded from its file, registered, called through the
// script path. Only what the module exports is reachable here.
#include <gtest/gtest.h>

#include "host/services.h"
#include "member_values.h"
#include "module_loader.h"
#include "stand_in_hooks.h"
#include "tests/expected_service_functions.h"
#include "tests/unit/thrown.h"

namespace Tarvel {

using namespace TarvelApp;
namespace {

using namespace Build;

// Loads the built plug-in from its file and checks what it registers, what its calls return or
// throw, and which symbols it exports. The module is loaded when the fixture object is
// constructed, so the kernel reset in SetUp runs after loading and before each test body. Tests
// reach a function by name through module_.Call, or through the raw handler that its registration
// carries. Errors are captured with ThrownBy and compared as whole Thrown values.
class ServiceModuleTest : public ::testing::Test {
protected:
    void SetUp() override { StandIn::ResetKernel(); }

    TarvelApp::LoadedModule module_{QUILLET_MODULE_PATH};
};

TEST_F(ServiceModuleTest, RegistersTheNineFunctionsInTableOrderWithTheirTexts)
{
    const auto& functions = module_.Functions();
    // The sizes must agree before the loop, because one index walks both tables.
    ASSERT_EQ(functions.size(), std::size(Expected::kServiceFunctions));
    for (std::size_t i = 0; i < functions.size(); ++i) {
        Expected::ExpectDescriptor(*functions[i].descriptor, Expected::kServiceFunctions[i]);
        EXPECT_EQ(functions[i].handler, functions[0].handler); // one dispatcher serves all
    }
}

TEST_F(ServiceModuleTest, InsertsItsCategory)
{
    const ArrayMem& categories = module_.Categories();
    ASSERT_EQ(categories.NofElements(), 1);
    EXPECT_EQ(categories.GetMember(0)->GetAllAsString(), "[JSON Functions, -1, JSON_Functions]");
}

TEST_F(ServiceModuleTest, AnswersTheCategoryNameOfItsOwnNumberOnly)
{
    // The handler of the first function is enough here, since all of them register the same
    // dispatcher; at() throws if nothing was registered.
    const ServiceHandler dispatch = module_.Functions().at(0).handler;
    // -1 is the number in the registered category entry, so the dispatcher answers with that
    // entry's last text. For -2 it gives a null result, not an error.
    std::vector<AllMemb> own{Number(-1)};
    const AllMemb name = dispatch(nullptr, -1, own);
    ASSERT_FALSE(name.IsNull());
    EXPECT_EQ(name->GetAllAsString(), "JSON_Functions");
    std::vector<AllMemb> other{Number(-2)};
    EXPECT_TRUE(dispatch(nullptr, -1, other).IsNull());
}

TEST_F(ServiceModuleTest, TurnsNameValuePairsIntoAnObjectOfTexts)
{
    const AllMemb result =
        module_.Call("Vesh_JSONToObjStr", {Array({Array({Text("a"), Number(5)}), Array({Text("b"), Text("x")})})});
    ASSERT_FALSE(result.IsNull());
    EXPECT_EQ(result->GetTyp(), kStringTyp);
    EXPECT_EQ(result->GetAllAsString(), R"({"a":"5","b":"x"})");
}

TEST_F(ServiceModuleTest, AWrongArgumentCountIsTheKernelsError)
{
    struct Case {
        const char* name;
        std::vector<AllMemb> args;
        int min;
        int max;
    } cases[] = {
        {"Vesh_JSONExport", {Text("a.json")}, 2, 4},
        {"OBJ_JSONImport", {}, 1, 3},
        {"Vesh_JSONToObjStr", {Array({}), Array({})}, 1, 1},
        {"Vesh_JSONGraphicExportStr", {Array({}), Number(0), Number(0), Number(0), Number(0), Number(0)}, 2, 5},
        {"Vesh_JSONExportScgStr", {}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected error comes from the kernel's own CheckSize with the same arguments and
        // bounds, so its wording is not repeated here.
        const Thrown expected = ThrownBy([&] { Vesh_Service::Get()->CheckSize(c.args, c.min, c.max); });
        // Without this check two runs that both threw nothing could compare as equal.
        EXPECT_EQ(expected.kind, "TRException*");
        EXPECT_EQ(ThrownBy([&] { module_.Call(c.name, c.args); }), expected);
    }
}

TEST_F(ServiceModuleTest, ErrorsLeaveTheModuleWithTheirOwnType)
{
    // The value is kept in a variable because the expected text is built by TypErr on the same
    // number that is passed to the call.
    const AllMemb number = Number(5);
    EXPECT_EQ(ThrownBy([&] { module_.Call("Vesh_JSONToObjStr", {number}); }),
              Thrown::AsText(number->TypErr("ArrayMem")));
    EXPECT_EQ(
        ThrownBy([&] { module_.Call("Vesh_JSONToObjStr", {Array({Array({Text("a")})})}); }),
        Thrown::AsRuntimeError("Vesh_JSONToObjStr: element 0 has 1 element(s); a pair needs a name and a value."));
}

TEST_F(ServiceModuleTest, ExportsOnlyItsEntryPointsAndExportedClasses)
{
    for (const char* entryPoint : {"DllMain", "RegisterMainCategories", "RegisterServiceFuncs", "TR_CleanUp"}) {
        EXPECT_NO_THROW(module_.Symbol(entryPoint)) << entryPoint;
    }
    // JsonUtilities' rounding factor is exported; the dispatcher is reached through the registrar only.
    EXPECT_NO_THROW(module_.Symbol("_ZN6Tarvel13JsonUtilities11roundFactorE"));
    // Symbol reports a name it cannot find by throwing, which is also what gives the loop above
    // its meaning.
    EXPECT_THROW(module_.Symbol("_ZN6Tarvel23DispatchServiceFunctionEPviRSt6vectorINS_7AllMembESaIS2_EE"),
                 std::runtime_error);
}

} // namespace
} // namespace Tarvel

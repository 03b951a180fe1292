// The loader brings a module up as the kernel does and reports what it cannot load.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/services.h"
#include "member_values.h"
#include "module_loader.h"
#include "stand_in_hooks.h"

namespace TarvelApp {
namespace {

using ::testing::HasSubstr;

std::string LoadError(const std::string& path)
{
    try {
        LoadedModule module(path);
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "";
}

TEST(ModuleLoaderTest, ReportsWhatItCannotLoad)
{
    EXPECT_EQ(LoadError("/nonexistent/Quillet.so"), "cannot load module /nonexistent/Quillet.so: no such file");
    EXPECT_EQ(LoadError("/"), "cannot load module /: not a file");
    // The kernel library itself is a shared library without the module's entry points.
    EXPECT_EQ(LoadError(HOLLIN_PATH), std::string("module ") + HOLLIN_PATH + " has no entry point DllMain");
}

TEST(ModuleLoaderTest, LoadsTheModuleAndServesItsFunctions)
{
    Tarvel::StandIn::ResetKernel();
    const LoadedModule module(QUILLET_MODULE_PATH);

    EXPECT_EQ(module.Categories().GetAllAsString(), "[[JSON Functions, -1, JSON_Functions]]");
    ASSERT_EQ(module.Functions().size(), 9u);
    for (size_t i = 0; i < module.Functions().size(); ++i) {
        EXPECT_EQ(module.Functions()[i].descriptor->id, static_cast<int32_t>(i));
    }
    EXPECT_EQ(module.Functions()[6].descriptor->name, std::string("Vesh_JSONToObjStr"));

    using namespace TarvelApp::Build;
    const Tarvel::AllMemb result = module.Call("Vesh_JSONToObjStr", {Array({Array({Text("a"), Number(5)})})});
    EXPECT_EQ(result->GetAllAsString(), "{\"a\":\"5\"}");
    EXPECT_NE(module.Symbol("RegisterServiceFuncs"), nullptr);
    EXPECT_THROW(module.Symbol("NoSuchSymbol"), std::runtime_error);
    EXPECT_THAT(Tarvel::StandIn::LoadedModules(), ::testing::Contains("Quillet.dll"));
}

// A module registers a type while it loads; unloading it takes the registration away, so that
// loading it again registers afresh instead of keeping a factory of unloaded code.
TEST(ModuleLoaderTest, AModulesRegistrationsLeaveWithItAndComeBackWithTheNextLoad)
{
    Tarvel::StandIn::ResetKernel();
    const auto probe = [] {
        const Tarvel::AllMemb made(dynamic_cast<Tarvel::Members*>(Tarvel::UnknownRegistry::Generate(4711, true)));
        return made.IsNull() ? std::string("nothing") : made->GetAllAsString();
    };
    for (int load = 1; load <= 2; ++load) {
        SCOPED_TRACE(load);
        {
            const LoadedModule module(REGISTERING_MODULE_PATH);
            EXPECT_EQ(Tarvel::UnknownRegistry::TypName(4711), "ProbeType");
            EXPECT_EQ(probe(), "4711");
        }
        EXPECT_EQ(Tarvel::UnknownRegistry::TypName(4711), "");
        EXPECT_EQ(probe(), "nothing");
    }
    // No registration was refused.
    EXPECT_TRUE(Tarvel::StandIn::LogMessages().empty());
}

TEST(ModuleLoaderTest, RefusesAnUnknownFunction)
{
    Tarvel::StandIn::ResetKernel();
    const LoadedModule module(QUILLET_MODULE_PATH);
    try {
        module.Call("Vesh_Nothing", {});
        FAIL() << "an unknown function was called";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), std::string("unknown function Vesh_Nothing: module ") +
                                                 QUILLET_MODULE_PATH + " registered no function of that name");
    }
}

}  // namespace
}  // namespace TarvelApp

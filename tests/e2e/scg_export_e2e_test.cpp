// The main job of the library through tarvel: the SCG document of the sample drawing, once the
// filter file has been made, as one line of compact JSON.
#include <gtest/gtest.h>

#include "tarvel_process.h"
#include "tests/scratch_directory.h"
#include "json/rapidjson.h"

namespace Tarvel {
namespace {

using TarvelApp::testing::RunTarvel;

class ScgExportE2eTest : public ::testing::Test {
protected:
    // The application directory, where the filter file goes.
    const ScratchDirectory directory_;
};

TEST_F(ScgExportE2eTest, PrintsOneLineWithHeaderStructureAndGraphic)
{
    const auto outcome = RunTarvel({"--app-dir", directory_.Path().string(), "Vesh_JSONWriteFilterConfigFile(#root)",
                                    "Vesh_JSONExportScgStr(#root)"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    ASSERT_FALSE(outcome.out.empty());
    EXPECT_EQ(outcome.out.find('\n'), outcome.out.size() - 1) << "one line";

    Document document;
    document.Parse(outcome.out.c_str());
    ASSERT_FALSE(document.HasParseError());
    ASSERT_TRUE(document.IsObject());
    std::vector<std::string> keys;
    for (const auto& member : document.GetObject()) {
        keys.emplace_back(member.name.GetString());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"header", "structure", "graphic"}));
    EXPECT_FALSE(document["header"].HasMember("Version"));
    EXPECT_TRUE(document["structure"]["tree"].MemberCount() > 0);
    EXPECT_EQ(document["graphic"]["properties"]["version"].GetInt(), 11);
    EXPECT_TRUE(document["graphic"]["containers"].Size() > 0);
}

TEST_F(ScgExportE2eTest, WithoutTheFilterFileTheExportFails)
{
    const auto outcome = RunTarvel({"--app-dir", directory_.Path().string(), "Vesh_JSONExportScgStr(#root)"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_NE(outcome.err.find("File \"filterconfig.json\" not found!"), std::string::npos) << outcome.err;
}

} // namespace
} // namespace Tarvel

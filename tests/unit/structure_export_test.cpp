// The structure export services of Quillet and their script functions: the filter file in the
// application directory, its creation, and the tree and hashmap exports that need it.
#include <gtest/gtest.h>

#include "drawing_builder.h"
#include "host/services.h"
#include "service/dispatcher.h"
#include "service/quillet.h"
#include "stand_in_hooks.h"
#include "tests/unit/structure_test_support.h"
#include "tests/unit/thrown.h"

namespace Tarvel {

using namespace TarvelApp;
namespace {

using namespace Build;

class StructureExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn::SetApplicationDirectory(directory_.KernelPath());
        part_.Member(Number("length", 2));
        part_.Child("TR_GeometrySet", "Geo");
        drawing_.Object("BM_Manager", "Verwaltung").Member(Id("currentProduct", part_.IdNumber()));
    }

    static AllMemb Call(int id, std::vector<AllMemb> args) { return DispatchServiceFunction(nullptr, id, args); }

    DrawingBuilder drawing_;
    ScratchDirectory directory_;
    // Members are initialized in the order of their declaration: directory_ has to stand before
    // this path, and drawing_ before part_.
    const std::string config_ = directory_.File("filterconfig.json");
    ObjectBuilder part_ = drawing_.Object("TR_Part", "Säule");
};

const Thrown kNotFound = Thrown::AsRuntimeError("File \"filterconfig.json\" not found!");

TEST_F(StructureExportTest, ExportsNeedTheFilterFileWhichTheFilterFileServiceMakes)
{
    const UnknownPTR<TRId> root = drawing_.Root().Id();
    EXPECT_EQ(ThrownBy([&] { Quillet::ExportJSONTree(root, false); }), kNotFound);
    EXPECT_EQ(ThrownBy([&] { Quillet::ExportJSONHashmap(root, true); }), kNotFound);

    Quillet::CreateFilterConfigFile(part_.Id());
    ASSERT_TRUE(std::filesystem::exists(config_));
    // The file was made from the part and has no entry for the root's class, so the root shows
    // nothing but its full name. The tree export ends with a newline, the hashmap export doesn't.
    EXPECT_EQ(BytesOf(Quillet::ExportJSONTree(root, false)), "{\"fullName\":\"Drawing\"}\n")
        << "the file holds the classes below the part only";
    // Children come before their parent, so 3 precedes 2. The exported object has the parent null
    // although it lies below the root in the drawing, because the export starts at it.
    EXPECT_EQ(Quillet::ExportJSONHashmap(part_.Id(), false),
              R"({"root":2,"currentProduct":0,"currentInstance":0,"testRoot":0,"tree":{"3":{)"
              R"("name":"Geo","class":"TR_GeometrySet","id":3,"flags":0,)"
              R"("coordinateSystem":[[0.0,0.0,0.0],[1.0,0.0,0.0],[0.0,1.0,0.0],[0.0,0.0,1.0]],"parent":2},)"
              R"("2":{"geometrySet":3,"name":"Säule","class":"TR_Part","id":2,"flags":0,)"
              R"("coordinateSystem":[[0.0,0.0,0.0],[1.0,0.0,0.0],[0.0,1.0,0.0],[0.0,0.0,1.0]],"parent":null,)"
              R"("members":{"length":{"value":2.0,"type":"real","visible":1,"expression":""}},"children":[3]}}})");
}

TEST_F(StructureExportTest, EveryCreationStartsFromAnEmptyList)
{
    Quillet::CreateFilterConfigFile(drawing_.Root().Id());
    const std::string everything = ReadWholeFile(config_);
    // This first check proves that the manager's class was in the file, so its absence later means
    // that the second creation replaced the list instead of adding to it.
    EXPECT_NE(everything.find("\"BM_Manager\""), std::string::npos);
    Quillet::CreateFilterConfigFile(part_.Id());
    const std::string partOnly = ReadWholeFile(config_);
    EXPECT_EQ(partOnly.find("\"BM_Manager\""), std::string::npos);
    EXPECT_EQ(partOnly.find("\"TR_DrawingRoot\""), std::string::npos);
    // The 17 characters are the brace, the newline, four spaces, the nine of the quoted class
    // name, the colon and a space, so the part's class is the first entry.
    EXPECT_EQ(partOnly.substr(0, 17), "{\n    \"TR_Part\": ");
    EXPECT_EQ(partOnly.back(), '}');
}

TEST_F(StructureExportTest, TheFilterFileIsLookedForInTheCurrentApplicationDirectory)
{
    Quillet::CreateFilterConfigFile(part_.Id());
    ScratchDirectory other;
    StandIn::SetApplicationDirectory(other.KernelPath());
    EXPECT_EQ(ThrownBy([&] { Quillet::ExportJSONTree(part_.Id(), false); }), kNotFound);
    std::filesystem::create_directory(other.File("filterconfig.json"));
    EXPECT_EQ(ThrownBy([&] { Quillet::ExportJSONHashmap(part_.Id(), false); }),
              Thrown::AsRuntimeError("The filter file \"" + other.File("filterconfig.json") +
                                     "\" cannot be read: Is a directory."));
    EXPECT_EQ(ThrownBy([&] { Quillet::CreateFilterConfigFile(part_.Id()); }),
              Thrown::AsRuntimeError("The filter file \"" + other.File("filterconfig.json") +
                                     "\" cannot be written: Is a directory."));
}

TEST_F(StructureExportTest, TheScriptFunctionsConvertTheirArgumentsAndResults)
{
    EXPECT_EQ(ThrownBy([&] { Call(3, {Id(1)}); }), kNotFound);
    EXPECT_EQ(ThrownBy([&] { Call(4, {Id(1), Number(1)}); }), kNotFound);

    // Function 5 creates the filter file and has no result, which arrives as an empty handle and
    // not as a null member.
    EXPECT_TRUE(Call(5, {Id(part_.IdNumber())}).IsNull());
    // The file just created is replaced by a short one that renames name to n and id to i, so the
    // expected texts stay small and prove that the file is used.
    WriteWholeFile(config_, R"({"TR_Part": {"$name": "n"}, "TR_GeometrySet": {"$id": "i"}})");
    // The optional second argument switches indentation on. It is a number used as a flag: 0.4
    // gives the compact form, just as leaving it out does, while -3 and 1 give the indented one.
    struct Case {
        int id;
        std::vector<AllMemb> args;
        std::string text;
    } cases[] = {
        {3, {Id(part_.IdNumber())}, "{\"fullName\":\"Säule\",\"n\":\"Säule\",\"children\":[{\"i\":3}]}\n"},
        {3, {Id(part_.IdNumber()), Number(0.4)}, "{\"fullName\":\"Säule\",\"n\":\"Säule\",\"children\":[{\"i\":3}]}\n"},
        {3,
         {Id(part_.IdNumber()), Number(-3)},
         "{\n    \"fullName\": \"Säule\",\n    \"n\": \"Säule\",\n    \"children\": [\n        {\n"
         "            \"i\": 3\n        }\n    ]\n}\n"},
        {4,
         {Id(part_.IdNumber())},
         R"({"root":2,"currentProduct":0,"currentInstance":0,"testRoot":0,)"
         R"("tree":{"3":{"i":3,"parent":2},"2":{"geometrySet":3,"n":"Säule","parent":null,"children":[3]}}})"},
        {4,
         {Id(part_.IdNumber()), Number(1)},
         "{\n    \"root\": 2,\n    \"currentProduct\": 0,\n    \"currentInstance\": 0,\n    \"testRoot\": 0,\n"
         "    \"tree\": {\n        \"3\": {\n            \"i\": 3,\n            \"parent\": 2\n        },\n"
         "        \"2\": {\n            \"geometrySet\": 3,\n            \"n\": \"Säule\",\n            \"parent\": "
         "null,\n"
         "            \"children\": [\n                3\n            ]\n        }\n    }\n}"},
    };
    for (const Case& c : cases) {
        // Several cases share a function number, so the trace adds the argument count.
        SCOPED_TRACE("id " + std::to_string(c.id) + ", " + std::to_string(c.args.size()) + " arguments");
        const AllMemb result = Call(c.id, c.args);
        // The result is dereferenced next, so an empty handle has to end the test here.
        ASSERT_FALSE(result.IsNull());
        EXPECT_EQ(result->GetTyp(), kStringTyp);
        EXPECT_EQ(result->GetAllAsString(), c.text);
    }
}

} // namespace
} // namespace Tarvel

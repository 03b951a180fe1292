// The structure exports through the loaded module on the sample drawing: the filter file made
// by its script function in the application directory, then the tree and hashmap exports,
// pretty and compact; without the file both exports fail.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>

#include "host/services.h"
#include "member_values.h"
#include "module_loader.h"
#include "sample_drawing.h"
#include "stand_in_hooks.h"
#include "tests/scratch_directory.h"
#include "json/rapidjson.h"

namespace Tarvel {

using namespace TarvelApp;
namespace {

using ::testing::StartsWith;

// Runs the structure exports of the loaded module on a freshly built sample drawing and reads
// their JSON back with RapidJSON. SetUp builds the drawing, keeps its id numbers in sample_ and
// points the application directory at a scratch folder. That folder starts without a filter file,
// so a test that wants an export to succeed first calls Vesh_JSONWriteFilterConfigFile. The
// helpers turn a call into text, text into a document, and pretty JSON into its compact form for
// comparison.
class StructureExportE2eTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sample_ = SampleDrawing::Build();
        StandIn::SetApplicationDirectory(directory_.Path().string());
    }

    std::string Text(const std::string& function, std::vector<AllMemb> args)
    {
        // The result is tested for null before its type is read; a call that gives no text ends
        // the test with the function's name in the message.
        const AllMemb result = module_.Call(function, std::move(args));
        if (result.IsNull() || result->GetTyp() != kStringTyp) {
            throw std::logic_error(function + " gave no text");
        }
        return result->GetAllAsString();
    }

    // Each call wraps a copy of the root's id, so the argument does not hold the drawing's own id
    // object.
    static AllMemb Root() { return AllMemb(new AId(Grundklasse::GetZeichnung()->GetRootId()->GetCopy(), "")); }

    static Document Parsed(const std::string& text)
    {
        Document document;
        document.Parse(text.c_str());
        // A function that returns a value cannot use ASSERT, so a parse error is recorded here and
        // the caller still gets the document.
        EXPECT_FALSE(document.HasParseError()) << text;
        return document;
    }

    // Parsing and writing again with the plain Writer drops the whitespace but keeps the order of
    // members, so two texts compare equal only if order and values agree.
    static std::string Compact(const std::string& text)
    {
        const Document document = Parsed(text);
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        document.Accept(writer);
        return buffer.GetString();
    }

    // The id number of the entry of that name in a hashmap.
    static int IdOfEntry(const Value& tree, const std::string& name)
    {
        for (const auto& entry : tree.GetObject()) {
            // HasMember comes first because RapidJSON's operator[] asserts on a missing member.
            if (entry.value.HasMember("name") && entry.value["name"].GetString() == name) {
                // The hashmap's keys are id numbers written as text, so the key \"15\" gives 15.
                return std::stoi(entry.name.GetString());
            }
        }
        throw std::logic_error("no entry named " + name);
    }

    TarvelApp::LoadedModule module_{QUILLET_MODULE_PATH};
    SampleDrawing sample_{};
    const ScratchDirectory directory_;
};

TEST_F(StructureExportE2eTest, WithoutTheFilterFileBothExportsFail)
{
    for (const char* function : {"Vesh_JSONTreeExportStr", "Vesh_JSONHashmapExportStr"}) {
        SCOPED_TRACE(function);
        // The error is caught by hand so that its text can be compared as well as its type.
        try {
            module_.Call(function, {Root(), Build::Number(1)});
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "File \"filterconfig.json\" not found!");
        }
    }
}

TEST_F(StructureExportE2eTest, TheFilterFileIsWrittenIntoTheApplicationDirectory)
{
    EXPECT_TRUE(module_.Call("Vesh_JSONWriteFilterConfigFile", {Root()}).IsNull());
    // Binary mode keeps the bytes as they were written, so the checks on the first and last
    // characters see the file itself.
    std::ifstream file(directory_.File("filterconfig.json"), std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(text.empty());
    EXPECT_THAT(text, StartsWith("{\n    \"TR_DrawingRoot\": {\n        \"$name\": \"name\",\n"));
    // The file ends with the closing brace, without a line break after it.
    EXPECT_EQ(text.back(), '}');
    const Document filter = Parsed(text);
    std::set<std::string> classes;
    for (const auto& entry : filter.GetObject()) {
        classes.insert(entry.name.GetString());
    }
    for (const char* expected : {"TR_AssemblyRoot", "TR_Assembly", "TR_Part", "TR_SheetPart", "TR_ProductReference",
                                 "BM_Manager", "BM_AssemblyBuilder", "FennickDataContainer", "TR_Bending"}) {
        // Only the presence of these classes is required; the filter may hold others.
        EXPECT_EQ(classes.count(expected), 1u) << expected;
    }
}

TEST_F(StructureExportE2eTest, TheTreeExportWorksPrettyAndCompact)
{
    module_.Call("Vesh_JSONWriteFilterConfigFile", {Root()});
    const std::string compact = Text("Vesh_JSONTreeExportStr", {Root()});
    const std::string pretty = Text("Vesh_JSONTreeExportStr", {Root(), Build::Number(1)});
    EXPECT_THAT(compact, StartsWith(R"({"fullName":"Drawing","name":"Drawing","class":"TR_DrawingRoot",)"));
    // For a text shorter than two characters size() - 2 would wrap around and substr would throw,
    // so the length is asserted first.
    ASSERT_GE(compact.size(), 2u);
    EXPECT_EQ(compact.substr(compact.size() - 2), "}\n");
    EXPECT_THAT(pretty, StartsWith("{\n    \"fullName\": \"Drawing\",\n    \"name\": \"Drawing\",\n"));
    EXPECT_EQ(pretty.substr(pretty.size() - 2), "}\n");
    // The tree export ends its text with a line break that the Writer in Compact does not produce,
    // so it is added before the comparison.
    EXPECT_EQ(Compact(pretty) + "\n", compact) << "both forms hold the same document";
    // The escapes are the UTF-8 bytes of ä and ü. The letters that follow them, u and h, are not
    // hexadecimal digits, so each escape ends where it should.
    EXPECT_NE(compact.find("\"name\":\"S\xC3\xA4ulenf\xC3\xBChrung\""), std::string::npos)
        << "kernel texts come through byte for byte";
}

TEST_F(StructureExportE2eTest, TheHashmapExportCarriesTheProductStructure)
{
    module_.Call("Vesh_JSONWriteFilterConfigFile", {Root()});
    const std::string compact = Text("Vesh_JSONHashmapExportStr", {Root()});
    const std::string pretty = Text("Vesh_JSONHashmapExportStr", {Root(), Build::Number(1)});
    // Unlike the tree export, the hashmap ends with its brace, so the compact forms compare
    // without an added line break.
    EXPECT_EQ(compact.back(), '}');
    EXPECT_EQ(pretty.back(), '}');
    EXPECT_EQ(Compact(pretty), compact);

    const Document hashmap = Parsed(compact);
    // This refers into hashmap, which has to outlive it.
    const Value& tree = hashmap["tree"];
    EXPECT_EQ(hashmap["root"].GetInt(), sample_.assemblyRoot);
    EXPECT_EQ(hashmap["currentProduct"].GetInt(), sample_.assembly);
    EXPECT_EQ(hashmap["currentInstance"].GetInt(), IdOfEntry(tree, "Führungssäule:1"));
    EXPECT_EQ(hashmap["testRoot"].GetInt(), IdOfEntry(tree, "Prüfdaten"));
    EXPECT_STREQ((tree.MemberEnd() - 1)->name.GetString(), "1") << "the drawing's root comes last";

    std::set<std::string> keys;
    // Keys are gathered over all entries, so a key counts as present if at least one entry carries
    // it.
    for (const auto& entry : tree.GetObject()) {
        for (const auto& member : entry.value.GetObject()) {
            keys.insert(member.name.GetString());
        }
    }
    for (const char* key : {"instances", "instancesNested", "dimensions", "expressionSet", "geometrySet", "solids",
                            "link", "parent", "members", "children", "coordinateSystem", "geometryIdList"}) {
        EXPECT_EQ(keys.count(key), 1u) << key;
    }
    // Members are looked up by text, so the id number is converted first; the temporary string is
    // needed only during the lookup.
    const Value& assembly = tree[std::to_string(sample_.assembly).c_str()];
    EXPECT_EQ(assembly["instancesNested"].Size(), assembly["instances"].Size() + 1) << "one nested reference";

    // Below the test data there is no assembly root: the sheet part there lists its sketch solids.
    const int testRoot = hashmap["testRoot"].GetInt();
    // This export starts at the test data's id instead of the drawing's root, and the document's
    // root is then the sheet part found there.
    const Document test = Parsed(Text("Vesh_JSONHashmapExportStr", {Build::Id(testRoot)}));
    const int sheet = IdOfEntry(test["tree"], "Prüfblech");
    EXPECT_EQ(test["root"].GetInt(), sheet);
    EXPECT_EQ(test["tree"][std::to_string(sheet).c_str()]["solids"].Size(), 3u);
}

} // namespace
} // namespace Tarvel

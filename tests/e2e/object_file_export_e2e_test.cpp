// The object-file export through tarvel, as a script author runs it: the sample drawing's object
// file as text, strict JSON that shows every kind the format writes, and as a file below
// directories that the export makes, its ids renumbered.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "tarvel_process.h"
#include "tests/scratch_directory.h"
#include "json/rapidjson.h"

namespace Tarvel {
namespace {

using TarvelApp::testing::Contents;
using TarvelApp::testing::RunTarvel;

// Strict JSON, its UTF-8 checked.
Document Parsed(const std::string& text)
{
    Document document;
    // By default rapidjson copies the bytes of strings unchecked; the flag turns malformed UTF-8
    // into a parse error.
    document.Parse<rapidjson::kParseValidateEncodingFlag>(text.c_str(), text.size());
    EXPECT_FALSE(document.HasParseError())
        << rapidjson::GetParseError_En(document.GetParseError()) << " at " << document.GetErrorOffset();
    return document;
}

// Every key anywhere in the value, and every "type" number.
void Collect(const Value& value, std::set<std::string>& keys, std::set<int>& types)
{
    // Descends through objects and arrays and stops at plain values. {"type": 233, "members":
    // [{"point": {}}]} gives the keys type, members and point, and the type 233.
    if (value.IsObject()) {
        for (const auto& member : value.GetObject()) {
            keys.insert(member.name.GetString());
            // A "type" whose value is not a number still counts as a key but adds no type number.
            if (std::string(member.name.GetString()) == "type" && member.value.IsNumber()) {
                types.insert(member.value.GetInt());
            }
            Collect(member.value, keys, types);
        }
    } else if (value.IsArray()) {
        for (const auto& element : value.GetArray()) {
            Collect(element, keys, types);
        }
    }
}

TEST(ObjectFileExportE2eTest, PrintsTheSampleDrawingsObjectFileShowingEveryKind)
{
    const auto outcome = RunTarvel({"Vesh_JSONExportStr([#root])"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.err, "");
    // Searching backwards from position 0 can match only at the start, so this tests the prefix,
    // indentation included.
    EXPECT_EQ(outcome.out.rfind("{\n    \"objects\": [\n        {\n            \"type\": 233,\n", 0), 0u);
    const Document document = Parsed(outcome.out);
    ASSERT_TRUE(document.IsObject());

    std::set<std::string> keys;
    std::set<int> types;
    Collect(document, keys, types);
    // The sets tell that a tag occurs somewhere in the document, not where or how often, so the
    // sample may grow without changing this list.
    for (const char* tag : {"string",
                            "point",
                            "real",
                            "objectMem",
                            "objectCode",
                            "array",
                            "aid",
                            "nullMember",
                            "faceReference",
                            "edgeReference",
                            "vertexReference",
                            "objectReference",
                            "typeSafeId",
                            "userMember",
                            "isNull",
                            "expression",
                            "prompt",
                            "cadObjects",
                            "materialInfo",
                            "texture",
                            "lineTypename",
                            "transparency",
                            "referencedObjectId",
                            "refIdsArray"}) {
        EXPECT_EQ(keys.count(tag), 1u) << tag;
    }
    for (const int type : {233, 254, 255, 256, 257, 271, 278, 279, 280, 300}) {
        EXPECT_EQ(types.count(type), 1u) << type;
    }
    // Names byte for byte, UTF-8 as the kernel holds them.
    const Value& objects = document["objects"];
    EXPECT_STREQ(objects[0]["name"].GetString(), "Drawing");
    EXPECT_STREQ(objects[1]["name"].GetString(), "S\xC3\xA4ulenf\xC3\xBChrung");
    bool labelZero = false;
    for (const auto& entry : objects.GetArray()) {
        // The order of the conditions matters: rapidjson asserts on a missing key, so label and
        // refIdsArray are read only from entries of type 278, and the element only once the size
        // is known to be 1.
        labelZero = labelZero || (entry["type"].GetInt() == 278 && entry["label"].GetInt() == 0 &&
                                  entry["refIdsArray"].Size() == 1 && entry["refIdsArray"][0].GetInt() == -1);
    }
    EXPECT_TRUE(labelZero) << "a face reference of label 0 with the referenced ids [-1]";
}

// The keys whose numbers are ids, which renumbering changes.
const std::set<std::string>& IdKeys()
{
    // "value" is missing here because it holds an id only below certain keys, which IsId decides.
    static const std::set<std::string> keys = {
        "id", "parentId", "operationId", "partId", "splitParentId", "referencedObjectId", "refIdsArray"};
    return keys;
}

// Walks the renumbered document beside the original: the same but for the numbers of ids, which
// map one to one, 0 and negative numbers to themselves, and which are numbered 1, 2, 3, ... in
// the order the file first holds them.
class RenumberingCheck {
public:
    // `key` is the key the value stands under (an array's for its elements), `parent` the key of
    // the object that holds it.
    void Compare(const Value& original, const Value& renumbered, const std::string& key, const std::string& parent)
    {
        // A failed ASSERT leaves this call only; the callers go on with the neighbouring values,
        // so one run can report several differences.
        ASSERT_EQ(original.GetType(), renumbered.GetType()) << key;
        if (original.IsObject()) {
            // Equal counts are needed before the loop, which checks only the first iterator
            // against its end.
            ASSERT_EQ(original.MemberCount(), renumbered.MemberCount());
            for (auto a = original.MemberBegin(), b = renumbered.MemberBegin(); a != original.MemberEnd(); ++a, ++b) {
                ASSERT_STREQ(a->name.GetString(), b->name.GetString());
                // The member's name becomes the key and the current key the parent. For {"aid":
                // {"value": 7}} the 7 is compared with key "value" and parent "aid", which marks
                // it as an id.
                Compare(a->value, b->value, a->name.GetString(), key);
            }
        } else if (original.IsArray()) {
            ASSERT_EQ(original.Size(), renumbered.Size());
            for (rapidjson::SizeType i = 0; i < original.Size(); ++i) {
                // Elements inherit the array's key, so each number in refIdsArray is treated as an
                // id.
                Compare(original[i], renumbered[i], key, parent);
            }
        } else if (original.IsNumber() && original.GetDouble() > 0 && IsId(key, parent)) {
            // Only positive ids get here. 0 and negative numbers such as -1 fall through to the
            // plain comparison and must be unchanged.
            const int from = original.GetInt();
            const int to = renumbered.GetInt();
            // emplace keeps an entry that is already there, so known holds the number given at the
            // first meeting and a later one must repeat it.
            const auto [known, added] = numbers_.emplace(from, to);
            EXPECT_EQ(known->second, to) << key << " " << from;
            if (added) {
                // The size already counts the new entry, so the first id must become 1 and the
                // next new one 2: 40, 7, 40 has to turn into 1, 2, 1. This also keeps two ids from
                // sharing a number.
                EXPECT_EQ(to, static_cast<int>(numbers_.size())) << key << " " << from << ": numbered in order";
            }
        } else {
            EXPECT_TRUE(original == renumbered) << key;
        }
    }

    // Original id to new id, filled during the walk. It is public so that the test can check how
    // many ids were met.
    std::map<int, int> numbers_;

private:
    static bool IsId(const std::string& key, const std::string& parent)
    {
        // Elsewhere a "value" is an ordinary number, which renumbering must leave alone.
        return IdKeys().count(key) != 0 || (key == "value" && (parent == "aid" || parent == "typeSafeId"));
    }
};

class ObjectFileExportToFileE2eTest : public ::testing::Test {
protected:
    // The working directory, where tarvel writes.
    const ScratchDirectory directory_;
    const ScopedWorkingDirectory workingIn_{directory_.Path()};
};

TEST_F(ObjectFileExportToFileE2eTest, WritesTheFileWithRenumberedIdsAfterMakingTheDirectories)
{
    const auto outcome = RunTarvel({"Vesh_JSONExport(\"out/dir/file.json\", [#root], -1, 1)"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "");
    const std::string file = Contents(directory_.Path() / "out" / "dir" / "file.json");
    EXPECT_EQ(std::filesystem::directory_iterator(directory_.Path() / "out" / "dir")->path().filename(), "file.json");
    const Document renumbered = Parsed(file);
    const Document original = Parsed(RunTarvel({"Vesh_JSONExportStr([#root])"}).out);
    RenumberingCheck check;
    check.Compare(original, renumbered, "", "");
    EXPECT_GT(check.numbers_.size(), 50u);
    EXPECT_EQ(renumbered["objects"][0]["id"].GetInt(), 1);
}

TEST_F(ObjectFileExportToFileE2eTest, APathThatCannotBeWrittenFailsAndLeavesNoFile)
{
    std::filesystem::create_directories(directory_.Path() / "taken.json");
    const auto outcome = RunTarvel({"Vesh_JSONExport(\"taken.json\", [#root])"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "tarvel: Vesh_JSONExport(\"taken.json\", [#root]): taken.json could not be opened\n");
    EXPECT_TRUE(std::filesystem::is_empty(directory_.Path() / "taken.json"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory_.Path()), {}), 1);
}

} // namespace
} // namespace Tarvel

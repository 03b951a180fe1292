// The wide JSON library's reader: strict JSON into trees, refusals with reason and offset, files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "pellow_test_support.h"
#include "thrown.h"

namespace Tarvel {
namespace {

// Keeps only the text of what the parse throws; that it is thrown as a string is compared in
// ARefusedTextStoresNoRoot, through Thrown::AsText.
std::string ErrorOf(const std::wstring& text)
{
    return ThrownBy([&text] { ParsedWide(text); }).text;
}

// Each text is read and then printed back with toString, so a mismatch can come from the reader or
// from the printer.
TEST(PellowReadingTest, ValidTextsGiveTheirTrees)
{
    // The number cases sit on rounding edges. 9007199254740993 is 2^53 + 1, halfway between two
    // doubles, and goes to the even one, ...992. Half of the smallest double is a little above
    // 2.4703282292062327e-324, so that text becomes 0 while the one ending in 8 becomes 5e-324.
    // 1.7976931348623158e308 is still nearer to the largest double than to the next step, so it is
    // read as that double; the same digits ending in 9 are refused in the test of invalid texts.
    struct Case {
        std::wstring text;
        std::wstring compact; // the tree, printed
    } cases[] = {
        {L"true", L"true"},
        {L" \t\r\n false \n", L"false"},
        {L"[null,true,false]", L"[null,true,false]"},
        {L"{}", L"{}"},
        {L"[]", L"[]"},
        {L"{ \"a\" : [ 1 , { \"b\" : null } ] , \"c\" : \"\" }", L"{\"a\":[1,{\"b\":null}],\"c\":\"\"}"},
        // Numbers: every one a double, read with correct rounding.
        {L"-0", L"-0"},
        {L"-0.0e5", L"-0"},
        {L"1E2", L"100"},
        {L"2.5e+3", L"2500"},
        {L"-1.5", L"-1.5"},
        {L"0.1", L"0.1"},
        {L"0.30000000000000004", L"0.30000000000000004"},
        {L"4294967295", L"4294967295"},
        {L"-2147483648", L"-2147483648"},
        {L"9007199254740993", L"9007199254740992"},
        {L"18446744073709551617", L"18446744073709551616"},
        {L"123456789012345678901234567890", L"1.2345678901234568e+29"},
        {L"2.4703282292062328e-324", L"5e-324"},
        {L"1.7976931348623157e308", L"1.7976931348623157e+308"},
        // Below the doubles' smallest step: the nearest double, a zero.
        {L"1e-400", L"0"},
        {L"-1e-400", L"-0"},
        {L"0e-300", L"0"},
        {L"0.000e-30", L"0"},
        {L"2.4703282292062327e-324", L"0"},
        {L"1.7976931348623158e308", L"1.7976931348623157e+308"},
        // Escapes become the characters they stand for; the printer escapes only what it must.
        {L"\"\\\"\\\\\\/\\b\\f\\n\\r\\t\"", L"\"\\\"\\\\/\\b\\f\\n\\r\\t\""},
        {L"\"\\u0041\\u00e9\\u00FF\\u0001\\u001f\"", L"\"A\u00e9\u00ff\\u0001\\u001F\""},
        {L"\"\\u20AC \\uD83D\\uDE00\"", L"\"\u20ac \U0001F600\""},
        // Characters of the wide text stand for themselves, up to U+10FFFF.
        {L"[\"\u00d8 \u20ac \U0010FFFF \x7f\"]", L"[\"\u00d8 \u20ac \U0010FFFF \x7f\"]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        const auto root = ParsedWide(c.text);
        // A null root would mean the JSON value null, and calling toString through it would be
        // undefined. The assertion leaves the whole test, so later cases do not run after it
        // fails.
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->toString(), c.compact);
    }
}

TEST(PellowReadingTest, NullAtTheRootIsANullRoot)
{
    // The root starts as a real value, so the final check proves that readStream stored a null
    // pointer and did not merely leave the variable alone.
    pellow::JValue* root = new pellow::JTrue();
    // Takes ownership before the read overwrites the raw pointer. The old value is released here,
    // so readStream must not delete what the root pointed to, or it would be freed twice.
    const std::unique_ptr<pellow::JValue> before(root);
    pellow::JFile().readStream(L" null ", &root);
    EXPECT_EQ(root, nullptr);
}

TEST(PellowReadingTest, RepeatedKeysKeepEveryPairInItsPlace)
{
    const auto root = ParsedWide(L"{\"int\":{\"value\":2},\"name\":\"n\",\"int\":{\"value\":true},\"int\":null}");
    pellow::JObject* object = root->get_jobject();
    ASSERT_NE(object, nullptr);
    // Asserted before the loop because get throws for an index past the end.
    ASSERT_EQ(object->size(), 4u);
    const wchar_t* keys[] = {L"int", L"name", L"int", L"int"};
    for (std::size_t index = 0; index < 4; ++index) {
        EXPECT_EQ(object->get(index).first, keys[index]);
    }
    EXPECT_EQ(object->get(3).second, nullptr);
    // With three pairs named "int", find must give the value of pair 0; comparing pointers tells
    // it from the other objects under the same key, whatever they contain.
    pellow::JValue* found = nullptr;
    ASSERT_TRUE(pellow::JFile().find(object, L"int", &found));
    EXPECT_EQ(found, object->get(0).second);
    EXPECT_EQ(root->toString(), L"{\"int\":{\"value\":2},\"name\":\"n\",\"int\":{\"value\":true},\"int\":null}");
}

TEST(PellowReadingTest, InvalidTextsAreRefusedWithReasonAndOffset)
{
    struct Case {
        std::wstring text;
        const char* error; // after "pellow: invalid JSON at offset "
    } cases[] = {
        {L"", "0: The document is empty."},
        {L" \n ", "3: The document is empty."},
        {L"[1,]", "3: Invalid value."},
        {L"{\"a\":1,}", "7: Missing a name for object member."},
        {L"// note\n1", "0: Invalid value."},
        {L"[1 /* note */]", "3: Missing a comma or ']' after an array element."},
        {L"'a'", "0: Invalid value."},
        {L"{'a':1}", "1: Missing a name for object member."},
        {L"01", "1: The document root must not be followed by other values."},
        {L"[-01]", "3: Missing a comma or ']' after an array element."},
        {L"NaN", "0: Invalid value."},
        {L"-Infinity", "1: Invalid value."},
        {L"[Infinity]", "1: Invalid value."},
        {L"+1", "0: Invalid value."},
        {L".5", "0: Invalid value."},
        {L"1.", "2: Miss fraction part in number."},
        {L"1e", "2: Miss exponent in number."},
        {L"1e400", "0: Number too big to be stored in double."},
        {L"[10e308]", "1: Number too big to be stored in double."},
        {L"[0.1, -1.7976931348623159e308]", "6: Number too big to be stored in double."},
        {L"[0.018e310]", "1: Number too big to be stored in double."},
        {L"tru", "3: Invalid value."},
        {L"\"a\tb\"", "2: Unescaped control character in string."},
        {L"\"a\nb\"", "2: Unescaped control character in string."},
        {L"\"\\x\"", "1: Invalid escape character in string."},
        {L"\"\\u12G4\"", "1: Incorrect hex digit after \\u escape in string."},
        {L"\"\\uD800\"", "1: The surrogate pair in string is invalid."},
        {L"\"\\uD800\\u0041\"", "1: The surrogate pair in string is invalid."},
        {L"\"\\uDC00\"", "8: Lone UTF-16 surrogate in string."},
        {L"{\"\\uDFFF\":1}", "9: Lone UTF-16 surrogate in string."},
        {std::wstring(L"\"") + wchar_t(0xD800) + L"\"", "3: Lone UTF-16 surrogate in string."},
        {std::wstring(L"\"") + wchar_t(0x110000) + L"\"", "1: Invalid encoding in string."},
        {std::wstring(L"\"a") + wchar_t(-1) + L"\"", "2: Invalid encoding in string."},
        {L"\"abc", "4: Missing a closing quotation mark in string."},
        {L"[1", "2: Missing a comma or ']' after an array element."},
        {L"{\"a\"", "4: Missing a colon after a name of object member."},
        {L"{\"a\":1", "6: Missing a comma or '}' after an object member."},
        {L"1 2", "2: The document root must not be followed by other values."},
        {L"{} x", "3: The document root must not be followed by other values."},
        {L"[][]", "2: The document root must not be followed by other values."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        EXPECT_EQ(ErrorOf(c.text), std::string("pellow: invalid JSON at offset ") + c.error);
    }
}

TEST(PellowReadingTest, NestingUpToTheLimitIsReadAndDeeperIsRefused)
{
    const int limit = pellow::JFile::kMaxDepth;
    // The expected texts below spell out 1000, so a changed limit stops the test here instead of
    // failing with confusing messages.
    ASSERT_EQ(limit, 1000);
    std::wstring mixed;
    // Arrays stand at even levels and objects at odd ones, 500 of each, which shows that both
    // count towards one shared depth.
    for (int level = 0; level < limit; ++level) {
        mixed += level % 2 == 0 ? L"[" : L"{\"k\":";
    }
    mixed += L"1";
    // Closes from the inside out: the deepest level, 999, is odd and needs a brace first. The text
    // has no spaces, so the printed tree can be compared with it directly.
    for (int level = limit - 1; level >= 0; --level) {
        mixed += level % 2 == 0 ? L"]" : L"}";
    }
    EXPECT_EQ(ParsedWide(mixed)->toString(), mixed);

    // The brackets are balanced, 1001 deep, so depth is the only reason to refuse. The first
    // bracket too many is the one at offset 1000.
    const std::wstring deeper = std::wstring(limit, L'[') + L"[1]" + std::wstring(limit, L']');
    EXPECT_EQ(ErrorOf(deeper), "pellow: invalid JSON at offset 1000: Nesting deeper than 1000 arrays and objects.");
    // A text of only openings, as long as a fuzzer likes them.
    EXPECT_EQ(ErrorOf(std::wstring(100000, L'[')),
              "pellow: invalid JSON at offset 1000: Nesting deeper than 1000 arrays and objects.");
}

TEST(PellowReadingTest, ARefusedTextStoresNoRoot)
{
    // The tree read so far is released (the leak checker of the sanitizer build watches).
    pellow::JValue* root = nullptr;
    // The text breaks off inside the inner array, when one finished object and several open
    // containers already exist. It is 55 characters long, so the reported offset is its end.
    const Thrown thrown = ThrownBy([&root] {
        pellow::JFile().readStream(L"{\"objects\":[{\"type\":233,\"name\":\"a\"},{\"members\":[1,2,\"x\"", &root);
    });
    EXPECT_EQ(thrown,
              Thrown::AsText("pellow: invalid JSON at offset 55: Missing a comma or ']' after an array element."));
    EXPECT_EQ(root, nullptr);
    // A null text is refused as an empty document, even when there is no root to store into.
    EXPECT_EQ(ThrownBy([] { pellow::JFile().readStream(nullptr, nullptr); }),
              Thrown::AsText("pellow: invalid JSON at offset 0: The document is empty."));
}

TEST(PellowReadingTest, AWideTextEndsAtItsNullCharacter)
{
    // The length 7 keeps the null character and the second array in the string; without it the
    // constructor would stop at the null by itself. ParsedWide passes only c_str(), so the reader
    // gets no length and must end at the null. Files differ, see the null_byte.json case below.
    EXPECT_EQ(ParsedWide(std::wstring(L"[1]\0[2]", 7))->toString(), L"[1]");
}

TEST(PellowReadingTest, FindGivesTheFirstPairOfAKey)
{
    const auto root = ParsedWide(L"{\"a\":1,\"b\":null,\"a\":2}");
    pellow::JObject* object = root->get_jobject();
    pellow::JFile file;
    // A non-null starting value shows that find really writes the null of "b". Since null is a
    // valid result, only the returned bool tells a found null from a missing key.
    pellow::JValue* found = root.get();
    EXPECT_TRUE(file.find(object, L"b", &found));
    EXPECT_EQ(found, nullptr);
    EXPECT_TRUE(file.find(object, L"a", &found));
    EXPECT_EQ(found, object->get(0).second);
    // The out pointer may be null when a caller only asks whether the key exists.
    EXPECT_TRUE(file.find(object, L"a", nullptr));
    // Set again so that the three misses, by letter case, empty key and null object, can be seen
    // to leave the variable untouched.
    found = root.get();
    EXPECT_FALSE(file.find(object, L"A", &found));
    EXPECT_FALSE(file.find(object, L"", &found));
    EXPECT_FALSE(file.find(nullptr, L"a", &found));
    EXPECT_EQ(found, root.get());
}

// Gives each test a directory that exists only while it runs. The process id in its name keeps
// test processes running side by side from removing each other's files.
class PellowFileTest : public testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(directory_); }
    void TearDown() override { std::filesystem::remove_all(directory_); }

    std::string Write(const std::string& name, const std::string& bytes) const
    {
        const std::string path = directory_ + "/" + name;
        // Binary mode keeps the bytes as given. The stream is a temporary, closed at the end of
        // this statement, so the file is complete before its path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    const std::string directory_ =
        (std::filesystem::temp_directory_path() / ("pellow_file_test_" + std::to_string(::getpid()))).string();
};

TEST_F(PellowFileTest, EveryByteOfAFileSurvivesAsText)
{
    // UTF-8 and every other byte that may stand unescaped in a JSON text.
    std::string text = "S\xC3\xA4ulenf\xC3\xBChrung \xC3\x98 12 \xE2\x82\xAC";
    // The counter is an int because an unsigned char could never exceed 0xFF and the loop would
    // not end. Of the 224 byte values, 222 are added; bytes below 0x20 are left out since strings
    // refuse them unescaped. The run from 0x80 up is not valid UTF-8, so the reader has to carry
    // such bytes through unchanged.
    for (int byte = 0x20; byte <= 0xFF; ++byte) {
        if (byte != '"' && byte != '\\') {
            text += static_cast<char>(byte);
        }
    }
    const std::string path = Write("bytes.json", "{\"name\": \"" + text + "\"}");
    pellow::JValue* root = nullptr;
    pellow::JFile().read(path, &root);
    const std::unique_ptr<pellow::JValue> owned(root);
    pellow::JValue* name = nullptr;
    ASSERT_TRUE(pellow::JFile().find(root->get_jobject(), L"name", &name));
    // The cast to a reference throws std::bad_cast if the value is of another kind, so a wrong
    // kind fails the test.
    EXPECT_EQ(dynamic_cast<pellow::JString&>(*name).get_string(), text);
}

TEST_F(PellowFileTest, FailuresNameThePathAndTheReason)
{
    // The Write calls run while the table is built, so the files exist before the first read. A
    // directory can be opened but not read, hence its different wording. For parse errors the path
    // goes between the library's prefix and the reason.
    struct Case {
        std::string path;
        std::string error;
    } cases[] = {
        {directory_ + "/missing.json",
         "pellow: cannot open " + directory_ + "/missing.json: No such file or directory"},
        {directory_, "pellow: cannot read " + directory_ + ": Is a directory"},
        {Write("empty.json", ""),
         "pellow: " + directory_ + "/empty.json: invalid JSON at offset 0: The document is empty."},
        {Write("garbage.json", "{\"a\": 1} x"),
         "pellow: " + directory_ +
             "/garbage.json: invalid JSON at offset 9: The document root must not be followed by other values."},
        // A null byte does not end a file: what follows it is refused.
        {Write("null_byte.json", std::string("[1]\0[2]", 7)),
         "pellow: " + directory_ +
             "/null_byte.json: invalid JSON at offset 3: The document root must not be followed by other values."},
        {Write("null_in_text.json", std::string("[\"a\0\"]", 6)),
         "pellow: " + directory_ +
             "/null_in_text.json: invalid JSON at offset 3: Missing a closing quotation mark in string."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        pellow::JValue* root = nullptr;
        EXPECT_EQ(ThrownBy([&] { pellow::JFile().read(c.path, &root); }), Thrown::AsText(c.error));
        // Neither a failed open or read nor a refused text may store a root.
        EXPECT_EQ(root, nullptr);
    }
}

} // namespace
} // namespace Tarvel

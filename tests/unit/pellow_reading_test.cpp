// The wide JSON library's reader: strict JSON into trees, refusals with reason and offset, files.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "byte_text.h"
#include "pellow_test_support.h"
#include "tests/scratch_directory.h"
#include "thrown.h"

namespace Tarvel {
namespace {

// Reader tests: JFile turns wide texts or files into trees, or throws a text that names the reason
// and the offset. Accepted input is mostly judged by printing its tree compactly, so these tests
// lean on the printer too; refused input is judged by the exact message, which ErrorOf fetches by
// running ParsedWide under ThrownBy. The fixture near the end repeats the main points through
// read, with real files in a scratch directory. Raw root pointers that the reader stores belong to
// the caller.
std::string ErrorOf(const std::wstring& text)
{
    return ThrownBy([&text] { ParsedWide(text); }).text;
}

TEST(PellowReadingTest, ValidTextsGiveTheirTrees)
{
    // Several numbers sit right at a rounding border. 9007199254740993 is 2^53 + 1, halfway
    // between two doubles, and goes to the even one, ...992. Half the smallest double is slightly
    // more than 2.4703282292062327e-324, so that text gives 0, while the same digits ending in 28
    // give 5e-324. At the top, 1.7976931348623158e308 still rounds down to the largest double;
    // ending in 59 it is refused, as the table of invalid texts shows.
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
        // Escapes up to U+007F become the characters they stand for (above it, see
        // EscapesAboveU007FGiveTheUtf8BytesOfTheirCharacter); the printer escapes only what it must.
        {L"\"\\\"\\\\\\/\\b\\f\\n\\r\\t\"", L"\"\\\"\\\\/\\b\\f\\n\\r\\t\""},
        {L"\"\\u0041\\u007F\\u0001\\u001f\"", L"\"A\x7f\\u0001\\u001F\""},
        // An escaped backslash before "u0000" is no escape of a null character.
        {L"\"\\\\u0000\"", L"\"\\\\u0000\""},
        // Characters of the wide text stand for themselves, up to U+10FFFF.
        {L"[\"\u00d8 \u20ac \U0010FFFF \x7f\"]", L"[\"\u00d8 \u20ac \U0010FFFF \x7f\"]"},
    };
    for (const Case& c : cases) {
        // PrintToString quotes and escapes the text, which keeps blanks and control characters
        // visible in a failure message.
        SCOPED_TRACE(testing::PrintToString(c.text));
        const auto root = ParsedWide(c.text);
        // A root of JSON null is a null pointer and would stop the test here, so that case has a
        // test of its own.
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->toString(), c.compact);
    }
}

// The kernel's texts are UTF-8 here, one byte per wide character: an escaped character reads as
// the same text as the character written out in a UTF-8 file, as JSON tools that escape every
// character beyond ASCII write a name.
TEST(PellowReadingTest, EscapesAboveU007FGiveTheUtf8BytesOfTheirCharacter)
{
    // A surrogate pair is joined before it is encoded: D83D and DE00 give 0x10000 + (0x3D << 10) +
    // 0x200 = 0x1F600, whose UTF-8 form is F0 9F 98 80. The tree then holds four wide characters,
    // one per byte.
    struct Case {
        std::wstring escaped; // between quotation marks; may hold bytes written out
        std::string bytes;
    } cases[] = {
        {L"\\u0080", "\xC2\x80"},
        {L"\\u00e9", "\xC3\xA9"},
        {L"\\u00FF", "\xC3\xBF"},
        {L"\\u07ff", "\xDF\xBF"},
        {L"\\u0800", "\xE0\xA0\x80"},
        {L"\\u2013", "\xE2\x80\x93"},
        {L"\\uFFFF", "\xEF\xBF\xBF"},
        // Surrogate pairs: the one character they stand for.
        {L"\\ud83d\\ude00", "\xF0\x9F\x98\x80"},
        {L"\\uD800\\uDC00", "\xF0\x90\x80\x80"},
        {L"\\uDBFF\\uDFFF", "\xF4\x8F\xBF\xBF"},
        // Python's json.dumps of "ét–x"; and escaped and written-out characters mixed.
        {L"\\u00e9t\\u2013x", "\xC3\xA9t\xE2\x80\x93x"},
        {L"\\u00e9" + WidenBytes("t\xE2\x80\x93") + L"x \\u0041", "\xC3\xA9t\xE2\x80\x93x A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.escaped));
        const std::wstring quoted = L"\"" + c.escaped + L"\"";
        const std::wstring written = L"\"" + WidenBytes(c.bytes) + L"\"";
        // The same text serves as a key and as an array element, because names and string values
        // must both be converted.
        const auto root = ParsedWide(L"{" + quoted + L": [" + quoted + L"]}");
        pellow::JObject& object = *root->get_jobject();
        EXPECT_EQ(object.get(0).first, WidenBytes(c.bytes));
        EXPECT_EQ(dynamic_cast<pellow::JString&>(*object.get(0).second->get_jarray()->get(0)).get_string(), c.bytes);
        // The same tree as the text written out; printed as the bytes stand.
        EXPECT_EQ(root->toString(), ParsedWide(L"{" + written + L": [" + written + L"]}")->toString());
        // The printer does not turn the bytes back into escapes, so a file with escaped names
        // comes out with the characters written out.
        EXPECT_EQ(root->toString(), L"{" + written + L":[" + written + L"]}");
    }
}

TEST(PellowReadingTest, NullAtTheRootIsANullRoot)
{
    // The pointer starts out non-null; otherwise a reader that stored nothing at all would pass.
    pellow::JValue* root = new pellow::JTrue();
    // The reader overwrites the pointer without releasing what it pointed to, so the old value
    // needs this separate owner.
    const std::unique_ptr<pellow::JValue> before(root);
    pellow::JFile().readStream(L" null ", &root);
    EXPECT_EQ(root, nullptr);
}

TEST(PellowReadingTest, RepeatedKeysKeepEveryPairInItsPlace)
{
    const auto root = ParsedWide(L"{\"int\":{\"value\":2},\"name\":\"n\",\"int\":{\"value\":true},\"int\":null}");
    pellow::JObject* object = root->get_jobject();
    ASSERT_NE(object, nullptr);
    // The size is asserted first because the loop below reads four pairs by index.
    ASSERT_EQ(object->size(), 4u);
    const wchar_t* keys[] = {L"int", L"name", L"int", L"int"};
    for (std::size_t index = 0; index < 4; ++index) {
        EXPECT_EQ(object->get(index).first, keys[index]);
    }
    // A null value is a pair with a null pointer, not a pair that is left out.
    EXPECT_EQ(object->get(3).second, nullptr);
    pellow::JValue* found = nullptr;
    ASSERT_TRUE(pellow::JFile().find(object, L"int", &found));
    // The pointer found is the one in the tree, not a copy: it stays valid as long as the root
    // does and must not be deleted.
    EXPECT_EQ(found, object->get(0).second);
    EXPECT_EQ(root->toString(), L"{\"int\":{\"value\":2},\"name\":\"n\",\"int\":{\"value\":true},\"int\":null}");
}

TEST(PellowReadingTest, InvalidTextsAreRefusedWithReasonAndOffset)
{
    // Offsets count characters of the input from 0, not the bytes that escapes turn into: after a
    // quotation mark and three escapes of six characters, a null escape is reported at 19. A
    // number that is too big is reported at its first character, one that breaks off at the place
    // where a digit is missing. A high surrogate without its partner is reported at its escape,
    // but a lone low one only after the closing quotation mark, hence 8 for a string of one
    // escape. If a null escape comes first, its error wins.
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
        {L"\"\\u00e9\\uDC00\"", "14: Lone UTF-16 surrogate in string."},
        // A kernel text would end at a null character: refused where its escape stands.
        {L"\"\\u0000\"", "1: Escaped null character (\\u0000) in string."},
        {L"[\"x\",\"a\\\\\\u0000b\"]", "9: Escaped null character (\\u0000) in string."},
        {L"{\"k\\u0000\":1}", "3: Escaped null character (\\u0000) in string."},
        {L"\"\\u00e9\\uD83D\\uDE00\\u0000\\u0000\"", "19: Escaped null character (\\u0000) in string."},
        {L"\"\\\\u0000\\u0000\"", "8: Escaped null character (\\u0000) in string."},
        {L"\"\\\"\\u0000\"", "3: Escaped null character (\\u0000) in string."},
        {L"\"\\u0000\\uDC00\"", "1: Escaped null character (\\u0000) in string."},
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
    // The messages below spell out 1000, so a changed limit should fail here first.
    ASSERT_EQ(limit, 1000);
    std::wstring mixed;
    for (int level = 0; level < limit; ++level) {
        // Arrays and objects alternate to show that both count towards one shared limit.
        mixed += level % 2 == 0 ? L"[" : L"{\"k\":";
    }
    mixed += L"1";
    // The closings run from the innermost level outwards, so the parity of the level picks the
    // bracket that matches its opening.
    for (int level = limit - 1; level >= 0; --level) {
        mixed += level % 2 == 0 ? L"]" : L"}";
    }
    // The number in the middle is not a level of its own: this text is exactly 1000 deep and must
    // pass.
    EXPECT_EQ(ParsedWide(mixed)->toString(), mixed);

    // 1000 brackets around [1] make 1001 levels. The first one too many is the bracket at offset
    // 1000, which is the offset reported.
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
    // The text breaks off inside the second object, when a finished object and a half-read array
    // already exist. It is 55 characters long, so the error is reported at its very end.
    const Thrown thrown = ThrownBy([&root] {
        pellow::JFile().readStream(L"{\"objects\":[{\"type\":233,\"name\":\"a\"},{\"members\":[1,2,\"x\"", &root);
    });
    EXPECT_EQ(thrown,
              Thrown::AsText("pellow: invalid JSON at offset 55: Missing a comma or ']' after an array element."));
    EXPECT_EQ(root, nullptr);
    // A null text counts as an empty one. It is refused before any root could be stored, so the
    // null result pointer does no harm here.
    EXPECT_EQ(ThrownBy([] { pellow::JFile().readStream(nullptr, nullptr); }),
              Thrown::AsText("pellow: invalid JSON at offset 0: The document is empty."));
}

TEST(PellowReadingTest, AWideTextEndsAtItsNullCharacter)
{
    // The explicit length keeps all seven characters in the string, but ParsedWide passes on
    // c_str(), and the reader stops at the null after [1]. A file behaves differently: its length
    // is known, and the same content is refused at offset 3.
    EXPECT_EQ(ParsedWide(std::wstring(L"[1]\0[2]", 7))->toString(), L"[1]");
}

TEST(PellowReadingTest, FindGivesTheFirstPairOfAKey)
{
    const auto root = ParsedWide(L"{\"a\":1,\"b\":null,\"a\":2}");
    pellow::JObject* object = root->get_jobject();
    pellow::JFile file;
    // Starting from the root, a non-null pointer, makes it visible when find stores a null.
    pellow::JValue* found = root.get();
    EXPECT_TRUE(file.find(object, L"b", &found));
    // Only the return value tells a key whose value is null from a key that is absent.
    EXPECT_EQ(found, nullptr);
    EXPECT_TRUE(file.find(object, L"a", &found));
    EXPECT_EQ(found, object->get(0).second);
    // Without a place for the result, find just answers whether the key exists.
    EXPECT_TRUE(file.find(object, L"a", nullptr));
    found = root.get();
    // Keys are compared with regard to case, and the empty key matches no pair unless the object
    // has one.
    EXPECT_FALSE(file.find(object, L"A", &found));
    EXPECT_FALSE(file.find(object, L"", &found));
    EXPECT_FALSE(file.find(nullptr, L"a", &found));
    // The three failed searches, one of them in a null object, leave the pointer as it was.
    EXPECT_EQ(found, root.get());
}

// Gives the tests real files to read. Googletest builds a new fixture for each test, and scratch_
// must stay declared before directory_, whose initialiser asks it for the path.
class PellowFileTest : public testing::Test {
protected:
    const ScratchDirectory scratch_;
    // The directory as the reader's errors name it.
    const std::string directory_ = scratch_.Path().string();
};

TEST_F(PellowFileTest, EveryByteOfAFileSurvivesAsText)
{
    // UTF-8 and every other byte that may stand unescaped in a JSON text.
    std::string text = "S\xC3\xA4ulenf\xC3\xBChrung \xC3\x98 12 \xE2\x82\xAC";
    // Control characters below 0x20, the quotation mark and the backslash are left out because
    // JSON wants them escaped. The bytes from 0x80 on do not form valid UTF-8 in this order, so
    // the test also shows that the reader takes bytes as they come, one wide character per byte.
    for (int byte = 0x20; byte <= 0xFF; ++byte) {
        if (byte != '"' && byte != '\\') {
            text += static_cast<char>(byte);
        }
    }
    const std::string path = scratch_.Write("bytes.json", "{\"name\": \"" + text + "\"}");
    pellow::JValue* root = nullptr;
    pellow::JFile().read(path, &root);
    // The root is put under an owner directly after reading, before an assertion can leave the
    // test. If read throws there is nothing to release, as no root is stored.
    const std::unique_ptr<pellow::JValue> owned(root);
    pellow::JValue* name = nullptr;
    ASSERT_TRUE(pellow::JFile().find(root->get_jobject(), L"name", &name));
    EXPECT_EQ(dynamic_cast<pellow::JString&>(*name).get_string(), text);
}

TEST_F(PellowFileTest, EscapedCharactersReadAsTheUtf8FileOfTheSameCharacters)
{
    pellow::JValue* escaped = nullptr;
    // The raw literal writes the backslashes themselves into the file, so it holds ASCII escapes,
    // while the second file holds the encoded bytes.
    pellow::JFile().read(scratch_.Write("escaped.json", R"({"name": ["\u00e9t\u2013x \ud83d\ude00"]})"), &escaped);
    const std::unique_ptr<pellow::JValue> ownedEscaped(escaped);
    pellow::JValue* written = nullptr;
    pellow::JFile().read(scratch_.Write("written.json", "{\"name\": [\"\xC3\xA9t\xE2\x80\x93x \xF0\x9F\x98\x80\"]}"),
                         &written);
    const std::unique_ptr<pellow::JValue> ownedWritten(written);
    EXPECT_EQ(escaped->toString(), written->toString());
    pellow::JValue* name = nullptr;
    ASSERT_TRUE(pellow::JFile().find(escaped->get_jobject(), L"name", &name));
    // Equal trees could still both be wrong in the same way, so the text is also compared with the
    // expected bytes.
    EXPECT_EQ(dynamic_cast<pellow::JString&>(*name->get_jarray()->get(0)).get_string(),
              "\xC3\xA9t\xE2\x80\x93x \xF0\x9F\x98\x80");
}

TEST_F(PellowFileTest, FailuresNameThePathAndTheReason)
{
    // The files are written while this table is initialised, so they exist before the loop starts.
    // Failures to open name the path after "cannot open"; errors in the content put the path
    // before the usual message. In escaped_null.json the written-out character takes two bytes,
    // which moves the null escape from 13 to 14.
    struct Case {
        std::string path;
        std::string error;
    } cases[] = {
        {directory_ + "/missing.json",
         "pellow: cannot open " + directory_ + "/missing.json: No such file or directory"},
        {directory_, "pellow: cannot open " + directory_ + ": not a regular file"},
        {scratch_.Write("empty.json", ""),
         "pellow: " + directory_ + "/empty.json: invalid JSON at offset 0: The document is empty."},
        {scratch_.Write("garbage.json", "{\"a\": 1} x"),
         "pellow: " + directory_ +
             "/garbage.json: invalid JSON at offset 9: The document root must not be followed by other values."},
        // The offset of an escape counts the file's bytes, a character written out in UTF-8 too.
        {scratch_.Write("escaped_null.json", "[\"\xC3\xA9\", \"\\u00e9\\u0000\"]"),
         "pellow: " + directory_ +
             "/escaped_null.json: invalid JSON at offset 14: Escaped null character (\\u0000) in string."},
        // A null byte does not end a file: what follows it is refused.
        {scratch_.Write("null_byte.json", std::string("[1]\0[2]", 7)),
         "pellow: " + directory_ +
             "/null_byte.json: invalid JSON at offset 3: The document root must not be followed by other values."},
        {scratch_.Write("null_in_text.json", std::string("[\"a\0\"]", 6)),
         "pellow: " + directory_ +
             "/null_in_text.json: invalid JSON at offset 3: Missing a closing quotation mark in string."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        pellow::JValue* root = nullptr;
        EXPECT_EQ(ThrownBy([&] { pellow::JFile().read(c.path, &root); }), Thrown::AsText(c.error));
        // A failed read must leave the caller's pointer alone, whether the file could not be
        // opened or its content was refused.
        EXPECT_EQ(root, nullptr);
    }
}

} // namespace
} // namespace Tarvel

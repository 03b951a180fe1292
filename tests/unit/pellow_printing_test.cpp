// The wide JSON library's printer: numbers, escapes, whole documents compact and pretty.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>

#include "byte_text.h"
#include "pellow_test_support.h"
#include "thrown.h"

namespace Tarvel {
namespace {

// Printer tests that compare exact text. Values are built by hand or parsed, then PrintedWide runs
// a JPrintVisitor over them into a wide string stream, compact or pretty. Several tests pass the
// result back through ParsedWide, so printer and reader are checked against one another. In
// hand-built trees a parent takes over the raw pointers given to add, and just the root has an
// owner in the test.
constexpr double kInfinity = std::numeric_limits<double>::infinity();

TEST(PellowPrintingTest, NumbersPrintAsIntegersOrInTheirShortestForm)
{
    // Integral values print without a fraction or exponent up to 2^64 in these cases, while 1e20
    // already takes the exponent form. Exponents have at least two digits, hence 1e-07. NaN and
    // both infinities have no JSON number and print as null.
    struct Case {
        double value;
        const wchar_t* text;
    } cases[] = {
        {0, L"0"},
        {-0.0, L"-0"},
        {233, L"233"},
        {-1, L"-1"},
        {4294967295.0, L"4294967295"},
        {-2147483648.0, L"-2147483648"},
        {9007199254740991.0, L"9007199254740991"},
        {-9007199254740991.0, L"-9007199254740991"},
        // From 2^53 on, the shortest form that reads back the same.
        {9007199254740992.0, L"9007199254740992"},
        {18446744073709551616.0, L"18446744073709551616"},
        {1e20, L"1e+20"},
        {1.5e300, L"1.5e+300"},
        {0.1, L"0.1"},
        {-2.5, L"-2.5"},
        {1.0 / 3, L"0.3333333333333333"},
        {0.1 + 0.2, L"0.30000000000000004"},
        {1e-7, L"1e-07"},
        {-1.25e-300, L"-1.25e-300"},
        {5e-324, L"5e-324"},
        {std::numeric_limits<double>::max(), L"1.7976931348623157e+308"},
        {std::nan(""), L"null"},
        {kInfinity, L"null"},
        {-kInfinity, L"null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        pellow::JDouble number(c.value);
        EXPECT_EQ(PrintedWide(number, false), c.text);
        // A lone number has nothing to indent, so the pretty form must equal the compact one.
        EXPECT_EQ(PrintedWide(number, true), c.text);
        // Non-finite values are left out because their text is null, which parses to a null
        // pointer instead of a JDouble.
        if (std::isfinite(c.value)) {
            // What is printed reads back as the same double.
            auto read = ParsedWide(c.text);
            const double number = dynamic_cast<pellow::JDouble&>(*read).get_double();
            EXPECT_EQ(number, c.value);
            // -0.0 == 0.0 holds, so the comparison above would pass if the minus sign were lost;
            // the sign bit needs its own check.
            EXPECT_EQ(std::signbit(number), std::signbit(c.value));
        }
    }
}

TEST(PellowPrintingTest, NarrowTextsAreEscapedWhereJsonRequiresIt)
{
    struct Case {
        std::string narrow;
        std::wstring text;
    } cases[] = {
        {"", L"\"\""},
        {"plain / text", L"\"plain / text\""},
        {"\"quoted\" \\ back", L"\"\\\"quoted\\\" \\\\ back\""},
        {"\b\f\n\r\t", L"\"\\b\\f\\n\\r\\t\""},
        {std::string("\0\x01\x1f\x7f", 4), L"\"\\u0000\\u0001\\u001F\x7f\""},
        // Bytes above 0x7F (here UTF-8) become the characters of the same value, unescaped.
        {"S\xC3\xA4ule \xC3\x98", L"\"S\u00c3\u00a4ule \u00c3\u0098\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.narrow);
        pellow::JString string(c.narrow);
        EXPECT_EQ(PrintedWide(string, false), c.text);
        // Escapes belong to the printed text alone; the value still gives back the bytes it was
        // made from.
        EXPECT_EQ(string.get_string(), c.narrow);
    }
}

TEST(PellowPrintingTest, AnyNarrowTextSurvivesPrintingAndReading)
{
    // Every byte but the null byte, with which no kernel text can hold a character (see below).
    std::string every;
    // The counter is an int because an unsigned char would wrap from 0xFF to 0 and the loop would
    // not end. It appends 255 bytes.
    for (int byte = 1; byte <= 0xFF; ++byte) {
        every += static_cast<char>(byte);
    }
    pellow::JArray array;
    array.add(new pellow::JString(every));
    // The literal is split because a hex escape takes in all hex digits that follow: unsplit, \x98
    // and 12 would be read as the single escape \x9812.
    array.add(new pellow::JString("Flanschmutter \xC3\x98"
                                  "12"));
    for (bool pretty : {false, true}) {
        const auto read = ParsedWide(PrintedWide(array, pretty));
        pellow::JArray* texts = read->get_jarray();
        // The assertion must stop the test here, since the next lines dereference the pointer.
        ASSERT_NE(texts, nullptr);
        EXPECT_EQ(dynamic_cast<pellow::JString&>(*texts->get(0)).get_string(), every);
        EXPECT_EQ(dynamic_cast<pellow::JString&>(*texts->get(1)).get_string(), "Flanschmutter \xC3\x98"
                                                                               "12");
    }
    // A kernel text ends at its first null character: a text that holds one prints as the escape
    // \u0000, and the reader refuses that escape rather than cut the text there.
    pellow::JString withNull(std::string("a\0b", 3));
    EXPECT_EQ(PrintedWide(withNull, false), L"\"a\\u0000b\"");
    // Offset 2 is the backslash of the escape in the printed text: the quotation mark is at 0 and
    // the letter a at 1.
    EXPECT_EQ(ThrownBy([&] { ParsedWide(PrintedWide(withNull, false)); }),
              Thrown::AsText("pellow: invalid JSON at offset 2: Escaped null character (\\u0000) in string."));
}

TEST(PellowPrintingTest, CharactersBeyondOneByteNarrowToTheDefaultCharacter)
{
    // Characters of a wide text (an escape above U+007F gives its character's UTF-8 bytes instead).
    const auto read = ParsedWide(L"\"\u20AC \u0100 \U0001F600 \u00ff\"");
    const auto& string = dynamic_cast<pellow::JString&>(*read);
    // Three characters lie above U+00FF and give one question mark apiece, while U+00FF still fits
    // a byte and becomes 0xFF.
    EXPECT_EQ(string.get_string(), "? ? ? \xFF");
    // The loss is confined to get_string: the tree keeps the wide characters, and printing shows
    // them unchanged.
    EXPECT_EQ(read->toString(), L"\"\u20ac \u0100 \U0001F600 \u00ff\"");
}

// An object file's shape, with every kind of value and the empty containers.
std::unique_ptr<pellow::JValue> SampleDocument()
{
    // Children are attached both before and after they are filled; either works because add stores
    // the pointer itself. Pairs and elements print in the order they were added, so reordering
    // these calls changes the expected texts below.
    auto root = std::make_unique<pellow::JObject>();
    auto* objects = new pellow::JArray();
    auto* entry = new pellow::JObject();
    entry->add(L"type", new pellow::JDouble(233));
    entry->add(L"name", new pellow::JString("bracket \"1\""));
    entry->add(L"tolerance", new pellow::JDouble(0.05));
    auto* members = new pellow::JArray();
    auto* user = new pellow::JObject();
    auto* first = new pellow::JObject();
    first->add(L"value", new pellow::JTrue());
    user->add(L"int", first);
    auto* second = new pellow::JObject();
    second->add(L"value", new pellow::JFalse());
    // The key int is repeated on purpose: an object keeps both pairs, and a container that merged
    // keys would lose the first.
    user->add(L"int", second);
    user->add(L"empty", new pellow::JObject());
    // A null pointer stands for JSON null, here as an object's value and further down as an array
    // element.
    user->add(L"none", nullptr);
    auto* element = new pellow::JObject();
    element->add(L"userMember", user);
    members->add(element);
    members->add(new pellow::JArray());
    members->add(nullptr);
    entry->add(L"members", members);
    objects->add(entry);
    root->add(L"objects", objects);
    return root;
}

TEST(PellowPrintingTest, DocumentsPrintWholeCompactOrIndentedByFourSpaces)
{
    const auto document = SampleDocument();
    EXPECT_EQ(
        PrintedWide(*document, false),
        L"{\"objects\":[{\"type\":233,\"name\":\"bracket \\\"1\\\"\",\"tolerance\":0.05,\"members\":[{\"userMember\":"
        L"{\"int\":{\"value\":true},\"int\":{\"value\":false},\"empty\":{},\"none\":null}},[],null]}]}");
    // Pretty output puts a space after the colon, keeps empty containers on one line as {} and [],
    // and ends without a newline.
    EXPECT_EQ(PrintedWide(*document, true), L"{\n"
                                            L"    \"objects\": [\n"
                                            L"        {\n"
                                            L"            \"type\": 233,\n"
                                            L"            \"name\": \"bracket \\\"1\\\"\",\n"
                                            L"            \"tolerance\": 0.05,\n"
                                            L"            \"members\": [\n"
                                            L"                {\n"
                                            L"                    \"userMember\": {\n"
                                            L"                        \"int\": {\n"
                                            L"                            \"value\": true\n"
                                            L"                        },\n"
                                            L"                        \"int\": {\n"
                                            L"                            \"value\": false\n"
                                            L"                        },\n"
                                            L"                        \"empty\": {},\n"
                                            L"                        \"none\": null\n"
                                            L"                    }\n"
                                            L"                },\n"
                                            L"                [],\n"
                                            L"                null\n"
                                            L"            ]\n"
                                            L"        }\n"
                                            L"    ]\n"
                                            L"}");
    EXPECT_EQ(document->toString(), PrintedWide(*document, false));
}

TEST(PellowPrintingTest, PrintedDocumentsReadBackAsTheSameText)
{
    const auto document = SampleDocument();
    for (bool pretty : {false, true}) {
        SCOPED_TRACE(pretty);
        const std::wstring text = PrintedWide(*document, pretty);
        // Comparing texts also covers key order, repeated keys and nulls. The parsed tree is a
        // temporary that lives until the end of this statement, long enough to be printed.
        EXPECT_EQ(PrintedWide(*ParsedWide(text), pretty), text);
    }
}

TEST(PellowPrintingTest, EachAcceptWritesOneWholeValue)
{
    std::wostringstream text;
    // One printer serves three values in a row. It must be back in its starting state after each,
    // or a stray comma would appear between them.
    pellow::JPrintVisitor printer(text, false);
    const auto document = ParsedWide(L"[1, {\"a\": \"b\"}]");
    document->accept(printer);
    pellow::JTrue literal;
    literal.accept(printer);
    document->accept(printer);
    EXPECT_EQ(text.str(), L"[1,{\"a\":\"b\"}]true[1,{\"a\":\"b\"}]");
}

TEST(PellowPrintingTest, TreesOfAnyDepthPrintAndReleaseWithoutRecursion)
{
    // Far deeper than a recursive walk's stack would allow, with AddressSanitizer's larger frames.
    constexpr int kDepth = 1000000;
    auto root = std::make_unique<pellow::JArray>();
    pellow::JValue* innermost = root.get();
    for (int level = 1; level < kDepth; ++level) {
        // The casts give both branches of the conditional a common type, as pointers to two
        // different classes would not convert to each other.
        auto* next = level % 2 == 0 ? static_cast<pellow::JValue*>(new pellow::JArray())
                                    : static_cast<pellow::JValue*>(new pellow::JObject());
        if (innermost->get_jarray() != nullptr) {
            innermost->add(next);
        } else {
            innermost->add(L"k", next);
        }
        innermost = next;
    }
    const std::wstring text = PrintedWide(*root, false);
    // Every level but the innermost, an empty object, holds the next one.
    EXPECT_EQ(text.size(), kDepth / 2 * std::wstring(L"[{\"k\":}]").size() - std::wstring(L"\"k\":").size());
    EXPECT_EQ(text.substr(0, 12), L"[{\"k\":[{\"k\":");
    EXPECT_EQ(text.substr(text.size() - 4), L"}]}]");
    // Releasing the tree is part of the test: a destructor that called itself for each child would
    // need a million nested frames.
    root.reset();
}

} // namespace
} // namespace Tarvel

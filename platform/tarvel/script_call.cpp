/*
 * Turns the text of one script call into its function name and argument members in a single pass
 * from left to right. ParseScriptCall makes a CallReader for one use; ReadCall reads the name and
 * the opening bracket, then ReadList and ReadArgument call each other to take in nested arrays.
 * The read methods share the position pos_, which moves forward over what was accepted. A fault
 * ends the parse through Fail, which reports the place pos_ holds, so some methods set pos_ back
 * first to point at the start of the faulty token.
 */
#include "script_call.h"

#include <cctype>
#include <charconv>
#include <limits>
#include <stdexcept>

#include "host/services.h"

namespace TarvelApp {

namespace {

using Tarvel::AllMemb;

// The cast matters for bytes above 0x7F: where char is signed they would reach isalpha as negative
// values, for which its behaviour is undefined.
bool IsNameStart(char c)
{
    return std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '_';
}
bool IsNameChar(char c)
{
    return IsNameStart(c) || std::isdigit(static_cast<unsigned char>(c)) != 0;
}
bool IsDigit(char c)
{
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// A recursive-descent reader over the call text; every method leaves pos_ after what it read.
class CallReader {
public:
    explicit CallReader(const std::string& text) : text_(text) {}

    ScriptCall ReadCall()
    {
        ScriptCall call;
        SkipBlanks();
        if (AtEnd() || !IsNameStart(Peek())) {
            Fail("expected a function name");
        }
        const size_t start = pos_;
        while (!AtEnd() && IsNameChar(Peek())) {
            ++pos_;
        }
        call.name = text_.substr(start, pos_ - start);
        SkipBlanks();
        Expect('(', "'(' after the function name");
        call.args = ReadList(')');
        SkipBlanks();
        if (!AtEnd()) {
            Fail("unexpected text after the closing ')'");
        }
        return call;
    }

private:
    // Reads `arg, arg ... close` after the opening bracket.
    std::vector<AllMemb> ReadList(char close)
    {
        std::vector<AllMemb> items;
        SkipBlanks();
        // An empty list may close only here. After a comma the loop asks for another argument, so
        // F() and [] pass while F(1,) fails at position 5.
        if (!AtEnd() && Peek() == close) {
            ++pos_;
            return items;
        }
        while (true) {
            items.push_back(ReadArgument());
            SkipBlanks();
            if (!AtEnd() && Peek() == close) {
                ++pos_;
                return items;
            }
            Expect(',', std::string("',' or '") + close + "'");
        }
    }

    AllMemb ReadArgument()
    {
        SkipBlanks();
        if (AtEnd()) {
            Fail("expected an argument");
        }
        const char c = Peek();
        if (c == '"') {
            return ReadText();
        }
        if (c == '[') {
            ++pos_;
            auto* array = new Tarvel::ArrayMem("");
            // The handle takes the array before the elements are read, so it already holds the
            // array if a nested ReadList throws.
            AllMemb held(array);
            for (const AllMemb& element : ReadList(']')) {
                array->InsertMember(element.GetMember());
            }
            return held;
        }
        if (c == '#') {
            return ReadId();
        }
        if (c == '-' || c == '.' || IsDigit(c)) {
            return ReadNumber();
        }
        Fail("expected an argument (a number, \"text\", [array] or #id)");
    }

    AllMemb ReadText()
    {
        // Remembers the opening quote: for F("ab the error then names position 3, where the text
        // began, and not the end.
        const size_t start = pos_++;
        std::string value;
        while (true) {
            if (AtEnd()) {
                pos_ = start;
                Fail("unterminated text");
            }
            const char c = text_[pos_++];
            if (c == '"') {
                return AllMemb(value);
            }
            if (c == '\\') {
                if (AtEnd() || (Peek() != '"' && Peek() != '\\')) {
                    // Steps back onto the backslash, which was already consumed, so the message
                    // points at the escape itself.
                    --pos_;
                    Fail("unknown escape in text (only \\\" and \\\\ are escapes)");
                }
                value += text_[pos_++];
            } else {
                value += c;
            }
        }
    }

    AllMemb ReadNumber()
    {
        const char* first = text_.data() + pos_;
        const char* last = text_.data() + text_.size();
        double value = 0.0;
        // from_chars also reads "inf" and "nan"; a script number starts with a digit or a point.
        const char* digits = *first == '-' ? first + 1 : first;
        if (digits == last || !(IsDigit(*digits) || *digits == '.')) {
            Fail("malformed number");
        }
        // Stops at the first character that cannot continue the number. The test on *end below
        // then rejects 12abc as one bad token, while in 12,3 the comma is left for ReadList.
        const auto [end, error] = std::from_chars(first, last, value);
        if (error == std::errc::result_out_of_range) {
            Fail("number out of range");
        }
        if (error != std::errc() || (end != last && IsNameChar(*end))) {
            Fail("malformed number");
        }
        pos_ += static_cast<size_t>(end - first);
        return AllMemb(new Tarvel::Real(value));
    }

    AllMemb ReadId()
    {
        const size_t start = pos_++;
        const std::string rootWord = "root";
        // The character after the word decides: #root) matches, but #rooted falls through to the
        // number branch and fails there.
        if (text_.compare(pos_, rootWord.size(), rootWord) == 0 &&
            (pos_ + rootWord.size() == text_.size() || !IsNameChar(text_[pos_ + rootWord.size()]))) {
            pos_ += rootWord.size();
            Tarvel::TRZeichnung* drawing = Tarvel::Grundklasse::GetZeichnung();
            if (drawing == nullptr) {
                pos_ = start;
                Fail("#root names no object: there is no drawing");
            }
            return AllMemb(new Tarvel::AId(drawing->GetRootId()->GetCopy()));
        }
        const char* first = text_.data() + pos_;
        const char* last = text_.data() + text_.size();
        int32_t number = 0;
        const auto [end, error] = std::from_chars(first, last, number);
        // The digit test is needed because from_chars accepts a minus sign, as in #-5. A number
        // beyond int32_t, such as #2147483648, fails through error. Whether the object exists is
        // not checked here.
        if (first == last || !IsDigit(*first) || error != std::errc() || (end != last && IsNameChar(*end))) {
            pos_ = start;
            Fail("expected an object number or root after '#'");
        }
        pos_ += static_cast<size_t>(end - first);
        return AllMemb(new Tarvel::AId(Tarvel::UnknownPTR<Tarvel::TRId>(Tarvel::AllUnknown(new Tarvel::TRId(number)))));
    }

    void Expect(char c, const std::string& what)
    {
        SkipBlanks();
        if (AtEnd() || Peek() != c) {
            Fail("expected " + what);
        }
        ++pos_;
    }

    void SkipBlanks()
    {
        while (!AtEnd() && std::isspace(static_cast<unsigned char>(Peek())) != 0) {
            ++pos_;
        }
    }

    bool AtEnd() const { return pos_ >= text_.size(); }
    // Callers test AtEnd first; there is no bounds check here.
    char Peek() const { return text_[pos_]; }

    [[noreturn]] void Fail(const std::string& what) const
    {
        const std::string where = AtEnd() ? "at the end (position " + std::to_string(pos_ + 1) + ")"
                                          : "at position " + std::to_string(pos_ + 1);
        throw std::runtime_error("malformed call \"" + text_ + "\": " + what + " " + where);
    }

    // A reference, so the reader must not outlive the caller's string.
    const std::string& text_;
    size_t pos_ = 0;
};

}  // namespace

ScriptCall ParseScriptCall(const std::string& text)
{
    return CallReader(text).ReadCall();
}

}  // namespace TarvelApp

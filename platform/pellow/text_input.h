#pragma once
// A text of known length as rapidjson's input stream: a wide text, or the bytes of a file, each
// byte read as the character of the same value.
#include <cstddef>
#include <string>
#include <string_view>

#include "byte_text.h"
#include "rapidjson_config.h"

namespace pellow {

// What the tree's builder sees of the text being read, beyond the reader's events.
class ReadText {
public:
    // The characters of the number that ends at the reader's position, as bytes (a number has
    // only ASCII characters).
    virtual std::string LastNumber() const = 0;
    // The offset of the first escape \u0000 in the string that ends at the reader's position,
    // which holds one; the reader's position when it holds none.
    virtual std::size_t FirstEscapedNullOfLastString() const = 0;
    // Moves the reader's position back to `offset`: rapidjson reports a handler's refusal at the
    // position that the stream gives after the handler returned, so the builder places it where
    // the refused part begins.
    virtual void StopAt(std::size_t offset) = 0;

protected:
    ~ReadText() = default;
};

// Gives each character as its unsigned code (see ReadEncoding) and a null character past the
// end, which is how rapidjson's reader sees the end of its input; a null character inside the
// text is told apart by its offset (Tell).
template <class Char> class TextInput final : public ReadText {
public:
    using Ch = ReadEncoding::Ch;

    TextInput(const Char* begin, std::size_t length) : begin_(begin), current_(begin), end_(begin + length) {}

    Ch Peek() const { return current_ != end_ ? Code(*current_) : 0; }
    Ch Take() { return current_ != end_ ? Code(*current_++) : 0; }
    std::size_t Tell() const { return static_cast<std::size_t>(current_ - begin_); }
    // The character at `offset`, which lies before the end.
    Ch At(std::size_t offset) const { return Code(begin_[offset]); }

    std::string LastNumber() const override
    {
        const Char* first = current_;
        while (first != begin_ && IsNumberCharacter(Code(first[-1]))) {
            --first;
        }
        return std::string(first, current_);
    }

    std::size_t FirstEscapedNullOfLastString() const override
    {
        // The closing quotation mark stands just before the reader's position; the opening one is
        // the nearest before it that no backslash escapes (one with an even run of backslashes
        // before it: outside a string no backslash stands).
        const Char* opening = current_ - 1;
        do {
            --opening;
        } while (Code(*opening) != '"' || IsEscaped(opening));
        for (const Char* character = opening + 1; character < current_ - 1; ++character) {
            if (Code(*character) != '\\') {
                continue;
            }
            if (Code(character[1]) == 'u' && IsZero(character[2]) && IsZero(character[3]) && IsZero(character[4]) &&
                IsZero(character[5])) {
                return static_cast<std::size_t>(character - begin_);
            }
            ++character; // the escaped character, which may be a backslash itself
        }
        return Tell();
    }
    void StopAt(std::size_t offset) override { current_ = begin_ + offset; }

    // The writing half of the stream concept serves in-place parsing only, which the library
    // never asks for.
    Ch* PutBegin() { return nullptr; }
    void Put(Ch) {}
    void Flush() {}
    std::size_t PutEnd(Ch*) { return 0; }

private:
    // A byte is the character of its value (the platform's one conversion); a wide character is
    // its code.
    static Ch Code(Char character)
    {
        if constexpr (sizeof(Char) == 1) {
            return static_cast<Ch>(WidenByte(character));
        } else {
            return static_cast<Ch>(character);
        }
    }
    static bool IsZero(Char character) { return Code(character) == '0'; }
    // Whether the character at `at` is escaped: an odd run of backslashes stands before it.
    bool IsEscaped(const Char* at) const
    {
        bool escaped = false;
        while (at != begin_ && Code(*--at) == '\\') {
            escaped = !escaped;
        }
        return escaped;
    }
    static bool IsNumberCharacter(Ch code)
    {
        return (code >= '0' && code <= '9') || code == '+' || code == '-' || code == '.' || code == 'e' || code == 'E';
    }

    const Char* begin_;
    const Char* current_;
    const Char* end_;
};

} // namespace pellow

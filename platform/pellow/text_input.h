#pragma once
// A text of known length as rapidjson's input stream: a wide text, or the bytes of a file, each
// byte read as the character of the same value.
#include <cstddef>
#include <string>
#include <string_view>

#include "byte_text.h"
#include "rapidjson_config.h"

namespace pellow {

// What the tree's builder reads again of the text: the number that ends where the reader stands.
class NumberText {
public:
    // The characters of the number that ends at the reader's position, as bytes (a number has
    // only ASCII characters).
    virtual std::string LastNumber() const = 0;

protected:
    ~NumberText() = default;
};

// Gives each character as its unsigned code (see ReadEncoding) and a null character past the
// end, which is how rapidjson's reader sees the end of its input; a null character inside the
// text is told apart by its offset (Tell).
template <class Char> class TextInput final : public NumberText {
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
    static bool IsNumberCharacter(Ch code)
    {
        return (code >= '0' && code <= '9') || code == '+' || code == '-' || code == '.' || code == 'e' || code == 'E';
    }

    const Char* begin_;
    const Char* current_;
    const Char* end_;
};

} // namespace pellow

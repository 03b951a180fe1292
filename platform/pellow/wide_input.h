#pragma once
// A wide text of known length as rapidjson's input stream.
#include <cstddef>
#include <string_view>

#include "rapidjson_config.h"

namespace pellow {

// Gives each character as its unsigned code (see ReadEncoding) and a null character past the
// end, which is how rapidjson's reader sees the end of its input; a null character inside the
// text is told apart by its offset (Tell).
class WideInput {
public:
    using Ch = ReadEncoding::Ch;

    WideInput(const wchar_t* begin, std::size_t length) : begin_(begin), current_(begin), end_(begin + length) {}

    Ch Peek() const { return current_ != end_ ? static_cast<Ch>(*current_) : 0; }
    Ch Take() { return current_ != end_ ? static_cast<Ch>(*current_++) : 0; }
    std::size_t Tell() const { return static_cast<std::size_t>(current_ - begin_); }
    // The characters read so far.
    std::wstring_view Read() const { return std::wstring_view(begin_, Tell()); }

    // The writing half of the stream concept serves in-place parsing only, which the library
    // never asks for.
    Ch* PutBegin() { return nullptr; }
    void Put(Ch) {}
    void Flush() {}
    std::size_t PutEnd(Ch*) { return 0; }

private:
    const wchar_t* begin_;
    const wchar_t* current_;
    const wchar_t* end_;
};

} // namespace pellow

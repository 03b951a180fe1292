#pragma once
// What the benchmarks whose baselines write wide JSON text with rapidjson share: the sink that the
// wide JSON library's printer writes into (a wide stream, in blocks of 4,096 characters), its form
// of numbers, the module's stream buffer that counts what it is given and keeps none of it, and
// one that compares what it is given with a text, so that a check of equal texts holds only one
// of them.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <streambuf>
#include <string_view>

#include "filer/counting_buffer.h"
#include "json/rapidjson.h"

namespace QuilletBench {

// rapidjson's output over a wide stream, in blocks of 4,096 characters as pellow's printer writes.
class WideBlockOutput {
public:
    using Ch = wchar_t;
    explicit WideBlockOutput(std::wostream& stream) : stream_(stream) {}
    void Put(Ch character)
    {
        block_[size_++] = character;
        if (size_ == block_.size()) {
            Flush();
        }
    }
    void Flush()
    {
        stream_.write(block_.data(), static_cast<std::streamsize>(size_));
        size_ = 0;
    }

private:
    std::wostream& stream_;
    std::array<Ch, 4096> block_;
    std::size_t size_ = 0;
};

// A number through rapidjson's writer as pellow prints it: a whole number within the doubles'
// exact integer range as an integer (a negative zero as -0), any other finite number in the
// shortest form that reads back the same (the standard library's), one not finite as null.
template <class Writer> void WriteAsPellowPrints(Writer& writer, double value)
{
    if (!std::isfinite(value)) {
        writer.Null();
        return;
    }
    if (value == 0 && std::signbit(value)) {
        writer.RawValue(L"-0", 2, rapidjson::kNumberType);
        return;
    }
    if (std::fabs(value) < 9007199254740992.0 && std::trunc(value) == value) {
        writer.Int64(static_cast<int64_t>(value));
        return;
    }
    char digits[32];
    const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    wchar_t text[sizeof digits];
    std::copy(static_cast<const char*>(digits), end, text);
    writer.RawValue(text, static_cast<std::size_t>(end - digits), rapidjson::kNumberType);
}

// The module's own counting buffer, which the out-filer sizes a text with.
using Tarvel::CountingBuffer;

// A wide stream buffer that takes the text written into it character by character against
// `expected`, and keeps where the first difference lies.
class WideTextComparison : public std::wstreambuf {
public:
    explicit WideTextComparison(std::wstring_view expected) : expected_(expected) {}

    // Whether what was written is the whole expected text.
    bool Equal() const { return !differs_ && compared_ == expected_.size(); }
    // The number of characters that agree, from the start.
    std::size_t Agreeing() const { return differs_ ? first_ : compared_; }

protected:
    std::streamsize xsputn(const wchar_t* text, std::streamsize count) override
    {
        Compare(std::wstring_view(text, static_cast<std::size_t>(count)));
        return count;
    }
    int_type overflow(int_type character) override
    {
        if (!traits_type::eq_int_type(character, traits_type::eof())) {
            const wchar_t one = traits_type::to_char_type(character);
            Compare(std::wstring_view(&one, 1));
        }
        return traits_type::not_eof(character);
    }

private:
    void Compare(std::wstring_view piece)
    {
        if (!differs_) {
            const std::wstring_view expected = expected_.substr(std::min(compared_, expected_.size()), piece.size());
            const auto [mine, theirs] = std::mismatch(piece.begin(), piece.end(), expected.begin(), expected.end());
            if (mine != piece.end()) {
                differs_ = true;
                first_ = compared_ + static_cast<std::size_t>(mine - piece.begin());
            }
        }
        compared_ += piece.size();
    }

    std::wstring_view expected_;
    std::size_t compared_ = 0;
    std::size_t first_ = 0;
    bool differs_ = false;
};

} // namespace QuilletBench

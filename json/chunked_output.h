#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>

#include "json/direct_numbers.h"
#include "json/rapidjson.h"

namespace Tarvel {

// A rapidjson output stream that gathers text in a buffer of fixed size (kSize unless given) and
// hands it to its sink whenever what comes next does not fit, and at Flush: a large text passes on
// piece by piece, each at most the buffer's size, and is never held whole. (A single text longer
// than the buffer passes as one piece of its own.) What is still gathered when the stream is
// destroyed without Flush, or dropped, is not passed on, so a writer that fails half-way passes on
// no more than the pieces already handed over.
class ChunkedOutput {
public:
    using Ch = char;
    static constexpr std::size_t kSize = 65536;

    // Pieces of at most `size` characters.
    explicit ChunkedOutput(std::function<void(std::string_view piece)> sink, std::size_t size = kSize);
    ChunkedOutput(const ChunkedOutput&) = delete;
    ChunkedOutput& operator=(const ChunkedOutput&) = delete;

    void Put(char c)
    {
        if (next_ == end_) {
            Drain();
        }
        *next_++ = c;
    }
    // Room for `count` characters that follow without a check each, as rapidjson's writer asks
    // before a number or a text. A text longer than a piece gets a buffer of its length.
    void Reserve(std::size_t count)
    {
        if (static_cast<std::size_t>(end_ - next_) < count) {
            Drain();
            if (count > static_cast<std::size_t>(end_ - next_)) {
                Grow(count);
            }
        }
    }
    void PutReserved(char c) { *next_++ = c; }
    char* Room(std::size_t count)
    {
        Reserve(count);
        return next_;
    }
    void Commit(char* end) { next_ = end; }
    // Hands what is gathered to the sink.
    void Flush() { Drain(); }
    // Drops what is gathered and not yet handed to the sink, for a writer that failed half-way
    // and goes on with another text.
    void Drop() { next_ = buffer_.get(); }

private:
    void Drain();
    void Grow(std::size_t size);

    std::function<void(std::string_view)> sink_;
    std::size_t size_;
    std::unique_ptr<char[]> buffer_;
    char* next_;
    char* end_;
};

} // namespace Tarvel

namespace rapidjson {

// rapidjson's writer reserves room before it writes numbers and texts, and then writes them
// without a check per character.
template <> inline void PutReserve(Tarvel::ChunkedOutput& stream, std::size_t count)
{
    stream.Reserve(count);
}
template <> inline void PutUnsafe(Tarvel::ChunkedOutput& stream, char c)
{
    stream.PutReserved(c);
}
template <> inline bool Writer<Tarvel::ChunkedOutput>::WriteInt(int i)
{
    return Tarvel::WriteIntDirectly(*os_, i);
}
template <> inline bool Writer<Tarvel::ChunkedOutput>::WriteDouble(double d)
{
    return Tarvel::WriteDoubleDirectly(*os_, d, maxDecimalPlaces_);
}

} // namespace rapidjson

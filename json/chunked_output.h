#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>

namespace Tarvel {

// A rapidjson output stream that gathers text in a buffer of fixed size and hands each full
// buffer, and at Flush the rest, to its sink: a large text passes on piece by piece and is never
// held whole. What is still gathered when the stream is destroyed without Flush is dropped, so a
// writer that fails half-way passes on no more than the pieces already handed over.
class ChunkedOutput {
public:
    using Ch = char;
    static constexpr std::size_t kSize = 65536;

    explicit ChunkedOutput(std::function<void(std::string_view piece)> sink);
    ChunkedOutput(const ChunkedOutput&) = delete;
    ChunkedOutput& operator=(const ChunkedOutput&) = delete;

    void Put(char c)
    {
        if (next_ == end_) {
            Drain();
        }
        *next_++ = c;
    }
    // Hands what is gathered to the sink.
    void Flush() { Drain(); }

private:
    void Drain();

    std::function<void(std::string_view)> sink_;
    std::unique_ptr<char[]> buffer_;
    char* next_;
    char* end_;
};

} // namespace Tarvel

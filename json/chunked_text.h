#pragma once
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "json/direct_numbers.h"
#include "json/rapidjson.h"

namespace Tarvel {

// A rapidjson output stream that keeps its text in chunks of a fixed size instead of one block
// that grows: a large text then needs no block of its whole size and no copy when it grows, and
// its chunks take memory that the heap already has. Cleared, it keeps its chunks for the next
// text; destroyed, it gives them to the next text of the process (up to a few megabytes, see
// chunked_text.cpp). (A single text longer than a chunk gets a chunk of its own length.)
class ChunkedText {
public:
    using Ch = char;
    static constexpr std::size_t kChunkSize = 65536;

    ChunkedText() = default;
    ~ChunkedText();
    ChunkedText(const ChunkedText&) = delete;
    ChunkedText& operator=(const ChunkedText&) = delete;

    void Put(char c)
    {
        if (next_ == end_) {
            NextChunk(1);
        }
        *next_++ = c;
    }
    // Room for `count` characters that follow without a check each, as rapidjson's writer asks
    // before a number or a text.
    void Reserve(std::size_t count)
    {
        if (static_cast<std::size_t>(end_ - next_) < count) {
            NextChunk(count);
        }
    }
    void PutReserved(char c) { *next_++ = c; }
    char* Room(std::size_t count)
    {
        Reserve(count);
        return next_;
    }
    void Commit(char* end) { next_ = end; }
    void Flush() {}

    std::size_t Size() const { return before_ + Used(); }
    // Back to `size` characters, dropping what was written after.
    void CutTo(std::size_t size);
    // Drops the text; the chunks stay for the next one.
    void Clear() { CutTo(0); }

    // Calls visit(std::string_view) for each piece of the text in order.
    template <class Visit> void ForEachPiece(Visit&& visit) const
    {
        for (std::size_t index = 0; index < current_; ++index) {
            visit(std::string_view(chunks_[index].data.get(), chunks_[index].used));
        }
        if (Used() > 0) {
            visit(std::string_view(chunks_[current_].data.get(), Used()));
        }
    }

private:
    struct Chunk {
        std::unique_ptr<char[]> data;
        std::size_t capacity;
        std::size_t used; // of the chunks before the current one
    };

    std::size_t Used() const
    {
        return chunks_.empty() ? 0 : static_cast<std::size_t>(next_ - chunks_[current_].data.get());
    }
    // Goes on in the next chunk, which holds at least `count` characters.
    void NextChunk(std::size_t count);
    void Enter(std::size_t index);

    std::vector<Chunk> chunks_;
    // The chunk being written; the ones after it are kept for reuse.
    std::size_t current_ = 0;
    // The characters of the chunks before the current one.
    std::size_t before_ = 0;
    char* next_ = nullptr;
    char* end_ = nullptr;
};

} // namespace Tarvel

namespace rapidjson {

template <> inline void PutReserve(Tarvel::ChunkedText& stream, std::size_t count)
{
    stream.Reserve(count);
}
template <> inline void PutUnsafe(Tarvel::ChunkedText& stream, char c)
{
    stream.PutReserved(c);
}
template <> inline bool Writer<Tarvel::ChunkedText>::WriteInt(int i)
{
    return Tarvel::WriteIntDirectly(*os_, i);
}
template <> inline bool Writer<Tarvel::ChunkedText>::WriteDouble(double d)
{
    return Tarvel::WriteDoubleDirectly(*os_, d, maxDecimalPlaces_);
}

} // namespace rapidjson

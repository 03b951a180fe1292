#include "json/chunked_text.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace Tarvel {

namespace {

// Chunks that texts of the process no longer need, for the texts that follow. A host makes a
// converter per export, so without them every export would write its text into fresh memory, and
// the heap, which returns its top to the system once that is free, would fault it in anew each
// time. At most kKept chunks (4 MB) are kept: an export of a small or middling graphic then
// writes only into memory the process already has, and a large one holds no more than that after.
class SpareChunks {
public:
    static constexpr std::size_t kKept = 64;

    // Made by the first Take, before any chunk can be given back; destroyed when the module is
    // unloaded or the process ends, with the chunks it holds.
    static SpareChunks& Shared()
    {
        static SpareChunks spare;
        return spare;
    }

    std::unique_ptr<char[]> Take()
    {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            if (!chunks_.empty()) {
                std::unique_ptr<char[]> chunk = std::move(chunks_.back());
                chunks_.pop_back();
                return chunk;
            }
        }
        return std::unique_ptr<char[]>(new char[ChunkedText::kChunkSize]);
    }

    // A text destroyed after the spare chunks themselves (one that a static object holds) lets
    // its chunks go.
    static void Give(std::unique_ptr<char[]> chunk)
    {
        if (gone_) {
            return;
        }
        SpareChunks& spare = Shared();
        const std::lock_guard<std::mutex> lock(spare.mutex_);
        if (spare.chunks_.size() < kKept) {
            spare.chunks_.push_back(std::move(chunk));
        }
    }

private:
    // Room for all, so that giving a chunk back, which destructors do, never allocates.
    SpareChunks() { chunks_.reserve(kKept); }
    ~SpareChunks() { gone_ = true; }

    static inline bool gone_ = false;
    std::mutex mutex_;
    std::vector<std::unique_ptr<char[]>> chunks_;
};

} // namespace

ChunkedText::~ChunkedText()
{
    for (Chunk& chunk : chunks_) {
        if (chunk.capacity == kChunkSize) {
            SpareChunks::Give(std::move(chunk.data));
        }
    }
}

void ChunkedText::NextChunk(std::size_t count)
{
    std::size_t next = 0;
    if (!chunks_.empty()) {
        chunks_[current_].used = Used();
        before_ += chunks_[current_].used;
        next = current_ + 1;
    }
    if (next == chunks_.size()) {
        chunks_.push_back({nullptr, 0, 0});
    }
    if (chunks_[next].capacity < count) {
        const std::size_t capacity = std::max(kChunkSize, count);
        chunks_[next].data =
            capacity == kChunkSize ? SpareChunks::Shared().Take() : std::unique_ptr<char[]>(new char[capacity]);
        chunks_[next].capacity = capacity;
    }
    Enter(next);
}

void ChunkedText::Enter(std::size_t index)
{
    current_ = index;
    next_ = chunks_[index].data.get();
    end_ = next_ + chunks_[index].capacity;
}

void ChunkedText::CutTo(std::size_t size)
{
    if (chunks_.empty() || size >= Size()) {
        return;
    }
    while (current_ > 0 && before_ > size) {
        --current_;
        before_ -= chunks_[current_].used;
    }
    Enter(current_);
    next_ += size - before_;
}

} // namespace Tarvel

#include "json/chunked_text.h"

#include <algorithm>

namespace Tarvel {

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
        chunks_[next].data.reset(new char[capacity]);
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

/*
 * Cuts memory for values from growing blocks by moving a pointer forward.
 */
#include "arena.h"

#include <algorithm>

namespace pellow {

void* Arena::Allocate(std::size_t size)
{
    size = (size + kAlignment - 1) / kAlignment * kAlignment;
    if (size > left_) {
        // Doubling first makes the first block 4096 bytes; a bigger request sets its block's size.
        blockSize_ = std::min(blockSize_ * 2, kLargestBlock);
        const std::size_t bytes = std::max(blockSize_, size);
        blocks_.push_back(std::make_unique_for_overwrite<std::byte[]>(bytes));
        next_ = blocks_.back().get();
        left_ = bytes;
    }
    void* memory = next_;
    next_ += size;
    left_ -= size;
    return memory;
}

} // namespace pellow

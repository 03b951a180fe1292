#include "pellow.h"

#include <cstdlib>
#include <new>

namespace pellow {

namespace {

// A block and the values cut from it; each value is preceded by the address of its block.
struct Block {
    std::size_t live = 0;
    std::byte* next = nullptr;
    std::byte* end = nullptr;
};

// The alignment of the document's memory (Arena): no value, list or text of the library needs more,
// and each allocation's header and rounding cost the less. Most allocations are small (a number is
// 16 bytes), so aligning them as any type would be aligned made a document a fifth larger.
constexpr std::size_t kAlignment = alignof(void*);
constexpr std::size_t kHeader = (sizeof(Block*) + kAlignment - 1) / kAlignment * kAlignment;
constexpr std::size_t kBlockHeader = (sizeof(Block) + kAlignment - 1) / kAlignment * kAlignment;
// Below the C library's threshold for memory of its own mapping, so that a block given back is
// reused by the next one rather than handed to the system and faulted in anew.
constexpr std::size_t kBlockSize = 65536 - 64;

Block* current = nullptr;

std::byte* Start(Block* block)
{
    return reinterpret_cast<std::byte*>(block) + kBlockHeader;
}

Block* NewBlock(std::size_t room)
{
    const std::size_t bytes = kBlockHeader + (room > kBlockSize ? room : kBlockSize);
    void* memory = std::malloc(bytes);
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    auto* block = ::new (memory) Block();
    block->next = Start(block);
    block->end = reinterpret_cast<std::byte*>(memory) + bytes;
    return block;
}

} // namespace

void* ValuePool::Allocate(std::size_t size)
{
    const std::size_t room = kHeader + (size + kAlignment - 1) / kAlignment * kAlignment;
    if (current == nullptr || static_cast<std::size_t>(current->end - current->next) < room) {
        Block* made = NewBlock(room);
        if (current != nullptr && current->live == 0) {
            std::free(current);
        }
        current = made;
    }
    std::byte* place = current->next;
    current->next += room;
    ++current->live;
    *reinterpret_cast<Block**>(place) = current;
    return place + kHeader;
}

void ValuePool::Release(void* memory)
{
    if (memory == nullptr) {
        return;
    }
    Block* block = *reinterpret_cast<Block**>(static_cast<std::byte*>(memory) - kHeader);
    if (--block->live != 0) {
        return;
    }
    if (block == current) {
        block->next = Start(block);
    } else {
        std::free(block);
    }
}

} // namespace pellow

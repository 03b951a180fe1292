#pragma once
// The memory of a parsed document's values.
#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace pellow {

// Hands out memory in the order of the text, from blocks that grow as the document does, and
// frees it all at once. The values placed here are destroyed in place by the document's release
// (see TreeAccess) and never deleted one by one; so a parse costs no allocation per value, and
// the values of a document lie in memory in the order in which they are read.
class Arena {
public:
    Arena() = default;
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;

    // Room for one value of `size` bytes, aligned as any value of the library needs.
    void* Allocate(std::size_t size);

    template <class Value, class... Arguments> Value* New(Arguments&&... arguments)
    {
        static_assert(alignof(Value) <= kAlignment);
        return ::new (Allocate(sizeof(Value))) Value(std::forward<Arguments>(arguments)...);
    }

    static constexpr std::size_t kAlignment = alignof(void*);

private:
    static constexpr std::size_t kFirstBlock = 4096;
    // Below the C library's threshold for memory of its own mapping, so that the blocks of one
    // document are reused by the next rather than handed back and faulted in anew.
    static constexpr std::size_t kLargestBlock = 65536 - 64;

    std::vector<std::unique_ptr<std::byte[]>> blocks_;
    std::byte* next_ = nullptr;
    std::size_t left_ = 0;
    std::size_t blockSize_ = kFirstBlock / 2;
};

} // namespace pellow

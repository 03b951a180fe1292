#pragma once
// The memory of a parsed document's values.
#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace pellow {

class JValue;

// Hands out memory in the order of the text, from blocks that grow as the document does, and
// frees it all at once; and keeps a list of the containers made here that were added to after the
// parse. The values placed here are never deleted one by one: the document's release (see
// TreeAccess) ends the listed containers, with what was added to them, and leaves everything else
// (containers, texts, numbers, literals, keys and element lists as the parse made them, none of
// which holds anything of its own) to go with the blocks. So neither a parse nor a release costs
// an allocation or a free per value, and the values of a document lie in memory in the order of
// the text.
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

    // A container made in this memory that holds values added after the parse.
    void Register(JValue* container) { containers_.push_back(container); }
    const std::vector<JValue*>& Containers() const { return containers_; }

private:
    static constexpr std::size_t kFirstBlock = 4096;
    // Below the C library's threshold for memory of its own mapping, so that the blocks of one
    // document are reused by the next rather than handed back and faulted in anew.
    static constexpr std::size_t kLargestBlock = 65536 - 64;

    std::vector<std::unique_ptr<std::byte[]>> blocks_;
    std::vector<JValue*> containers_;
    std::byte* next_ = nullptr;
    std::size_t left_ = 0;
    std::size_t blockSize_ = kFirstBlock / 2;
};

} // namespace pellow

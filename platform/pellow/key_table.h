#pragma once
// The keys of one parsed document, each kept once.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "arena.h"

namespace pellow {

// Gives every key of a document one copy in the document's memory: an object file repeats a few
// dozen keys in every entry, which so cost neither memory nor an allocation of their own.
class KeyTable {
public:
    explicit KeyTable(Arena& arena) : arena_(arena), slots_(kFirstSlots) {}

    // The document's copy of the key.
    std::wstring_view Intern(const wchar_t* text, std::size_t length);

private:
    struct Slot {
        const wchar_t* text = nullptr; // null for a free slot
        std::size_t length = 0;
        std::uint64_t hash = 0;
    };
    static constexpr std::size_t kFirstSlots = 256; // a power of two

    static std::uint64_t Hash(const wchar_t* text, std::size_t length);
    Slot& SlotOf(std::uint64_t hash, const wchar_t* text, std::size_t length);
    void Grow();

    Arena& arena_;
    std::vector<Slot> slots_;
    std::size_t used_ = 0;
};

} // namespace pellow

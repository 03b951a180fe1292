/*
 * Keeps one arena copy of each distinct key in a hash table with linear probing, so equal keys get
 * views of the same characters.
 */
#include "key_table.h"

#include <algorithm>
#include <cwchar>

namespace pellow {

std::uint64_t KeyTable::Hash(const wchar_t* text, std::size_t length)
{
    // FNV-1a over the characters.
    std::uint64_t hash = 14695981039346656037ull;
    for (std::size_t at = 0; at < length; ++at) {
        hash = (hash ^ static_cast<std::uint32_t>(text[at])) * 1099511628211ull;
    }
    return hash;
}

KeyTable::Slot& KeyTable::SlotOf(std::uint64_t hash, const wchar_t* text, std::size_t length)
{
    // The mask works as a modulo because the slot count is a power of two; the probe ends because
    // the table is at most half full here.
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        Slot& slot = slots_[at];
        if (slot.text == nullptr ||
            (slot.hash == hash && slot.length == length && std::wmemcmp(slot.text, text, length) == 0)) {
            return slot;
        }
    }
}

std::wstring_view KeyTable::Intern(const wchar_t* text, std::size_t length)
{
    const std::uint64_t hash = Hash(text, length);
    Slot& slot = SlotOf(hash, text, length);
    if (slot.text == nullptr) {
        // Room for at least one character gives an empty key a non-null pointer too, since null
        // marks a free slot.
        auto* copy = static_cast<wchar_t*>(arena_.Allocate(std::max<std::size_t>(length, 1) * sizeof(wchar_t)));
        std::wmemcpy(copy, text, length);
        slot = {copy, length, hash};
        // The 129th key doubles 256 slots to 512; slot then refers into the freed old array, hence
        // the return from copy.
        if (++used_ * 2 > slots_.size()) {
            Grow();
            return {copy, length};
        }
    }
    return {slot.text, slot.length};
}

void KeyTable::Grow()
{
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    for (const Slot& slot : old) {
        if (slot.text != nullptr) {
            SlotOf(slot.hash, slot.text, slot.length) = slot;
        }
    }
}

} // namespace pellow

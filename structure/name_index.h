#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace Tarvel {

// An index from names to records that keeps the first record of each name: open addressing over
// a power-of-two table kept at most half full, so a lookup costs one hash of the name and, as a
// rule, one comparison, however many records there are. The index does not own the records.
template <class Record> class NameIndex {
public:
    // Adds the record under the name unless the name is already there.
    void Add(std::string_view name, Record* record)
    {
        if ((used_ + 1) * 2 > slots_.size()) {
            Grow();
        }
        const std::uint64_t hash = Hash(name);
        Slot& slot = slots_[SlotIndex(name, hash)];
        if (slot.record == nullptr) {
            slot = {hash, std::string(name), record};
            ++used_;
        }
    }

    // The first record added under the name, or null.
    Record* Find(std::string_view name) const
    {
        if (used_ == 0) {
            return nullptr;
        }
        return slots_[SlotIndex(name, Hash(name))].record;
    }

private:
    struct Slot {
        std::uint64_t hash = 0;
        std::string name;
        Record* record = nullptr;
    };

    // Eight bytes at a time, mixed by multiplication: quick for the short names of kernel classes
    // and members, and spread well enough for a table kept half empty.
    static std::uint64_t Hash(std::string_view name)
    {
        std::uint64_t hash = 0x9E3779B97F4A7C15ull ^ name.size();
        const char* next = name.data();
        std::size_t left = name.size();
        for (; left >= 8; next += 8, left -= 8) {
            std::uint64_t word;
            std::memcpy(&word, next, 8);
            hash = (hash ^ word) * 0xFF51AFD7ED558CCDull;
            hash ^= hash >> 32;
        }
        std::uint64_t tail = 0;
        std::memcpy(&tail, next, left);
        hash = (hash ^ tail) * 0xC4CEB9FE1A85EC53ull;
        return hash ^ (hash >> 29);
    }

    // The slot that holds the name, or the free slot where it would go.
    std::size_t SlotIndex(std::string_view name, std::uint64_t hash) const
    {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t index = hash & mask;; index = (index + 1) & mask) {
            const Slot& slot = slots_[index];
            if (slot.record == nullptr || (slot.hash == hash && slot.name == name)) {
                return index;
            }
        }
    }

    void Grow()
    {
        std::vector<Slot> old = std::move(slots_);
        slots_ = std::vector<Slot>(old.empty() ? 16 : old.size() * 2);
        for (Slot& slot : old) {
            if (slot.record != nullptr) {
                slots_[SlotIndex(slot.name, slot.hash)] = std::move(slot);
            }
        }
    }

    std::vector<Slot> slots_;
    std::size_t used_ = 0;
};

} // namespace Tarvel

#pragma once
// The kernel's check of an accessor's index: reading past the end fails loudly.
#include <cstddef>
#include <string>

#include "host/unknown.h"

namespace Tarvel {

// A TRException* naming the index, the holder and its count ("the mesh has 3 positions") unless
// 0 <= index < count.
inline void CheckIndex(int index, std::size_t count, const char* holder, const char* items)
{
    if (index < 0 || static_cast<std::size_t>(index) >= count) {
        throw new TRException("Index " + std::to_string(index) + " is out of range: the " + holder + " has " +
                              std::to_string(count) + " " + items + ".");
    }
}

}  // namespace Tarvel

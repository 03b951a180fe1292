#pragma once
// The numbers an export gives the ids it renumbers.
#include <cstdint>
#include <unordered_map>

namespace Tarvel {

// Gives the ids of an export the numbers 1, 2, 3, ... in the order they are first asked for,
// the same number each time after that. 0 (the null id) and negative numbers (markers, such as
// a face reference's -1) are no ids and stay as they are.
class RenumberContext {
public:
    int32_t Renumber(int32_t number);
    // Forgets every number given; the next one asked for gets 1 again.
    void Reset();

private:
    std::unordered_map<int32_t, int32_t> numbers_;
    int32_t next_ = 1;
};

} // namespace Tarvel

#pragma once
// How this kernel keeps the objects of a database, with what its own import needs beyond the
// contract: the numbers a read adds, and taking an object out again.
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "host/database.h"

namespace Tarvel {

class TRDatabase::Store {
public:
    static Store& Of(TRDatabase& database) { return *database.store_; }

    // Takes the object of that number out (it is released); none is no error.
    void Remove(int32_t number)
    {
        byNumber.erase(number);
        objects.erase(number);
    }

    std::map<int32_t, AllUnknown> objects;
    // The same objects by number for lookups, which the ordered map would make walk its depth.
    std::unordered_map<int32_t, TRDbObject*> byNumber;
    // While the drawing imports: the numbers added, in order of addition.
    std::vector<int32_t>* additions = nullptr;
};

} // namespace Tarvel

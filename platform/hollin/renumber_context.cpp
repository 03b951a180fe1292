/*
 * Maps positive ids to consecutive numbers in order of first appearance: after a reset, 40, 7, 40
 * become 1, 2, 1.
 */
#include "host/renumber_context.h"

namespace Tarvel {

int32_t RenumberContext::Renumber(int32_t number)
{
    if (number <= 0) {
        return number;
    }
    const auto [entry, added] = numbers_.try_emplace(number, next_);
    if (added) {
        ++next_;
    }
    return entry->second;
}

void RenumberContext::Reset()
{
    numbers_.clear();
    next_ = 1;
}

} // namespace Tarvel

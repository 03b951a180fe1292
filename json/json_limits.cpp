/*
 * Measures nesting with a work list on the heap instead of recursion, so the check cannot itself
 * overflow the call stack on the very values it refuses.
 */
#include "json/json_limits.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "json/json_utilities.h"

namespace Tarvel {

void CheckNesting(const Value& value)
{
    std::vector<std::pair<const Value*, int>> pending = {{&value, 0}};
    while (!pending.empty()) {
        // Copied, not bound by reference, because pop_back destroys the entry.
        const auto [current, depth] = pending.back();
        pending.pop_back();
        if (!current->IsArray() && !current->IsObject()) {
            continue;
        }
        // The depth counts the containers around this one: with a limit of 1000, the innermost of
        // 1000 nested arrays has depth 999 and passes, while one more is refused, even when empty.
        if (depth + 1 > JsonUtilities::kMaxNestingDepth) {
            throw std::runtime_error("The JSON value nests arrays and objects deeper than " +
                                     std::to_string(JsonUtilities::kMaxNestingDepth) + " levels.");
        }
        if (current->IsArray()) {
            for (const Value& element : current->GetArray()) {
                pending.emplace_back(&element, depth + 1);
            }
        } else {
            for (const auto& member : current->GetObject()) {
                pending.emplace_back(&member.value, depth + 1);
            }
        }
    }
}

} // namespace Tarvel

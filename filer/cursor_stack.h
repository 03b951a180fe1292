#pragma once
// The stack of the in-filer's positional read cursor.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "pellow.h"

namespace Tarvel {

// The bodies that a Storeable reads by position, innermost on top, each with the index of the
// child taken last (-1 before the first): two stacks kept in step. The objects are the parsed
// document's; the stack borrows them for the read.
class CursorStack {
public:
    bool Empty() const { return parents_.empty(); }
    void Push(pellow::JObject* parent, int32_t index)
    {
        parents_.push_back(parent);
        indices_.push_back(index);
    }
    void Pop()
    {
        parents_.pop_back();
        indices_.pop_back();
    }
    pellow::JObject* TopParent() const { return parents_.back(); }
    int32_t TopIndex() const { return indices_.back(); }

    // The index of the child of `parent` taken last, found from the top down; -1 when `parent`
    // is on the stack no more.
    int32_t IndexIn(const pellow::JObject* parent) const
    {
        for (std::size_t entry = parents_.size(); entry-- > 0;) {
            if (parents_[entry] == parent) {
                return indices_[entry];
            }
        }
        return -1;
    }

private:
    std::vector<pellow::JObject*> parents_;
    std::vector<int32_t> indices_;
};

} // namespace Tarvel

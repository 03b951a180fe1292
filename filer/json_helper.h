#pragma once
// The record of every wrapper made for one document.
#include <deque>
#include <variant>

#include "filer/json_wrappers.h"

namespace Tarvel::JSON {

// Makes the wrappers of one document and keeps each until it is destroyed itself, so that they
// are disposed of together. Its destruction releases no JSON value: a wrapper's value lives on in
// the tree it was added to. Releasing the document is its owner's, through ReleaseUnheldValues.
class JSONHelper {
public:
    // A wrapper, kept in place with its concrete kind.
    using Record = std::variant<ObjectWrapper, ArrayWrapper>;

    JSONHelper() = default;
    JSONHelper(const JSONHelper&) = delete;
    JSONHelper& operator=(const JSONHelper&) = delete;
    // Frees every wrapper, in the order they were made, then the list.
    virtual ~JSONHelper();

    // A new wrapper of a new empty object, recorded here.
    ObjectWrapper* NewObjectWrapper();
    // A new wrapper of a new empty array, recorded here.
    ArrayWrapper* NewArrayWrapper();

    // Releases every value of the document exactly once: each wrapper's value that no container
    // took (AddWrapped, AppendWrapped) is the top of a tree of its own (the root, an entry that
    // was dropped, a block that an error left behind) and is deleted with everything below it;
    // every other value belongs to one of these trees. Afterwards no wrapper holds a value to
    // release, so a second call releases nothing.
    void ReleaseUnheldValues();

    // The wrappers made, in creation order; a deque, so that each stays where it was made and
    // many share one allocation.
    std::deque<Record> wrappers;
};

} // namespace Tarvel::JSON

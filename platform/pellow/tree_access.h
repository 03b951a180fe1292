#pragma once
// The library's own reach into the values' storage: the reader fills containers in one piece,
// the printer reads texts without copies, and containers release their trees without recursion.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "arena.h"
#include "pellow.h"

namespace pellow {

class TreeAccess {
public:
    static PairList& Pairs(JObject& object) { return object.pairs_; }
    static ValueList& Values(JArray& array) { return array.values_; }
    static const PoolText& Text(const JString& string) { return string.text_; }

    // A text of the reader, in the document's memory (or on the heap for a text at the root).
    static JString* StringIn(Arena& arena, const wchar_t* text, std::size_t length)
    {
        static_assert(alignof(JString) <= Arena::kAlignment);
        return ::new (arena.Allocate(sizeof(JString))) JString(JString::Wide{}, text, length);
    }
    static JString* NewString(const wchar_t* text, std::size_t length)
    {
        return new JString(JString::Wide{}, text, length);
    }
    // Marks the first `count` elements of a container the reader filled as values in the
    // document's memory.
    static void SetParsed(JValue& container, std::size_t count);
    // Hands the document's memory to its root, an object or an array, which frees it after its
    // tree.
    static void SetArena(JValue& root, Arena* arena);

    // Ends everything below `container` and leaves it empty: values in the document's memory are
    // destroyed in place, all others deleted. Leaves go at once; containers wait on a list of the
    // walk's own and are emptied before they end, so that no depth of nesting recurses.
    static void ReleaseChildren(JValue& container);
    // Ends a value of the document's memory that holds no container's place (a value the reader
    // made before it stopped), with everything below it.
    static void ReleaseInPlace(JValue& value);

private:
    struct Waiting {
        JValue* value;
        bool inPlace;
    };
    static void Release(std::vector<Waiting>& waiting);
    // Moves the container children of `value` onto `waiting`, ends its other children and leaves
    // it empty.
    static void Detach(JValue& value, std::vector<Waiting>& waiting);
};

} // namespace pellow

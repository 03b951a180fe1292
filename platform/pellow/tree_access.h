#pragma once
// The library's own reach into the values' storage: the reader fills containers in one piece,
// the printer reads texts without copies, and containers release their trees without recursion.
#include <cstddef>
#include <cwchar>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "arena.h"
#include "pellow.h"

namespace pellow {

class TreeAccess {
public:
    static PairList& Pairs(JObject& object) { return object.pairs_; }
    static ValueList& Values(JArray& array) { return array.values_; }
    static std::wstring_view Text(const JString& string) { return string.text_; }
    // A text with a copy of its own of the bytes, each as the wide character of the same value.
    static JText Widened(const std::string& bytes);
    // A text whose characters someone else keeps as long as the text lives.
    static JText Borrowed(std::wstring_view characters) { return JText(characters.data(), characters.size()); }

    // A container of the reader, in the document's memory, which also holds its elements.
    static JObject* ObjectIn(Arena& arena) { return ::new (arena.Allocate(sizeof(JObject))) JObject(&arena); }
    static JArray* ArrayIn(Arena& arena) { return ::new (arena.Allocate(sizeof(JArray))) JArray(&arena); }
    // A text of the reader, with its characters, in the document's memory.
    static JString* StringIn(Arena& arena, std::wstring_view text)
    {
        static_assert(alignof(JString) <= Arena::kAlignment);
        auto* characters = static_cast<wchar_t*>(arena.Allocate((text.size() + 1) * sizeof(wchar_t)));
        std::wmemcpy(characters, text.data(), text.size());
        return ::new (arena.Allocate(sizeof(JString))) JString(Borrowed({characters, text.size()}));
    }
    // A text of the reader at the root, which keeps its characters itself.
    static JString* NewString(std::wstring_view text) { return new JString(JText(text)); }
    // Marks the first `count` elements of a container the reader filled as values in the
    // document's memory.
    static void SetParsed(JValue& container, std::size_t count);
    // Hands the document's memory to its root, an object or an array, which frees it after its
    // tree.
    static void SetArena(JValue& root, Arena* arena);

    // Deletes, with everything below them, the children of `container` that do not lie in a
    // document's memory (all of them for a container on the heap), and leaves it empty. Leaves go
    // at once; containers wait on a list of the walk's own and are emptied before they end, so
    // that no depth of nesting recurses.
    static void ReleaseChildren(JValue& container);
    // Ends every container of the document's memory `arena` that was added to after the parse,
    // with what was added; the other values there hold nothing of their own and go with the memory.
    static void ReleaseDocument(Arena& arena);
    // Called before a value is added to `container`, whose children are `elements`: the first
    // addition to a container of a parsed document has the document release it.
    template <class Elements> static void NoteAddition(JValue& container, const Elements& elements);

private:
    static std::size_t ParsedOf(const JValue& container);
    static void Release(std::vector<JValue*>& waiting);
    // Moves the container children of `value` that do not lie in a document's memory onto
    // `waiting`, deletes its other such children and leaves it empty.
    static void Detach(JValue& value, std::vector<JValue*>& waiting);
};

} // namespace pellow

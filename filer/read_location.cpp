/*
 * Keeps a stack of steps into a document and turns it into a path for error messages. Key, Index,
 * Pair and Cursor each push a segment through Push and return a Step whose destructor pops it, so
 * steps have to end in the reverse order of their making. Describe walks the segments from the
 * root down and changes nothing.
 */
#include "filer/read_location.h"

#include "byte_text.h"

namespace Tarvel {

namespace {

// ".key", or ".key[n]" for the n-th of several pairs of that key (counted from 0).
std::string PairText(const pellow::JObject& object, std::size_t index)
{
    // For the keys int, string, int, index 2 gives before = 1 and all = 2, hence ".int[1]"; index
    // 1 gives ".string", as that key occurs once.
    const std::wstring_view key = object.get(index).first;
    std::size_t before = 0;
    std::size_t all = 0;
    for (std::size_t other = 0; other < object.size(); ++other) {
        if (object.get(other).first == key) {
            before += other < index ? 1 : 0;
            ++all;
        }
    }
    return "." + NarrowBytes(key) + (all > 1 ? "[" + std::to_string(before) + "]" : "");
}

} // namespace

ReadLocation::Step ReadLocation::Push(const Segment& segment)
{
    segments_.push_back(segment);
    // Built directly in the caller's variable, so the segment is popped just once.
    return Step(*this);
}

ReadLocation::Step ReadLocation::Key(const std::wstring& key)
{
    return Push({Segment::KeyStep, &key});
}

ReadLocation::Step ReadLocation::Index(std::size_t index)
{
    return Push({Segment::IndexStep, nullptr, nullptr, index});
}

ReadLocation::Step ReadLocation::Pair(const pellow::JObject& object, std::size_t index)
{
    return Push({Segment::PairStep, nullptr, &object, index});
}

ReadLocation::Step ReadLocation::Cursor(const CursorStack& stack, const pellow::JObject& body)
{
    return Push({Segment::CursorStep, nullptr, &body, 0, &stack});
}

std::string ReadLocation::Describe(const std::wstring* key) const
{
    std::string text;
    for (const Segment& segment : segments_) {
        switch (segment.kind) {
        case Segment::KeyStep:
            text += "." + NarrowBytes(*segment.key);
            break;
        case Segment::IndexStep:
            text += "[" + std::to_string(segment.index) + "]";
            break;
        case Segment::PairStep:
            text += PairText(*segment.object, segment.index);
            break;
        case Segment::CursorStep:
            // The cursor is read here and not when the step was made. A negative or too large
            // position adds no text.
            if (const int32_t child = segment.stack->IndexIn(segment.object);
                child >= 0 && static_cast<std::size_t>(child) < segment.object->size()) {
                text += PairText(*segment.object, static_cast<std::size_t>(child));
            }
            break;
        }
    }
    if (key != nullptr) {
        text += "." + NarrowBytes(*key);
    }
    if (text.empty()) {
        return "the root";
    }
    // Drops the dot of a leading key, so ".objects[3]" becomes "objects[3]"; a leading "[" stays.
    return text.front() == '.' ? text.substr(1) : text;
}

} // namespace Tarvel

#pragma once
// Where a read of an object file stands, so that an error can say where the file is not as
// expected: the "objects" index, then the keys and indices down to the value, as in
// objects[3].members[2].array.members[0].
#include <cstddef>
#include <string>
#include <vector>

#include "filer/cursor_stack.h"
#include "pellow.h"

namespace Tarvel {

// A stack of the steps a read has taken into the document. Steps record only pointers into the
// document and the filer; the text is made only when an error needs it.
class ReadLocation {
public:
    // One step down, taken back when the step ends.
    class [[nodiscard]] Step {
    public:
        explicit Step(ReadLocation& location) : location_(location) {}
        ~Step() { location_.segments_.pop_back(); }
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

    private:
        ReadLocation& location_;
    };

    // To the value of `key`, looked up by name. The key must outlive the step.
    Step Key(const std::wstring& key);
    // To element `index` of an array.
    Step Index(std::size_t index);
    // To the value of pair `index` of `object`, taken by its place; a key that the object holds
    // more than once is told by its place among them, as in int[1].
    Step Pair(const pellow::JObject& object, std::size_t index);
    // To the child of `body` that the positional cursor stands on, wherever the cursor moves
    // while the step lasts (nowhere below the body once its children are used up).
    Step Cursor(const CursorStack& stack, const pellow::JObject& body);

    // The location as text, with `key` one step below it when given; "the root" at the root.
    std::string Describe(const std::wstring* key = nullptr) const;

private:
    struct Segment {
        enum Kind { KeyStep, IndexStep, PairStep, CursorStep } kind;
        const std::wstring* key = nullptr;
        const pellow::JObject* object = nullptr;
        std::size_t index = 0;
        const CursorStack* stack = nullptr;
    };
    Step Push(const Segment& segment);

    std::vector<Segment> segments_;
};

} // namespace Tarvel

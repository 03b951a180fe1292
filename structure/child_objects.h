#pragma once
// The walk from an object to its children, shared by the structure writers and the writer
// extension: children hang below their parent as child-object members that hold their ids.
#include <optional>
#include <unordered_set>
#include <vector>

#include "host/objects.h"

namespace Tarvel {

// One child-object member: the number of the id it holds, and the object that id names in the
// current drawing's database (null when the database holds no object of that number).
struct ChildObject {
    int32_t idNumber;
    TRObject* object;
};

// The object that the root id of an export names. An empty handle throws "Uninitialized
// UnknownPTR"; an id that names no object of the drawing is a std::runtime_error naming it.
TRObject* RootObjectOf(const UnknownPTR<TRId>& root);

// The child that a child-object member holds. An empty id handle throws "Uninitialized
// UnknownPTR".
ChildObject ChildOf(Members& childObjectMember);

// The same, or nothing where ChildOf would throw.
std::optional<ChildObject> TryChildOf(Members& childObjectMember);

// Asks the memory system for a kernel object's bytes ahead of their use: the kernel's objects lie
// apart in memory, and a walk that reads them one after the other would wait for each in turn.
template <class T> void Prefetch(const T& object)
{
    constexpr std::size_t kLine = 64;
    const char* const start = reinterpret_cast<const char*>(&object);
    for (std::size_t offset = 0; offset < sizeof(T); offset += kLine) {
        __builtin_prefetch(start + offset);
    }
}

// The same for what the object holds directly, once the object itself is at hand: its texts, its
// parent id, its coordinate system and its list of members.
void PrefetchHeld(const TRObject& object);

// Calls visit(Members&) for each member of the object, in member order; the next member is asked
// for while the current one is visited.
template <class Visit> void ForEachMember(const TRObject& object, Visit&& visit)
{
    VectorIterator next(&object, false);
    for (Members* member = next(); member != nullptr;) {
        Members* const coming = next();
        if (coming != nullptr) {
            Prefetch(*coming);
        }
        visit(*member);
        member = coming;
    }
}

// Calls visit(ChildObject) for each child-object member of the object, in member order. The walk
// looks the next two children up ahead of the one it visits and asks for the memory of the next
// one's object and of what that object holds, so that it arrives while the current one is
// visited. Looking ahead never fails: a child that cannot be looked up fails in its own turn.
template <class Visit> void ForEachChild(const TRObject& object, Visit&& visit)
{
    // A child-object member, and its child where it can be looked up.
    struct Ahead {
        Members* member = nullptr;
        std::optional<ChildObject> child;
    };
    VectorIterator next(&object, false);
    const auto lookUp = [&next] {
        Ahead ahead{next.nextOM(), std::nullopt};
        if (ahead.member != nullptr) {
            ahead.child = TryChildOf(*ahead.member);
            if (ahead.child && ahead.child->object != nullptr) {
                Prefetch(*ahead.child->object);
            }
        }
        return ahead;
    };
    Ahead coming = lookUp();
    Ahead after = coming.member != nullptr ? lookUp() : Ahead{};
    while (coming.member != nullptr) {
        const ChildObject current = coming.child ? *coming.child : ChildOf(*coming.member);
        coming = after;
        after = coming.member != nullptr ? lookUp() : Ahead{};
        if (coming.child && coming.child->object != nullptr) {
            PrefetchHeld(*coming.child->object);
        }
        visit(current);
    }
}

// The objects on the way from the top of a walk down to the current one. A walk that meets an
// object already on its way would never end: entering it is a std::runtime_error naming it.
class ObjectPath {
public:
    // Keeps an object on the path for its lifetime.
    class Step {
    public:
        Step(ObjectPath& path, const TRObject& object);
        ~Step();
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

    private:
        ObjectPath& path_;
        const TRObject* object_;
    };

    void Clear()
    {
        near_.clear();
        deep_.clear();
    }

private:
    // Trees are shallow: the first levels are searched in a short list, only deeper ones by hash.
    static constexpr std::size_t kNearLevels = 32;

    std::vector<const TRObject*> near_;
    std::unordered_set<const TRObject*> deep_;
};

} // namespace Tarvel

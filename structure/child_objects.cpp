#include "structure/child_objects.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "host/services.h"

namespace Tarvel {

TRObject* RootObjectOf(const UnknownPTR<TRId>& root)
{
    TRObject* object = root->GetTRObject();
    if (object == nullptr) {
        throw std::runtime_error("The root id " + std::to_string(root->GetTRId()) +
                                 " names no object of the drawing: there is nothing to export.");
    }
    return object;
}

std::optional<ChildObject> TryChildOf(Members& childObjectMember)
{
    const ObjectMem* held = childObjectMember.GetAsObjectMem(false);
    if (held == nullptr) {
        // A member that calls itself a child-object member but holds none names no object.
        return ChildObject{0, nullptr};
    }
    // The stored id itself, read without a copy of its handle.
    const UnknownPTR<TRId>& id = held->id;
    if (id.Get() == nullptr) {
        return std::nullopt;
    }
    return ChildObject{id->GetTRId(), Grundklasse::GetZeichnung()->GetDatabase()->GetObject(id)};
}

ChildObject ChildOf(Members& childObjectMember)
{
    if (const std::optional<ChildObject> child = TryChildOf(childObjectMember)) {
        return *child;
    }
    // Only an id handle that holds no id leaves no child: its dereference throws the handle's own
    // error.
    const ObjectMem& held = *childObjectMember.GetAsObjectMem(false);
    return {held.id->GetTRId(), nullptr};
}

void PrefetchHeld(const TRObject& object)
{
    __builtin_prefetch(object.className.Raw());
    __builtin_prefetch(object.name.Raw());
    __builtin_prefetch(object.parentId.GetUnknown());
    __builtin_prefetch(object.coordSystem.GetUnknown());
    __builtin_prefetch(object.GetMembers().data());
}

ObjectPath::Step::Step(ObjectPath& path, const TRObject& object) : path_(path), object_(&object)
{
    const bool onPath = std::find(path_.near_.begin(), path_.near_.end(), object_) != path_.near_.end() ||
                        path_.deep_.count(object_) != 0;
    if (onPath) {
        throw std::runtime_error("The object structure is not a tree: object " + std::to_string(object.GetTRDbId()) +
                                 " is its own ancestor through its child-object members.");
    }
    if (path_.near_.size() < kNearLevels) {
        path_.near_.push_back(object_);
    } else {
        path_.deep_.insert(object_);
    }
}

ObjectPath::Step::~Step()
{
    // Steps end in the reverse order of their start: the last one entered is the one leaving.
    if (path_.deep_.erase(object_) == 0) {
        path_.near_.pop_back();
    }
}

} // namespace Tarvel

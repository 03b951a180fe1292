#pragma once
// Typed handle over AllUnknown. This template is the plug-in's own code: its checks and their
// texts are what script authors see when an id, point or matrix is missing.
#include <typeinfo>

#include "host/unknown.h"

namespace Tarvel {

// The object as a T, or null when it is none (or null itself): what dynamic_cast gives. An
// object of exactly that class, the common case, is recognised by its type alone, which costs a
// comparison where a cast would search the class's bases.
template <class T> T* UnknownCast(Unknown* object)
{
    if (object == nullptr) {
        return nullptr;
    }
    if (typeid(*object) == typeid(T)) {
        return static_cast<T*>(object);
    }
    return dynamic_cast<T*>(object);
}

template <class T>
class UnknownPTR : public AllUnknown {
public:
    UnknownPTR() = default;

    // A new kernel object of the given registry number, which must be a T.
    explicit UnknownPTR(long registryNumber) : AllUnknown(UnknownRegistry::Generate(registryNumber, true), nullptr)
    {
        if (UnknownCast<T>(object_) == nullptr) {
            Reset();
            throw _Tr("Type missmatch in UnknownPTR");
        }
    }

    // Shares the object of another handle; copies are not tested.
    explicit UnknownPTR(const AllUnknown& other) : AllUnknown(other) {}
    UnknownPTR(const UnknownPTR&) = default;
    UnknownPTR(UnknownPTR&&) noexcept = default;
    UnknownPTR& operator=(const UnknownPTR&) = default;
    UnknownPTR& operator=(UnknownPTR&&) noexcept = default;
    ~UnknownPTR() override = default;

    T* operator->() const
    {
        T* held = UnknownCast<T>(object_);
        if (held == nullptr) {
            throw _Tr("Uninitialized UnknownPTR");
        }
        return held;
    }
    T& operator*() const { return *operator->(); }

    // The held object as T, or null; for callers that test instead of throwing.
    T* Get() const { return UnknownCast<T>(object_); }
};

}  // namespace Tarvel

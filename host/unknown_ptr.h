#pragma once
// Typed handle over AllUnknown. This template is the plug-in's own code: its checks and their
// texts are what script authors see when an id, point or matrix is missing.
#include "host/unknown.h"

namespace Tarvel {

template <class T>
class UnknownPTR : public AllUnknown {
public:
    UnknownPTR() = default;

    // A new kernel object of the given registry number, which must be a T.
    explicit UnknownPTR(long registryNumber) : AllUnknown(UnknownRegistry::Generate(registryNumber, true), nullptr)
    {
        if (dynamic_cast<T*>(object_) == nullptr) {
            Reset();
            throw _Tr("Type missmatch in UnknownPTR");
        }
    }

    // Shares the object of another handle; copies are not tested.
    explicit UnknownPTR(const AllUnknown& other) : AllUnknown(other) {}
    UnknownPTR(const UnknownPTR&) = default;
    UnknownPTR& operator=(const UnknownPTR&) = default;
    ~UnknownPTR() override = default;

    T* operator->() const
    {
        T* held = dynamic_cast<T*>(object_);
        if (held == nullptr) {
            throw _Tr("Uninitialized UnknownPTR");
        }
        return held;
    }
    T& operator*() const { return *operator->(); }

    // The held object as T, or null; for callers that test instead of throwing.
    T* Get() const { return dynamic_cast<T*>(object_); }
};

}  // namespace Tarvel

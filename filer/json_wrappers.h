#pragma once
// The builder classes through which the out-filer adds keys and values to its document.
#include <string>
#include <utility>

#include "pellow.h"

namespace Tarvel::JSON {

// One "add" for objects and arrays alike. A wrapper is never deleted through this interface:
// its owner (JSONHelper) knows the concrete kind.
class Wrapper {
public:
    // Adds an unnamed value; true when the wrapped value took it (and owns it from then on).
    virtual bool AddValue(pellow::JValue* value) = 0;
    // Adds a key and its value; true when the wrapped value took them.
    virtual bool AddMember(const std::pair<std::wstring, pellow::JValue*>& member) = 0;

protected:
    Wrapper() = default;
    Wrapper(const Wrapper&) = default;
    Wrapper& operator=(const Wrapper&) = default;
    ~Wrapper() = default;
};

// A new empty JSON object and the adds that suit it. The wrapper does not own the object: the
// object belongs to whichever value it is added to (then `held` is set, see AddWrapped), or, until
// then, to the document, which JSONHelper::ReleaseUnheldValues releases.
class ObjectWrapper final : public virtual Wrapper {
public:
    ObjectWrapper();
    // An object takes only named values: adds nothing and returns false.
    bool AddValue(pellow::JValue* value) override;
    // Appends the pair (a copy of its key) at the end of the object.
    bool AddMember(const std::pair<std::wstring, pellow::JValue*>& member) override;

    pellow::JObject* value;
    // Whether a container took `value`.
    bool held = false;
};

// A new empty JSON array and the adds that suit it; ownership of the array as for ObjectWrapper.
class ArrayWrapper final : public virtual Wrapper {
public:
    ArrayWrapper();
    // Appends the value at the end of the array.
    bool AddValue(pellow::JValue* value) override;
    // Appends a new object holding just this pair: ("point", v) appends {"point": v}. The object
    // wrapper made for it is gone after the append; the object stays in the array.
    bool AddMember(const std::pair<std::wstring, pellow::JValue*>& member) override;

    pellow::JArray* value;
    // Whether a container took `value`.
    bool held = false;
};

// The pair (key, value) for an add, valid until the next call: one pair kept for the calls, so that
// a pair costs no copy of its key (the wrapper copies the key into the object). A pair made per
// add costs the object-file export 6 % more instructions (its benchmark at 10^3 objects).
inline const std::pair<std::wstring, pellow::JValue*>& KeyedPair(const std::wstring& key, pellow::JValue* value)
{
    thread_local std::pair<std::wstring, pellow::JValue*> pair;
    pair.first.assign(key);
    pair.second = value;
    return pair;
}

// Adds the value of `child` under `key` to `parent`, and records in `child` when the parent took
// it: from then on the value is released with the parent's tree.
template <class Child> void AddWrapped(Wrapper& parent, const std::wstring& key, Child& child)
{
    child.held = parent.AddMember(KeyedPair(key, child.value)) || child.held;
}

// Adds the value of `child` unnamed to `parent`, recorded as AddWrapped records it.
template <class Child> void AppendWrapped(Wrapper& parent, Child& child)
{
    child.held = parent.AddValue(child.value) || child.held;
}

} // namespace Tarvel::JSON

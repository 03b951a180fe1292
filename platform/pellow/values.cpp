/*
 * Gives the values their storage, their ownership and their dispatch to visitors. What lives on
 * the heap comes from ValuePool; what a parse made lies in the arena that the document's root
 * owns. In a container, the children before `parsed_` belong to the arena and later ones were
 * added and are deleted one by one. Nothing deletes a container inside the arena, so its first
 * addition registers it there, and the root's destructor releases the registered containers before
 * it frees the arena.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>

#include "arena.h"
#include "byte_text.h"
#include "pellow.h"
#include "tree_access.h"

namespace pellow {

namespace {

// Room of ValuePool for the characters of a text of `size` and a terminating null.
wchar_t* TextRoom(std::size_t size)
{
    auto* characters = static_cast<wchar_t*>(ValuePool::Allocate((size + 1) * sizeof(wchar_t)));
    characters[size] = L'\0';
    return characters;
}

} // namespace

// The `kOwned` bit, stored within `size_`, sets a text with characters of its own apart from a
// borrowed one.
JText::JText(std::wstring_view text) : data_(TextRoom(text.size())), size_(text.size() | kOwned)
{
    std::copy(text.begin(), text.end(), const_cast<wchar_t*>(data_));
}

JText TreeAccess::Widened(const std::string& bytes)
{
    JText text;
    wchar_t* characters = TextRoom(bytes.size());
    std::transform(bytes.begin(), bytes.end(), characters, &WidenByte);
    text.data_ = characters;
    text.size_ = bytes.size() | JText::kOwned;
    return text;
}

// A null arena stands for the heap. StorageFree must be given the same arena, since it decides by
// that alone whether ValuePool gets the memory back.
void* StorageAllocate(Arena* arena, std::size_t bytes)
{
    return arena != nullptr ? arena->Allocate(bytes) : ValuePool::Allocate(bytes);
}

void StorageFree(Arena* arena, void* memory, std::size_t)
{
    // The document's memory goes back with the document.
    if (arena == nullptr) {
        ValuePool::Release(memory);
    }
}

JValue::~JValue() = default;

void* JValue::operator new(std::size_t size)
{
    return ValuePool::Allocate(size);
}

// Fit for values made by plain `new` only: a value in the arena has no ValuePool header in front
// of it for Release to read.
void JValue::operator delete(void* memory)
{
    ValuePool::Release(memory);
}

// A value that is no container takes nothing: on false the argument still belongs to the caller.
bool JValue::add(JValue*)
{
    return false;
}

bool JValue::add(std::wstring, JValue*)
{
    return false;
}

std::wstring JValue::toString()
{
    std::wostringstream text;
    JPrintVisitor printer(text, false);
    accept(printer);
    return text.str();
}

JObject* JValue::get_jobject()
{
    return nullptr;
}

JArray* JValue::get_jarray()
{
    return nullptr;
}

void TreeAccess::SetParsed(JValue& container, std::size_t count)
{
    if (JObject* object = container.get_jobject()) {
        object->parsed_ = count;
    } else if (JArray* array = container.get_jarray()) {
        array->parsed_ = count;
    }
}

// Whichever container holds this pointer frees the arena in its destructor, so one container per
// document, the root, may have it.
void TreeAccess::SetArena(JValue& root, Arena* arena)
{
    if (JObject* object = root.get_jobject()) {
        object->arena_ = arena;
    } else if (JArray* array = root.get_jarray()) {
        array->arena_ = arena;
    }
}

void TreeAccess::Detach(JValue& value, std::vector<JValue*>& waiting)
{
    // The first `parsed_` children lie in the document's memory, which ends them itself.
    const auto settle = [&waiting](JValue* child) {
        if (child == nullptr) {
            return;
        }
        if (child->get_jobject() != nullptr || child->get_jarray() != nullptr) {
            waiting.push_back(child);
        } else {
            delete child;
        }
    };
    if (JObject* object = value.get_jobject()) {
        // With `parsed_` 3 and five children, those at 3 and 4 are settled. `parsed_` is not reset
        // afterwards, so an emptied container should be destroyed next, as the callers do.
        for (std::size_t index = object->parsed_; index < object->pairs_.size(); ++index) {
            settle(object->pairs_[index].second);
        }
        object->pairs_.clear();
    } else if (JArray* array = value.get_jarray()) {
        for (std::size_t index = array->parsed_; index < array->values_.size(); ++index) {
            settle(array->values_[index]);
        }
        array->values_.clear();
    }
}

void TreeAccess::Release(std::vector<JValue*>& waiting)
{
    while (!waiting.empty()) {
        JValue* next = waiting.back();
        waiting.pop_back();
        // Emptied first, so that the destructor run by `delete` finds no children and does not
        // descend. If `next` is itself the root of another parsed document, that destructor frees
        // its arena too.
        Detach(*next, waiting);
        delete next;
    }
}

void TreeAccess::ReleaseChildren(JValue& container)
{
    std::vector<JValue*> waiting;
    Detach(container, waiting);
    Release(waiting);
}

void TreeAccess::ReleaseDocument(Arena& arena)
{
    for (JValue* container : arena.Containers()) {
        // The destructor is called by hand because the container's memory belongs to the arena and
        // must not go to `delete`.
        ReleaseChildren(*container);
        // Empty now, it releases nothing more itself.
        container->~JValue();
    }
}

template <class Elements> void TreeAccess::NoteAddition(JValue& container, const Elements& elements)
{
    Arena* arena = elements.get_allocator().GetArena();
    // Sizes equal means that nothing was added yet: a container parsed with 2 children registers
    // at size 2 and not again at size 3. The check must therefore run before the insertion. A root
    // has no arena in its list's allocator and releases its additions itself.
    if (arena != nullptr && elements.size() == ParsedOf(container)) {
        arena->Register(&container);
    }
}

// The template's body is in this file, so other users of the header link against these two
// instances.
template void TreeAccess::NoteAddition(JValue&, const PairList&);
template void TreeAccess::NoteAddition(JValue&, const ValueList&);

std::size_t TreeAccess::ParsedOf(const JValue& container)
{
    if (const auto* object = dynamic_cast<const JObject*>(&container)) {
        return object->parsed_;
    }
    // Anything but an object is taken for an array, so no other value may be passed.
    return static_cast<const JArray&>(container).parsed_;
}

JObject::~JObject()
{
    // This cannot move to ~JValue, where get_jobject would already answer null. The arena goes
    // last, since the registered containers and the parsed keys lie in it.
    TreeAccess::ReleaseChildren(*this);
    if (arena_ != nullptr) {
        TreeAccess::ReleaseDocument(*arena_);
        delete arena_;
    }
}

void JObject::accept(JVisitor& visitor)
{
    // Repeated in each class because the type of `*this` here picks the `visit` overload.
    visitor.visit(*this);
}

bool JObject::add(std::wstring key, JValue* value)
{
    TreeAccess::NoteAddition(*this, pairs_);
    // The object takes over `value` and later deletes it, so it must come from `new` and have no
    // other owner. An equal key adds a second pair and replaces nothing.
    pairs_.emplace_back(JText(key), value);
    return true;
}

JObject* JObject::get_jobject()
{
    return this;
}

std::size_t JObject::size() const
{
    return pairs_.size();
}

const JPair& JObject::get(std::size_t index) const
{
    if (index >= pairs_.size()) {
        throw "pellow: there is no pair " + std::to_string(index) + " in an object of " +
            std::to_string(pairs_.size()) + " pairs";
    }
    return pairs_[index];
}

JArray::~JArray()
{
    TreeAccess::ReleaseChildren(*this);
    if (arena_ != nullptr) {
        TreeAccess::ReleaseDocument(*arena_);
        delete arena_;
    }
}

void JArray::accept(JVisitor& visitor)
{
    visitor.visit(*this);
}

bool JArray::add(JValue* value)
{
    TreeAccess::NoteAddition(*this, values_);
    values_.push_back(value);
    return true;
}

JArray* JArray::get_jarray()
{
    return this;
}

std::size_t JArray::size() const
{
    return values_.size();
}

// A JSON null is stored as a null pointer, so callers must check the result even for a valid
// index.
JValue* JArray::get(std::size_t index) const
{
    if (index >= values_.size()) {
        throw "pellow: there is no value " + std::to_string(index) + " in an array of " +
            std::to_string(values_.size()) + " values";
    }
    return values_[index];
}

JString::JString(const std::string& text) : text_(TreeAccess::Widened(text)) {}

void JString::accept(JVisitor& visitor)
{
    visitor.visit(*this);
}

std::string JString::get_string() const
{
    return NarrowBytes(text_);
}

JDouble::JDouble(double value) : value_(value) {}

void JDouble::accept(JVisitor& visitor)
{
    visitor.visit(*this);
}

double JDouble::get_double() const
{
    return value_;
}

int JDouble::get_int() const
{
    // Tested first because NaN fails both range comparisons below and would reach the cast.
    if (!std::isfinite(value_)) {
        const char* name = std::isnan(value_) ? "NaN" : value_ < 0 ? "-infinity" : "infinity";
        throw std::string("pellow: the number ") + name + " has no 32-bit integer value";
    }
    const double whole = std::trunc(value_);
    // The fraction is dropped before the check, so 4294967295.9 passes and yields -1, as
    // 2147483648 yields -2147483648; 4294967296 throws.
    if (whole < -2147483648.0 || whole > 4294967295.0) {
        throw "pellow: the number " + NarrowBytes(JDouble(value_).toString()) + " has no 32-bit integer value";
    }
    // From 2^31 on, the unsigned 32-bit value's bit pattern, which C++20 defines as the int
    // of the same bits.
    return whole < 2147483648.0 ? static_cast<int>(whole) : static_cast<int>(static_cast<std::uint32_t>(whole));
}

void JTrue::accept(JVisitor& visitor)
{
    visitor.visit(*this);
}

void JFalse::accept(JVisitor& visitor)
{
    visitor.visit(*this);
}

JVisitor::~JVisitor() = default;

} // namespace pellow

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>

#include "byte_text.h"
#include "pellow.h"
#include "tree_access.h"

namespace pellow {

JValue::~JValue() = default;

void* JValue::operator new(std::size_t size)
{
    return ValuePool::Allocate(size);
}

void JValue::operator delete(void* memory)
{
    ValuePool::Release(memory);
}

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

void TreeAccess::SetArena(JValue& root, Arena* arena)
{
    if (JObject* object = root.get_jobject()) {
        object->arena_ = arena;
    } else if (JArray* array = root.get_jarray()) {
        array->arena_ = arena;
    }
}

void TreeAccess::Detach(JValue& value, std::vector<Waiting>& waiting)
{
    const auto settle = [&waiting](JValue* child, bool inPlace) {
        if (child == nullptr) {
            return;
        }
        if (child->get_jobject() != nullptr || child->get_jarray() != nullptr) {
            waiting.push_back({child, inPlace});
        } else if (inPlace) {
            child->~JValue();
        } else {
            delete child;
        }
    };
    if (JObject* object = value.get_jobject()) {
        for (std::size_t index = 0; index < object->pairs_.size(); ++index) {
            settle(object->pairs_[index].second, index < object->parsed_);
        }
        object->pairs_.clear();
    } else if (JArray* array = value.get_jarray()) {
        for (std::size_t index = 0; index < array->values_.size(); ++index) {
            settle(array->values_[index], index < array->parsed_);
        }
        array->values_.clear();
    }
}

void TreeAccess::Release(std::vector<Waiting>& waiting)
{
    while (!waiting.empty()) {
        const Waiting next = waiting.back();
        waiting.pop_back();
        Detach(*next.value, waiting);
        if (next.inPlace) {
            next.value->~JValue();
        } else {
            delete next.value;
        }
    }
}

void TreeAccess::ReleaseChildren(JValue& container)
{
    std::vector<Waiting> waiting;
    Detach(container, waiting);
    Release(waiting);
}

void TreeAccess::ReleaseInPlace(JValue& value)
{
    std::vector<Waiting> waiting{{&value, true}};
    Release(waiting);
}

JObject::~JObject()
{
    TreeAccess::ReleaseChildren(*this);
    delete arena_;
}

void JObject::accept(JVisitor& visitor)
{
    visitor.visit(*this);
}

bool JObject::add(std::wstring key, JValue* value)
{
    pairs_.emplace_back(std::move(key), value);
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
    delete arena_;
}

void JArray::accept(JVisitor& visitor)
{
    visitor.visit(*this);
}

bool JArray::add(JValue* value)
{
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

JValue* JArray::get(std::size_t index) const
{
    if (index >= values_.size()) {
        throw "pellow: there is no value " + std::to_string(index) + " in an array of " +
            std::to_string(values_.size()) + " values";
    }
    return values_[index];
}

JString::JString(const std::string& text) : text_(text.size(), L'\0')
{
    std::transform(text.begin(), text.end(), text_.begin(), WidenByte);
}

JString::JString(Wide, const wchar_t* text, std::size_t length) : text_(text, length) {}

void JString::accept(JVisitor& visitor)
{
    visitor.visit(*this);
}

std::string JString::get_string() const
{
    return NarrowBytes(std::wstring_view(text_.data(), text_.size()));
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
    if (!std::isfinite(value_)) {
        const char* name = std::isnan(value_) ? "NaN" : value_ < 0 ? "-infinity" : "infinity";
        throw std::string("pellow: the number ") + name + " has no 32-bit integer value";
    }
    const double whole = std::trunc(value_);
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

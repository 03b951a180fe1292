#pragma once
// Members under the structure writers' own keys. Those keys are program constants that outlive
// every document, so they are referenced rather than copied, which a large export would pay for
// at every member of every object; the values are added as the JSON helpers add them.
#include <string>

#include "json/json_number.h"
#include "json/rapidjson.h"

namespace Tarvel {

template <std::size_t N>
void AddUnderConstantKey(Value& object, const char (&key)[N], Value& value, Allocator& allocator)
{
    object.AddMember(rapidjson::StringRef(key), value, allocator);
}

// The text up to its first NUL, copied.
template <std::size_t N>
void AddTextUnderConstantKey(Value& object, const char (&key)[N], const std::string& text, Allocator& allocator)
{
    Value copy(text.c_str(), allocator);
    AddUnderConstantKey(object, key, copy, allocator);
}

template <std::size_t N>
void AddIntUnderConstantKey(Value& object, const char (&key)[N], int number, Allocator& allocator)
{
    Value value(number);
    AddUnderConstantKey(object, key, value, allocator);
}

// Unrounded; null when not finite.
template <std::size_t N>
void AddRawDoubleUnderConstantKey(Value& object, const char (&key)[N], double number, Allocator& allocator)
{
    Value value = JsonNumber(number);
    AddUnderConstantKey(object, key, value, allocator);
}

// A text of this module's own, referenced like the key.
template <std::size_t N, std::size_t M>
void AddConstantUnderConstantKey(Value& object, const char (&key)[N], const char (&text)[M], Allocator& allocator)
{
    Value value(rapidjson::StringRef(text));
    AddUnderConstantKey(object, key, value, allocator);
}

} // namespace Tarvel

#pragma once
// The member helpers of the structure writers and the writer extension, which write doubles
// unrounded. Not exported: they are the module's own. A key given as a std::string is copied up
// to its first NUL, as the JSON helpers copy keys; a key that is one of this module's constant
// texts (a character array) outlives every document and is referenced instead, which a large
// export would otherwise pay for at every member of every object.
#include <cstddef>
#include <string>

#include "json/json_number.h"
#include "json/rapidjson.h"

namespace Tarvel {

void AddIntMember(Value& object, const std::string& key, int value, Allocator& allocator);
// The double unchanged (null when it is not finite).
void AddRawDoubleMember(Value& object, const std::string& key, double value, Allocator& allocator);
// Moves the value in; `value` is null afterwards.
void AddKeyedMember(Value& object, const std::string& key, Value& value, Allocator& allocator);

template <std::size_t N> void AddKeyedMember(Value& object, const char (&key)[N], Value& value, Allocator& allocator)
{
    object.AddMember(rapidjson::StringRef(key), value, allocator);
}

template <std::size_t N> void AddIntMember(Value& object, const char (&key)[N], int value, Allocator& allocator)
{
    Value number(value);
    AddKeyedMember(object, key, number, allocator);
}

template <std::size_t N>
void AddRawDoubleMember(Value& object, const char (&key)[N], double value, Allocator& allocator)
{
    Value number = JsonNumber(value);
    AddKeyedMember(object, key, number, allocator);
}

// The text up to its first NUL, copied.
template <std::size_t N>
void AddTextMember(Value& object, const char (&key)[N], const std::string& text, Allocator& allocator)
{
    Value copy(text.c_str(), allocator);
    AddKeyedMember(object, key, copy, allocator);
}

} // namespace Tarvel

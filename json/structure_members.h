#pragma once
// The member helpers of the writer extension and the filter file. Not exported: they are the
// module's own. A key given as a std::string is copied up to its first NUL, as the JSON helpers
// copy keys; a key that is one of this module's constant texts (a character array) outlives
// every document and is referenced instead, which a large export would otherwise pay for at
// every entry.
#include <cstddef>
#include <string>

#include "json/rapidjson.h"

namespace Tarvel {

void AddIntMember(Value& object, const std::string& key, int value, Allocator& allocator);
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

} // namespace Tarvel

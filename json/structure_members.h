#pragma once
// Member helpers of the structure writers and the writer extension, which write doubles
// unrounded. Not exported: they are the module's own.
#include <string>

#include "json/rapidjson.h"

namespace Tarvel {

void AddIntMember(Value& object, const std::string& key, int value, Allocator& allocator);
// The double unchanged (null when it is not finite).
void AddRawDoubleMember(Value& object, const std::string& key, double value, Allocator& allocator);
// Moves the value in; `value` is null afterwards.
void AddKeyedMember(Value& object, const std::string& key, Value& value, Allocator& allocator);

} // namespace Tarvel

/*
 * Hands std::string keys on to JsonUtilities, which copies them; the header's templates for
 * character arrays only reference theirs.
 */
#include "json/structure_members.h"

#include "json/json_utilities.h"

namespace Tarvel {

void AddIntMember(Value& object, const std::string& key, int value, Allocator& allocator)
{
    JsonUtilities::AddMember(object, key, value, allocator);
}

void AddKeyedMember(Value& object, const std::string& key, Value& value, Allocator& allocator)
{
    JsonUtilities::AddMember(object, key, value, allocator);
}

} // namespace Tarvel

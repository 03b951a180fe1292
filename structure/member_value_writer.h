#pragma once
// The member value objects of the tree and hashmap exports: what a member holds, of which kind,
// and, when the member record asks for them, its visibility and expression text.
#include "host/members.h"
#include "structure/filter_config.h"
#include "json/rapidjson.h"

namespace Tarvel {

// Adds the member's value object to `membersObject`, under the record's `name` when
// `useFilterName` is set, else under the member's own name. Numbers are written unrounded; a
// number that is not finite is written as null.
void WriteMember(Members* member, Allocator& allocator, Value& membersObject, const FilterConfigMember& memberRecord,
                 bool useFilterName);

// Adds "members" to `valueObject`: one element object per element of the array member, nested
// arrays recursively. An array that holds itself is a std::runtime_error.
void WriteArrayMember(Members* arrayMember, Value& valueObject, bool writeVisible, bool writeExpression,
                      Allocator& allocator);

} // namespace Tarvel

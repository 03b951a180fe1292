#pragma once
// The member value objects of the tree and hashmap exports: what a member holds, of which kind,
// and, when the member record asks for them, its visibility and expression text.
#include "host/members.h"
#include "structure/filter_config.h"

namespace Tarvel {

class JsonEmitter;

// Writes the member's key and value object into the object that `emitter` is writing, under the
// record's `name` when `useFilterName` is set, else under the member's own name. Numbers are
// written unrounded; a number that is not finite is written as null.
void WriteMember(Members* member, JsonEmitter& emitter, const FilterConfigMember& memberRecord, bool useFilterName);

// Writes "members" into the value object being written: one element object per element of the
// array member, nested arrays recursively. An array that holds itself is a std::runtime_error.
void WriteArrayMember(Members* arrayMember, JsonEmitter& emitter, bool writeVisible, bool writeExpression);

} // namespace Tarvel

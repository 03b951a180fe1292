#pragma once
// The member value objects of the tree and hashmap exports: what a member holds, of which kind,
// and, when the member record asks for them, its visibility and expression text.
#include "host/members.h"
#include "structure/child_objects.h"
#include "structure/filter_config.h"
#include "structure/json_emitter.h"
#include "structure/structure_keys.h"

namespace Tarvel {

// Writes the member's key and value object into the object that `emitter` is writing, under the
// record's `name` when `useFilterName` is set, else under the member's own name. Numbers are
// written unrounded; a number that is not finite is written as null.
void WriteMember(Members* member, JsonEmitter& emitter, const FilterConfigMember& memberRecord, bool useFilterName);

// Writes the object's "members" into the entry that `emitter` is writing: in member order, each
// member that `recordOf(member)` gives a record for (a FilterConfigMember*, null for none), as
// WriteMember writes it; nothing at all when no member has a record. Child-object members are
// not written: the result says whether the object has one.
template <class RecordOf>
bool WriteMembersBlock(const TRObject& object, JsonEmitter& emitter, RecordOf&& recordOf, bool useFilterName)
{
    bool memberWritten = false;
    bool childMet = false;
    ForEachMember(object, [&](Members& member) {
        if (member.IsA(kObjectMemTyp)) {
            childMet = true;
            return;
        }
        const FilterConfigMember* memberRecord = recordOf(member);
        if (memberRecord == nullptr) {
            return;
        }
        if (!memberWritten) {
            emitter.Key(kMembersKey);
            emitter.StartObject();
            memberWritten = true;
        }
        WriteMember(&member, emitter, *memberRecord, useFilterName);
    });
    if (memberWritten) {
        emitter.EndObject();
    }
    return childMet;
}

// Writes "members" into the value object being written: one element object per element of the
// array member, nested arrays recursively. An array that holds itself is a std::runtime_error.
void WriteArrayMember(Members* arrayMember, JsonEmitter& emitter, bool writeVisible, bool writeExpression);

} // namespace Tarvel

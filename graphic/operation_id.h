#pragma once
// The operation id of a mesh: the operation that made the face its id names, where a face that a
// constant-radius fillet or a chamfer split off reports the operation of the face it was split
// from. One body for both JSON converters.
#include "host/database.h"
#include "json/rapidjson.h"

namespace Tarvel {

// The object of the current drawing's database with the id's number (the database id plays no
// part), or null when the number is not there.
TRDbObject* FindDbObjectById(const UnknownPTR<TRId>& id);

// Adds "operationId" for the mesh of that id: the operation id of its face reference after the
// split rule, or 0 when the id names no face reference.
void WriteOperationIdOf(long id, Value& properties, Allocator& allocator);

// The split rule on an operation id, in place: up the chain of split parents while the operation
// found is a constant-radius fillet or a chamfer. An exception on the way is reported as a
// warning through the kernel's user interface and ends the walk with the id reached.
void OverwriteSplitOperationId(long& operationId, long splitParentId);

}  // namespace Tarvel

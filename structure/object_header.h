#pragma once
// The header properties of a node of the tree or an entry of the hashmap: name, class, id,
// flags, coordinate system and geometry ids, each under the output key of the class record.
#include <string>

#include "host/objects.h"
#include "structure/filter_config.h"

namespace Tarvel {

class JsonEmitter;

// Writes `key` with the object's own coordinate system into the object being written:
// [[origin], [x axis], [y axis], [z axis]], twelve unrounded numbers (null for one that is not
// finite).
void WriteCoordinateSystem(JsonEmitter& emitter, const std::string& key, TRObject* object);

// The same with the coordinate system converted into global coordinates by the kernel; the
// object's own coordinate system stays as it is.
void WriteGlobalCoordinateSystem(JsonEmitter& emitter, const std::string& key, TRObject* object);

// Writes `key` with the id numbers of the object's CAD objects in index order; nothing when it
// has none.
void WriteGeometryIdList(JsonEmitter& emitter, const std::string& key, TRObject* object);

// One of the two coordinate-system writers above.
using CoordinateSystemWriter = void (*)(JsonEmitter&, const std::string&, TRObject*);

// Writes the header properties whose output keys the class record sets, in the order name,
// class, id, flags, coordinate system (through `writeCoordinateSystem`), geometry ids.
void WriteHeaderProperties(TRObject* object, JsonEmitter& emitter, const FilterConfigClass& classRecord,
                           CoordinateSystemWriter writeCoordinateSystem);

} // namespace Tarvel

/*
 * Writes an object's header properties into the JSON object that the caller has already started on
 * the emitter and ends itself. The frame chosen at construction decides which of two paths the
 * coordinate system takes. Both fill the shared `values_` and put it out through WriteValues; the
 * global path also goes through the shared matrix `global_`. Each object overwrites this state.
 */
#include "structure/object_header.h"

#include "structure/json_emitter.h"

namespace Tarvel {

namespace {

constexpr int kGlobalCoordinates = 1;

void WriteTriple(JsonEmitter& emitter, const TRCoordinates& value)
{
    emitter.StartArray();
    emitter.Double(value.GetX());
    emitter.Double(value.GetY());
    emitter.Double(value.GetZ());
    emitter.EndArray();
}

} // namespace

// Made on the first call and kept, so an export that writes no coordinate system does not ask the
// registry for them.
ObjectHeaderWriter::OriginAndAxes& ObjectHeaderWriter::Values()
{
    if (!values_) {
        values_.emplace();
    }
    return *values_;
}

// Dereferences `values_` unchecked: Values() and ReadFrom must have run before. An unrotated
// system at (1, 2, 3) gives [[1.0,2.0,3.0],[1.0,0.0,0.0],[0.0,1.0,0.0],[0.0,0.0,1.0]].
void ObjectHeaderWriter::WriteValues(JsonEmitter& emitter, const std::string& key)
{
    emitter.Key(key);
    emitter.StartArray();
    WriteTriple(emitter, *values_->origin);
    WriteTriple(emitter, *values_->xAxis);
    WriteTriple(emitter, *values_->yAxis);
    WriteTriple(emitter, *values_->zAxis);
    emitter.EndArray();
}

void ObjectHeaderWriter::WriteCoordinateSystem(JsonEmitter& emitter, const std::string& key, TRObject* object)
{
    Values().ReadFrom(*object->GetCoordSystem());
    WriteValues(emitter, key);
}

void ObjectHeaderWriter::WriteGlobalCoordinateSystem(JsonEmitter& emitter, const std::string& key, TRObject* object)
{
    // The copy of the object's coordinate system that the kernel converts is this writer's own
    // matrix, set to the object's values.
    OriginAndAxes& values = Values();
    values.ReadFrom(*object->GetCoordSystem());
    if (global_.IsNull()) {
        global_ = UnknownPTR<TRMatrix3d>(kTRMatrix3dTyp);
    }
    // Needed for every object, as the matrix still holds the converted values of the one before.
    global_->SetOriginAndAxes(*values.origin, *values.xAxis, *values.yAxis, *values.zAxis);
    object->TransformToGlobal(object->parentId, global_, kGlobalCoordinates);
    // Read back after the conversion; otherwise the object's own coordinates would be written.
    values.ReadFrom(*global_);
    WriteValues(emitter, key);
}

void WriteGeometryIdList(JsonEmitter& emitter, const std::string& key, TRObject* object)
{
    const int count = object->GetNofCADObjects();
    // Tested before the key, so no empty array appears; ids 7 and 9 give [7,9].
    if (count == 0) {
        return;
    }
    emitter.Key(key);
    emitter.StartArray();
    for (int index = 0; index < count; ++index) {
        emitter.Int(object->GetCADObjectId(index)->GetTRId());
    }
    emitter.EndArray();
}

void ObjectHeaderWriter::Write(TRObject* object, JsonEmitter& emitter, const FilterConfigClass& classRecord)
{
    // An empty output key switches its property off, here and in the tests below.
    if (!classRecord.nameKey.empty()) {
        emitter.Key(classRecord.nameKey);
        emitter.String(object->GetName());
    }
    if (!classRecord.classKey.empty()) {
        emitter.Key(classRecord.classKey);
        emitter.String(object->GetClassName());
    }
    if (!classRecord.idKey.empty()) {
        emitter.Key(classRecord.idKey);
        emitter.Int(object->GetTRDbId());
    }
    if (!classRecord.flagsKey.empty()) {
        emitter.Key(classRecord.flagsKey);
        emitter.Int(object->GetFlags());
    }
    if (!classRecord.coordinateSystemKey.empty()) {
        if (frame_ == Frame::Global) {
            WriteGlobalCoordinateSystem(emitter, classRecord.coordinateSystemKey, object);
        } else {
            WriteCoordinateSystem(emitter, classRecord.coordinateSystemKey, object);
        }
    }
    if (!classRecord.geometryIdListKey.empty()) {
        WriteGeometryIdList(emitter, classRecord.geometryIdListKey, object);
    }
}

} // namespace Tarvel

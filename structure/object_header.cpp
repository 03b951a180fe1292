/*
 * Writes the properties that open an object's entry: name, class, id, flags, coordinate system and
 * geometry ids, in that fixed order. The class record decides which of them appear and under which
 * key. The caller passes the function that writes the coordinate system, so the same sequence
 * serves local and global coordinates. Values go straight to the emitter, which must already be
 * inside an open object.
 */
#include "structure/object_header.h"

#include "structure/json_emitter.h"

namespace Tarvel {

namespace {

constexpr int kGlobalCoordinates = 1;

// The origin and axes of a coordinate system, read into new kernel values of the expected
// types (the registry's check: "Type missmatch in UnknownPTR").
struct OriginAndAxes {
    UnknownPTR<TRPoint3d> origin{kTRPoint3dTyp};
    UnknownPTR<TRVector3d> xAxis{kTRVector3dTyp};
    UnknownPTR<TRVector3d> yAxis{kTRVector3dTyp};
    UnknownPTR<TRVector3d> zAxis{kTRVector3dTyp};

    void ReadFrom(const TRMatrix3d& matrix) { matrix.GetOriginAndAxes(origin, xAxis, yAxis, zAxis); }
};

void WriteTriple(JsonEmitter& emitter, const TRCoordinates& value)
{
    emitter.StartArray();
    emitter.Double(value.GetX());
    emitter.Double(value.GetY());
    emitter.Double(value.GetZ());
    emitter.EndArray();
}

// Four triples in a fixed order: origin, then x, y and z axis. An unrotated system at (5, 0, 0)
// gives [[5.0,0.0,0.0],[1.0,0.0,0.0],[0.0,1.0,0.0],[0.0,0.0,1.0]].
void WriteOriginAndAxes(JsonEmitter& emitter, const std::string& key, const OriginAndAxes& frame)
{
    emitter.Key(key);
    emitter.StartArray();
    WriteTriple(emitter, *frame.origin);
    WriteTriple(emitter, *frame.xAxis);
    WriteTriple(emitter, *frame.yAxis);
    WriteTriple(emitter, *frame.zAxis);
    emitter.EndArray();
}

} // namespace

void WriteCoordinateSystem(JsonEmitter& emitter, const std::string& key, TRObject* object)
{
    OriginAndAxes frame;
    frame.ReadFrom(*object->GetCoordSystem());
    WriteOriginAndAxes(emitter, key, frame);
}

void WriteGlobalCoordinateSystem(JsonEmitter& emitter, const std::string& key, TRObject* object)
{
    OriginAndAxes frame;
    // The transform puts its result into the matrix it is given, so it gets a copy and not the
    // matrix that GetCoordSystem returned. The frame must be read after the transform; before it,
    // the copy still holds the untransformed values.
    const UnknownPTR<TRMatrix3d> global = object->GetCoordSystem()->GetCopy();
    object->TransformToGlobal(object->GetParentId(), global, kGlobalCoordinates);
    frame.ReadFrom(*global);
    WriteOriginAndAxes(emitter, key, frame);
}

void WriteGeometryIdList(JsonEmitter& emitter, const std::string& key, TRObject* object)
{
    const int count = object->GetNofCADObjects();
    // Without geometry the key is left out altogether; no empty array is written.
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

void WriteHeaderProperties(TRObject* object, JsonEmitter& emitter, const FilterConfigClass& classRecord,
                           CoordinateSystemWriter writeCoordinateSystem)
{
    // An empty key in the record switches its property off, and the object is then not asked for
    // that value. Keys are not compared with each other, so two properties given the same key
    // would both be written.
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
        emitter.Int(object->GetId()->GetTRId());
    }
    if (!classRecord.flagsKey.empty()) {
        emitter.Key(classRecord.flagsKey);
        emitter.Int(object->GetFlags());
    }
    if (!classRecord.coordinateSystemKey.empty()) {
        writeCoordinateSystem(emitter, classRecord.coordinateSystemKey, object);
    }
    if (!classRecord.geometryIdListKey.empty()) {
        WriteGeometryIdList(emitter, classRecord.geometryIdListKey, object);
    }
}

} // namespace Tarvel

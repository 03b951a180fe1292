#include "structure/object_header.h"

#include "json/json_number.h"
#include "json/json_utilities.h"
#include "json/structure_members.h"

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

template <class Coordinates> Value Triple(const Coordinates& value, Allocator& allocator)
{
    Value triple(rapidjson::kArrayType);
    triple.Reserve(3, allocator);
    triple.PushBack(JsonNumber(value.GetX()), allocator);
    triple.PushBack(JsonNumber(value.GetY()), allocator);
    triple.PushBack(JsonNumber(value.GetZ()), allocator);
    return triple;
}

void AddOriginAndAxes(Value& node, const std::string& key, const OriginAndAxes& frame, Allocator& allocator)
{
    Value value(rapidjson::kArrayType);
    value.Reserve(4, allocator);
    value.PushBack(Triple(*frame.origin, allocator), allocator);
    value.PushBack(Triple(*frame.xAxis, allocator), allocator);
    value.PushBack(Triple(*frame.yAxis, allocator), allocator);
    value.PushBack(Triple(*frame.zAxis, allocator), allocator);
    AddKeyedMember(node, key, value, allocator);
}

} // namespace

void WriteCoordinateSystem(Value& node, std::string key, TRObject* object, Allocator& allocator)
{
    OriginAndAxes frame;
    frame.ReadFrom(*object->GetCoordSystem());
    AddOriginAndAxes(node, key, frame, allocator);
}

void WriteGlobalCoordinateSystem(Value& entry, std::string key, TRObject* object, Allocator& allocator)
{
    OriginAndAxes frame;
    const UnknownPTR<TRMatrix3d> global = object->GetCoordSystem()->GetCopy();
    object->TransformToGlobal(object->GetParentId(), global, kGlobalCoordinates);
    frame.ReadFrom(*global);
    AddOriginAndAxes(entry, key, frame, allocator);
}

void WriteGeometryIdList(Value& node, std::string key, TRObject* object, Allocator& allocator)
{
    const int count = object->GetNofCADObjects();
    if (count == 0) {
        return;
    }
    Value ids(rapidjson::kArrayType);
    ids.Reserve(static_cast<rapidjson::SizeType>(count), allocator);
    for (int index = 0; index < count; ++index) {
        ids.PushBack(object->GetCADObjectId(index)->GetTRId(), allocator);
    }
    AddKeyedMember(node, key, ids, allocator);
}

void WriteHeaderProperties(TRObject* object, Allocator& allocator, Value& node, const FilterConfigClass& classRecord,
                           CoordinateSystemWriter writeCoordinateSystem)
{
    if (!classRecord.nameKey.empty()) {
        JsonUtilities::AddMember(node, classRecord.nameKey, object->GetName(), allocator);
    }
    if (!classRecord.classKey.empty()) {
        JsonUtilities::AddMember(node, classRecord.classKey, object->GetClassName(), allocator);
    }
    if (!classRecord.idKey.empty()) {
        AddIntMember(node, classRecord.idKey, object->GetId()->GetTRId(), allocator);
    }
    if (!classRecord.flagsKey.empty()) {
        AddIntMember(node, classRecord.flagsKey, object->GetFlags(), allocator);
    }
    if (!classRecord.coordinateSystemKey.empty()) {
        writeCoordinateSystem(node, classRecord.coordinateSystemKey, object, allocator);
    }
    if (!classRecord.geometryIdListKey.empty()) {
        WriteGeometryIdList(node, classRecord.geometryIdListKey, object, allocator);
    }
}

} // namespace Tarvel

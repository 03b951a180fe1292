// The container's common properties and the properties that end every primitive entry.
#include "graphic/graphic_converter.h"
#include "graphic/graphic_keys.h"
#include "graphic/json_geometry.h"
#include "host/members.h"

namespace Tarvel {

using namespace GraphicJson;

namespace {

// The seeds of the bounding box: a graphic whose box the kernel leaves unset shows them.
constexpr double kBoxSeed = 9e20;

}  // namespace

void GraphicConverter::ConvertCommonData(const TRGraphicInfo& graphicInfo, Value& container, Allocator& allocator,
                                         GrObjectModificationType modificationType) const
{
    Value properties(rapidjson::kObjectType);
    ConvertMaterialInfo(graphicInfo.GetMaterialInfo(), properties, allocator);
    if (modificationType != GrObjectMaterialModified) {
        const UnknownPTR<TRPoint3d> lower(kTRPoint3dTyp);
        const UnknownPTR<TRPoint3d> upper(kTRPoint3dTyp);
        lower->Set(kBoxSeed, kBoxSeed, kBoxSeed);
        upper->Set(-kBoxSeed, -kBoxSeed, -kBoxSeed);
        AddBoxAndTolerances(graphicInfo, *lower, *upper, properties, allocator);
    }
    JsonUtilities::AddMember(container, kPropertiesKey, properties, allocator);
}

void GraphicConverter::AddBoxAndTolerances(const TRGraphicInfo& graphicInfo, TRPoint3d& lower, TRPoint3d& upper,
                                           Value& properties, Allocator& allocator)
{
    graphicInfo.GetBoundingBox(lower, upper);
    AddPoint(properties, kMinKey, lower, allocator);
    AddPoint(properties, kMaxKey, upper, allocator);
    JsonUtilities::AddMember(properties, kChordHeightTolKey, graphicInfo.GetChordHeightTolByMode(), allocator);
    JsonUtilities::AddMember(properties, kAngleTolKey, graphicInfo.GetAngleTolByMode(), allocator);
}

void GraphicConverter::ConvertCommonProps(const TRGraphicPrimitive& primitive, Value& entry, Allocator& allocator) const
{
    int32_t id = 0, operationId = 0, importId = 0;
    std::string importName;
    primitive.GetSelInfoValues(id, operationId, importId, importName);
    Value properties(rapidjson::kObjectType);
    ConvertMaterialInfo(primitive.GetMaterialInfo(), properties, allocator);
    AddLabelAndImport(primitive.GetLabel(), importId, importName, properties, allocator);
    if (!properties.ObjectEmpty()) {
        JsonUtilities::AddMember(entry, kPropertiesKey, properties, allocator);
    }
}

void GraphicConverter::AddLabelAndImport(const std::string& label, int32_t importId, const std::string& importName,
                                         Value& properties, Allocator& allocator) const
{
    if (!label.empty()) {
        JsonUtilities::AddMember(properties, kLabelKey, label, allocator);
    }
    if (importId != 0) {
        JsonUtilities::AddMember(properties, kImportIdKey, std::to_string(importId), allocator);
    }
    if (!importName.empty()) {
        JsonUtilities::AddMember(properties, kImportNameKey, importName, allocator);
    }
}

}  // namespace Tarvel

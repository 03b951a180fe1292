#include "graphic/material_block.h"

#include <cmath>

#include "graphic/graphic_converter.h"
#include "graphic/graphic_keys.h"
#include "json/json_utilities.h"

namespace Tarvel {

using namespace GraphicJson;

int ColorByte(double component) { return static_cast<int>(std::lround(component * 255.0)); }

namespace {

// The name of the material's line type, for a line-type material; "" for any other.
std::string LinetypeNameOf(const TRMaterialInfo& material)
{
    if (material.GetType() != kTRLinetypeMatInfoTyp) {
        return "";
    }
    const auto* linetype = dynamic_cast<const TRLinetypeMatInfo*>(&material);
    return linetype != nullptr ? linetype->GetLinetypeName() : "";
}

}  // namespace

void WriteMaterialBlock(const TRMaterialInfo* material, Value& properties, Allocator& allocator)
{
    if (material == nullptr) {
        return;
    }
    double red = 0.0, green = 0.0, blue = 0.0;
    TRMaterialInfo::GetRGB(material->GetColor(), red, green, blue);
    Value block(rapidjson::kObjectType);
    JsonUtilities::AddMember(block, kColorKey, {ColorByte(red), ColorByte(green), ColorByte(blue)}, allocator);
    JsonUtilities::AddMember(block, kOpacityKey, 1.0 - material->GetTransparency(), allocator);
    const std::string linetype = LinetypeNameOf(*material);
    if (!linetype.empty()) {
        JsonUtilities::AddMember(block, kTypeKey, kLineValue, allocator);
        JsonUtilities::AddMember(block, kLinetypeKey, linetype, allocator);
    }
    JsonUtilities::AddMember(properties, kMaterialKey, block, allocator);
    JsonUtilities::AddMember(properties, kLayerKey, material->GetLayer(), allocator);
    if (material->GetContext() != ContextNone) {
        JsonUtilities::AddMember(properties, kContextKey, ContextName(material->GetContext()), allocator);
    }
}

std::string ContextName(int context)
{
    switch (context) {
    case Dimensioning:
        return "Dimensioning";
    case Measuring:
        return "Measuring";
    case SolidGeometry:
        return "SolidGeometry";
    case Assembling:
        return "Assembling";
    default:
        return "Undefined";
    }
}

void GraphicConverter::ConvertMaterialInfo(const TRMaterialInfo* material, Value& properties,
                                           Allocator& allocator) const
{
    WriteMaterialBlock(material, properties, allocator);
}

}  // namespace Tarvel

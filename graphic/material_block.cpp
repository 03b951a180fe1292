// The material block of the graphic JSON: "material", "layer" and "context".
#include "graphic/material_block.h"

#include <cmath>

#include "graphic/container_writer.h"

namespace Tarvel {

using namespace GraphicJson;

// For example, 0.5 gives 127.5 and so 128. Nothing is clamped: 1.2 gives 306, so callers that need
// a byte must pass components from 0 to 1.
int ColorByte(double component)
{
    return static_cast<int>(std::lround(component * 255.0));
}

namespace {

// The name of the material's line type, for a line-type material; "" for any other.
std::string LinetypeNameOf(const TRMaterialInfo& material)
{
    if (material.GetType() != kTRLinetypeMatInfoTyp) {
        return "";
    }
    // The pointer form of the cast yields null on a mismatch instead of throwing, and the material
    // then counts as having no line type.
    const auto* linetype = dynamic_cast<const TRLinetypeMatInfo*>(&material);
    return linetype != nullptr ? linetype->GetLinetypeName() : "";
}

} // namespace

// Without a material nothing is written, neither "layer" nor "context".
void ContainerWriter::ConvertMaterialInfo(const TRMaterialInfo* material)
{
    if (material == nullptr) {
        return;
    }
    double red = 0.0, green = 0.0, blue = 0.0;
    TRMaterialInfo::GetRGB(material->GetColor(), red, green, blue);
    writer_.Key(kMaterialKey);
    writer_.StartObject();
    writer_.Key(kColorKey);
    writer_.Ints({ColorByte(red), ColorByte(green), ColorByte(blue)});
    writer_.Key(kOpacityKey);
    // The kernel holds transparency, the JSON its complement: 0.25 becomes 0.75.
    writer_.Number(1.0 - material->GetTransparency());
    const std::string linetype = LinetypeNameOf(*material);
    if (!linetype.empty()) {
        writer_.Key(kTypeKey);
        writer_.Text(kLineValue);
        writer_.Key(kLinetypeKey);
        writer_.Text(linetype);
    }
    // Closed before the layer, so "layer" and "context" stand beside "material", not inside it.
    writer_.EndObject();
    writer_.Key(kLayerKey);
    writer_.Text(material->GetLayer());
    if (material->GetContext() != ContextNone) {
        writer_.Key(kContextKey);
        writer_.Text(ContextName(material->GetContext()));
    }
}

std::string ContainerWriter::ContextName(int context)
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
    // ContextNone is filtered out by the caller above, so this name marks a context that is set
    // but not listed here.
    default:
        return "Undefined";
    }
}

} // namespace Tarvel

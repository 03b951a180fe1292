// The container's common properties and the properties that end every primitive entry.
#include "graphic/container_writer.h"
#include "host/members.h"

namespace Tarvel {

using namespace GraphicJson;

namespace {

// The seeds of the plain form's bounding box: a graphic whose box the kernel leaves unset shows
// them. The hybrid form hands the kernel new points as they are.
constexpr double kBoxSeed = 9e20;

} // namespace

// The object is written even when it stays empty, for instance for a null material in a plain
// material-only conversion, whereas primitive entries leave theirs out.
void ContainerWriter::ConvertCommonData(const TRGraphicInfo& graphicInfo, GrObjectModificationType modificationType)
{
    writer_.Key(kPropertiesKey);
    writer_.StartObject();
    ConvertMaterialInfo(graphicInfo.GetMaterialInfo());
    // Only the plain form's material-only conversion skips the box and the tolerances.
    if (format_ == GraphicFormat::Hybrid || modificationType != GrObjectMaterialModified) {
        const UnknownPTR<TRPoint3d> lower(kTRPoint3dTyp);
        const UnknownPTR<TRPoint3d> upper(kTRPoint3dTyp);
        // The seeds are inverted, minimum above maximum, and must be in place before the box is
        // asked for, since afterwards they would overwrite the result.
        if (format_ == GraphicFormat::Plain) {
            lower->Set(kBoxSeed, kBoxSeed, kBoxSeed);
            upper->Set(-kBoxSeed, -kBoxSeed, -kBoxSeed);
        }
        graphicInfo.GetBoundingBox(*lower, *upper);
        writer_.Key(kMinKey);
        writer_.Point(*lower);
        writer_.Key(kMaxKey);
        writer_.Point(*upper);
        writer_.Key(kChordHeightTolKey);
        writer_.Number(graphicInfo.GetChordHeightTolByMode());
        writer_.Key(kAngleTolKey);
        writer_.Number(graphicInfo.GetAngleTolByMode());
    }
    writer_.EndObject();
}

void ContainerWriter::ConvertCommonProps(const TRGraphicPrimitive& primitive)
{
    // One call fills all four values, but only importId and importName are used below; zero and an
    // empty name mean there is no import data.
    int32_t id = 0, operationId = 0, importId = 0;
    std::string importName;
    primitive.GetSelInfoValues(id, operationId, importId, importName);
    const TRMaterialInfo* material = primitive.GetMaterialInfo();
    // The hybrid form never asks for the label; the empty text makes the later label tests fail.
    const std::string label = format_ == GraphicFormat::Plain ? primitive.GetLabel() : std::string();
    // Tested before the key is written, so that an entry without data gets no empty object.
    if (!HasCommonProps(material, label, importId, importName)) {
        return;
    }
    writer_.Key(kPropertiesKey);
    writer_.StartObject();
    ConvertMaterialInfo(material);
    ConvertLabelAndImport(label, importId, importName);
    writer_.EndObject();
}

bool ContainerWriter::HasCommonProps(const TRMaterialInfo* material, const std::string& label, int32_t importId,
                                     const std::string& importName) const
{
    // Keep these conditions in step with what ConvertLabelAndImport writes. With a null material,
    // label "A", import id 0 and no import name, the plain form gives true and the hybrid form
    // false.
    return material != nullptr || (format_ == GraphicFormat::Plain && !label.empty()) || importId != 0 ||
           !importName.empty();
}

void ContainerWriter::ConvertLabelAndImport(const std::string& label, int32_t importId, const std::string& importName)
{
    if (format_ == GraphicFormat::Plain && !label.empty()) {
        writer_.Key(kLabelKey);
        writer_.Text(label);
    }
    // Only zero is left out; a negative id is still written. Id 42 becomes "42" in the plain form
    // and 42 in the hybrid one.
    if (importId != 0) {
        writer_.Key(kImportIdKey);
        if (format_ == GraphicFormat::Plain) {
            writer_.Text(std::to_string(importId));
        } else {
            writer_.Int(importId);
        }
    }
    if (!importName.empty()) {
        writer_.Key(kImportNameKey);
        writer_.Text(importName);
    }
}

} // namespace Tarvel

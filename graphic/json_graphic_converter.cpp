/*
 * Passes the stored owner, the sort visitor and the document to ConvertGraphic; the text gathers
 * over calls until emitted or cleared. Owner setters must run before the Convert they are meant
 * for.
 */
#include "graphic/json_graphic_converter.h"

#include "graphic/container_writer.h"

namespace Tarvel {

JsonGraphicConverter::JsonGraphicConverter(GraphicFormat format, int version) : format_(format), version_(version) {}

JsonGraphicConverter::~JsonGraphicConverter() = default;

void JsonGraphicConverter::SetOwnerId(long id)
{
    // Where long has 64 bits, an id beyond the int32_t range changes its value.
    ownerId = static_cast<int32_t>(id);
}

void JsonGraphicConverter::SetTROwnerId(long id)
{
    trOwnerId = static_cast<int32_t>(id);
}

void JsonGraphicConverter::SetOwnerType(int type)
{
    ownerType = type;
}

void JsonGraphicConverter::Convert(TRGraphicInfo& graphicInfo, bool includeInvisible,
                                   GrObjectModificationType modificationType)
{
    ConvertGraphic(document, sortVisitor, {ownerId, trOwnerId, ownerType}, graphicInfo, includeInvisible,
                   modificationType, format_);
}

bool JsonGraphicConverter::HasConvertedObjects() const
{
    return !document.Empty();
}

void JsonGraphicConverter::GetConvertedObjects(std::vector<std::tuple<char*, unsigned long long>>&) {}

void JsonGraphicConverter::GetConvertedObjects(std::ostringstream& out)
{
    // The version enters only here, while format_ already shapes each container during Convert.
    document.Emit(out, version_);
}

void JsonGraphicConverter::Clear()
{
    // The owner ids and type stay set for the next Convert.
    document.Clear();
}

bool JsonGraphicConverter::IsUseDraco()
{
    return false;
}

} // namespace Tarvel

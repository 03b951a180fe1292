/*
 * Gathers owner data and hands it, with each graphic, to the shared conversion, which adds to one
 * text document until that is emitted or cleared. The owner setters must run before the conversion
 * they are meant for, because their values are read at that moment.
 */
#include "graphic/graphic_converter.h"

#include "graphic/container_writer.h"

namespace Tarvel {

const int GraphicConverter::VERSION_V = 11;

GraphicConverter::GraphicConverter() = default;

GraphicConverter::~GraphicConverter() = default;

void GraphicConverter::SetOwnerId(long id)
{
    ownerId = static_cast<int32_t>(id);
}

void GraphicConverter::SetTROwnerId(long id)
{
    trOwnerId = static_cast<int32_t>(id);
}

void GraphicConverter::SetOwnerType(int type)
{
    ownerType = type;
}

void GraphicConverter::Convert(TRGraphicInfo& graphicInfo, bool includeInvisible,
                               GrObjectModificationType modificationType)
{
    ConvertGraphic(document, sortVisitor, {ownerId, trOwnerId, ownerType}, graphicInfo, includeInvisible,
                   modificationType, GraphicFormat::Plain);
}

bool GraphicConverter::HasConvertedObjects() const
{
    return !document.Empty();
}

void GraphicConverter::GetConvertedObjects(std::vector<std::tuple<char*, unsigned long long>>&) {}

void GraphicConverter::GetConvertedObjects(std::ostringstream& out)
{
    document.Emit(out, VERSION_V);
}

void GraphicConverter::Clear()
{
    // Only the document is emptied; the owner ids and type stay set and apply to the next
    // conversion.
    document.Clear();
}

bool GraphicConverter::IsUseDraco()
{
    return false;
}

} // namespace Tarvel

/*
 * Collects converted graphics in one text document: Convert appends to it, and the document stays
 * until it is emitted or cleared.
 */
#include "graphic/hybrid_converter.h"

#include "graphic/container_writer.h"

namespace Tarvel {

const int HybridConverter::VERSION_V = 101;

HybridConverter::HybridConverter() = default;

HybridConverter::~HybridConverter() = default;

void HybridConverter::SetOwnerId(long id)
{
    ownerId = static_cast<int32_t>(id);
}

void HybridConverter::SetTROwnerId(long id)
{
    trOwnerId = static_cast<int32_t>(id);
}

void HybridConverter::SetOwnerType(int type)
{
    ownerType = type;
}

void HybridConverter::Convert(TRGraphicInfo& graphicInfo, bool includeInvisible,
                              GrObjectModificationType modificationType)
{
    // The owner values are read at this call, so the setters must run before it; a later change
    // affects only later conversions. The format argument selects the hybrid form in the shared
    // conversion code.
    ConvertGraphic(document, sortVisitor, {ownerId, trOwnerId, ownerType}, graphicInfo, includeInvisible,
                   modificationType, GraphicFormat::Hybrid);
}

bool HybridConverter::HasConvertedObjects() const
{
    return !document.Empty();
}

void HybridConverter::GetConvertedObjects(std::vector<std::tuple<char*, unsigned long long>>&) {}

void HybridConverter::GetConvertedObjects(std::ostringstream& out)
{
    document.Emit(out, VERSION_V);
}

void HybridConverter::Clear()
{
    document.Clear();
}

bool HybridConverter::IsUseDraco()
{
    return false;
}

} // namespace Tarvel

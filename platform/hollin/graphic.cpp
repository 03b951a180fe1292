/*
 * Keeps the primitives of a graphic with their selection, material and tolerance data, and works
 * out the box around them. For the box, GetBoundingBox passes one growing TRGrBoundingBox through
 * the primitives in turn, and each adds its own extent to it.
 */
#include "host/graphic.h"

#include <algorithm>

#include "host/visitor.h"
#include "index_check.h"

namespace Tarvel {

SelInfo::SelInfo(int32_t selectionId, int32_t operation, int32_t import, const std::string& name)
    : id(selectionId), operationId(operation), importId(import), importName(name.c_str())
{
}

void TRGrBoundingBox::Add(const TRGrPosition& position)
{
    // The first position becomes both corners, since comparing with initial values could draw in a
    // point that is not part of the graphic. (1, 5, 0) and then (3, 2, 0) give lower (1, 2, 0) and
    // upper (3, 5, 0).
    if (empty) {
        lower = upper = position;
        empty = false;
        return;
    }
    lower = {std::min(lower.x, position.x), std::min(lower.y, position.y), std::min(lower.z, position.z)};
    upper = {std::max(upper.x, position.x), std::max(upper.y, position.y), std::max(upper.z, position.z)};
}

void TRGraphicPrimitive::SetSelInfo(SelInfo* info) { selInfo_ = UnknownPTR<SelInfo>(AllUnknown(info)); }

void TRGraphicPrimitive::GetSelInfoValues(int32_t& id, int32_t& operationId, int32_t& importId,
                                          std::string& importName) const
{
    // Without selection data the outputs are still written, as 0 and an empty name, so no old
    // value stays in them.
    const SelInfo* info = selInfo_.Get();
    id = info != nullptr ? info->GetId() : 0;
    operationId = info != nullptr ? info->GetOperationId() : 0;
    importId = info != nullptr ? info->GetImportId() : 0;
    importName = info != nullptr ? info->GetImportName() : std::string();
}

void TRGraphicPrimitive::SetMaterialInfo(TRMaterialInfo* material)
{
    material_ = UnknownPTR<TRMaterialInfo>(AllUnknown(material));
}

void TRGraphicInfo::SetChordHeightAndAngleTol(double chordHeight, double angle)
{
    // Stored as given; a negative value turns into the default only in the ByMode getters, and 0
    // is kept as a real tolerance.
    chordHeightTol = chordHeight;
    angleTol = angle;
}

double TRGraphicInfo::GetChordHeightTolByMode() const
{
    return chordHeightTol < 0.0 ? kDefaultChordHeightTol : chordHeightTol;
}

double TRGraphicInfo::GetAngleTolByMode() const { return angleTol < 0.0 ? kDefaultAngleTol : angleTol; }

void TRGraphicInfo::SetMaterialInfo(TRMaterialInfo* value)
{
    material = UnknownPTR<TRMaterialInfo>(AllUnknown(value));
}

void TRGraphicInfo::GetBoundingBox(TRPoint3d& lower, TRPoint3d& upper) const
{
    TRGrBoundingBox box;
    for (const auto& primitive : primitives) {
        primitive->AddToBoundingBox(box);
    }
    // When no primitive added a position, both corners keep what the caller put in them.
    if (!box.empty) {
        lower.Set(box.lower.x, box.lower.y, box.lower.z);
        upper.Set(box.upper.x, box.upper.y, box.upper.z);
    }
}

TRGraphicPrimitive& TRGraphicInfo::GetPrimitive(int index) const
{
    CheckIndex(index, primitives.size(), "graphic", "primitives");
    return *primitives[static_cast<std::size_t>(index)];
}

void TRGraphicInfo::AddPrimitive(TRGraphicPrimitive* primitive)
{
    // Refused on entry because GetPrimitive and GetBoundingBox dereference the entries without a
    // null test.
    if (primitive == nullptr) {
        throw new TRException("A graphic cannot take a null primitive.");
    }
    primitives.emplace_back(AllUnknown(primitive));
}

void TRGraphicInfo::Accept(Visitor& visitor)
{
    visitor.VisitTRGraphicInfo(this);
}

}  // namespace Tarvel

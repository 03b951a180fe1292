#include "host/graphic.h"

#include "host/visitor.h"

namespace Tarvel {

void TRGraphicInfo::AddPrimitive(TRGraphicPrimitive* primitive) { primitives.emplace_back(AllUnknown(primitive)); }

void TRGraphicInfo::Accept(Visitor& visitor)
{
    visitor.VisitTRGraphicInfo(*this);
    for (const auto& primitive : primitives) {
        primitive->Accept(visitor);
    }
}

}  // namespace Tarvel

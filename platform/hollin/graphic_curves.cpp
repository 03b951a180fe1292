/*
 * Implements the curve primitives of a graphic: an arc given by three vertices, a circle, and an
 * arc placed by a frame. Each Accept calls the visitor's method for its own type, so a visitor can
 * tell the primitives apart without casts. The arc of vertices and the circle leave the bounding
 * box to their vertices.
 */
#include "host/graphic_curves.h"

#include "held_vertex.h"
#include "host/visitor.h"
#include "index_check.h"

namespace Tarvel {

void TRGrVertex::Accept(Visitor& visitor)
{
    visitor.VisitTRGrVertex(this);
}

TRGrCircularArc::TRGrCircularArc(TRGrVertex* first, TRGrVertex* second, TRGrVertex* third)
    : vertices_{HeldVertex(first, "three-point arc"), HeldVertex(second, "three-point arc"),
                HeldVertex(third, "three-point arc")}
{
}

void TRGrCircularArc::Accept(Visitor& visitor)
{
    visitor.VisitTRGrCircularArc(this);
}

void TRGrCircularArc::AddToBoundingBox(TRGrBoundingBox& box) const
{
    // The box takes in the three given vertices, not the curve between them.
    for (const auto& vertex : vertices_) {
        vertex->AddToBoundingBox(box);
    }
}

const TRGrVertex& TRGrCircularArc::GetVertex(int index) const
{
    // Valid indexes are 0 to 2; the array access below does no check of its own.
    CheckIndex(index, 3, "three-point arc", "vertices");
    return *vertices_[index];
}

TRGrCircle::TRGrCircle(TRGrVertex* center, const TRGrVector& normal, double radius)
    : center_(HeldVertex(center, "circle")), normal_(normal), radius_(radius)
{
}

void TRGrCircle::Accept(Visitor& visitor)
{
    visitor.VisitTRGrCircle(this);
}

// Adds the center alone; radius and normal take no part.
void TRGrCircle::AddToBoundingBox(TRGrBoundingBox& box) const { center_->AddToBoundingBox(box); }

TRGrSimpleArc::TRGrSimpleArc(const Frame& frame, double angle, double radius, bool isCircle, int32_t startPointId,
                             int32_t endPointId)
    : frame_(frame), angle_(angle), radius_(radius), isCircle_(isCircle), startPointId_(startPointId),
      endPointId_(endPointId)
{
}

void TRGrSimpleArc::Accept(Visitor& visitor)
{
    visitor.VisitTRGrSimpleArc(this);
}

// Hands out the frame's origin as the constructor received it, and the axis getters do likewise,
// without normalising.
void TRGrSimpleArc::GetOrigin(double& x, double& y, double& z) const
{
    x = frame_.origin.x;
    y = frame_.origin.y;
    z = frame_.origin.z;
}

void TRGrSimpleArc::GetZAxis(double& x, double& y, double& z) const
{
    x = frame_.zAxis.x;
    y = frame_.zAxis.y;
    z = frame_.zAxis.z;
}

void TRGrSimpleArc::GetXAxis(double& x, double& y, double& z) const
{
    x = frame_.xAxis.x;
    y = frame_.xAxis.y;
    z = frame_.xAxis.z;
}

}  // namespace Tarvel

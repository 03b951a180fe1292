/*
 * Builds the marker primitives of the graphics (named points and axes, cones, texts, coordinate
 * systems) and lets a visitor tell them apart. Each Accept calls the visitor's method for its own
 * class, so code that walks mixed primitives needs no casts. The constructors store their geometry
 * as given, without normalizing directions or checking diameters.
 */
#include "host/graphic_markers.h"

#include "held_vertex.h"
#include "host/visitor.h"

namespace Tarvel {

// Going through c_str() ends the stored designator at the first null character.
TRGrNamedPoint::TRGrNamedPoint(const TRGrPosition& position, const std::string& designator)
    : position_(position), designator_(designator.c_str())
{
}

void TRGrNamedPoint::Accept(Visitor& visitor)
{
    visitor.VisitTRGrNamedPoint(this);
}

TRGrNamedAxis::TRGrNamedAxis(const TRGrPosition& origin, const TRGrVector& direction, const std::string& designator)
    : origin_(origin), direction_(direction), designator_(designator.c_str())
{
}

void TRGrNamedAxis::Accept(Visitor& visitor)
{
    visitor.VisitTRGrNamedAxis(this);
}

TRGrCone::TRGrCone(const TRGrPosition& origin, const TRGrVector& axis, double bottomDiameter, double topDiameter)
    : origin_(origin), axis_(axis), bottomDiameter_(bottomDiameter), topDiameter_(topDiameter)
{
}

void TRGrCone::Accept(Visitor& visitor)
{
    visitor.VisitTRGrCone(this);
}

// HeldVertex throws on a null anchor, so a constructed text has a vertex and AddToBoundingBox can
// use it unchecked.
TRGrText::TRGrText(const std::string& text, double fontSize, TRGrVertex* anchor)
    : text_(text.c_str()), fontSize_(fontSize), anchor_(HeldVertex(anchor, "text"))
{
}

void TRGrText::Accept(Visitor& visitor)
{
    visitor.VisitTRGrText(this);
}

// Only the anchor counts towards the box; the extent of the written text is not included.
void TRGrText::AddToBoundingBox(TRGrBoundingBox& box) const { anchor_->AddToBoundingBox(box); }

TRGrCoordSys::TRGrCoordSys(const std::string& name, const TRGrPosition& origin, const TRGrVector& xAxis,
                           const TRGrVector& yAxis, const TRGrVector& zAxis)
    : name_(name.c_str()), origin_(origin), axes_{xAxis, yAxis, zAxis}
{
}

void TRGrCoordSys::Accept(Visitor& visitor)
{
    visitor.VisitTRGrCoordSys(this);
}

}  // namespace Tarvel

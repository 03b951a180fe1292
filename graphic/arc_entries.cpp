// The "arcs" array: three-point arcs, circles and simple arcs as one uniform entry each, a centre,
// a frame, an opening angle and a radius.
#include <cmath>
#include <numbers>

#include "graphic/graphic_converter.h"
#include "graphic/json_geometry.h"
#include "graphic/primitive_entry_writer.h"
#include "host/members.h"
#include "host/services.h"

namespace Tarvel {

using namespace GraphicJson;

namespace {

UnknownPTR<TRPoint3d> KernelPoint(const TRGrPosition& position)
{
    UnknownPTR<TRPoint3d> point(kTRPoint3dTyp);
    point->Set(position.x, position.y, position.z);
    return point;
}

// Adds the three coordinates that a simple arc's accessor fills in.
template <class Accessor>
void AddFilled(Value& entry, const std::string& key, Accessor accessor, Allocator& allocator)
{
    double x = 0.0, y = 0.0, z = 0.0;
    accessor(x, y, z);
    JsonUtilities::AddMember(entry, key, {x, y, z}, allocator);
}

}  // namespace

void PrimitiveEntryWriter::WriteCircularArc(const TRGrCircularArc& arc, Value& entry) const
{
    const TRGrPosition first = arc.GetVertex(0).GetPosition();
    const TRGrPosition second = arc.GetVertex(1).GetPosition();
    const TRGrPosition third = arc.GetVertex(2).GetPosition();
    const UnknownPTR<TRPoint3d> start = KernelPoint(first);
    const UnknownPTR<TRPoint3d> end = KernelPoint(third);
    const UnknownPTR<TRPoint3d> between = KernelPoint(second);

    TRGrVector normal = first.Sub(third).CrossProduct(second.Sub(third));
    normal.Normalize();
    const UnknownPTR<TRVector3d> kernelNormal(kTRVector3dTyp);
    kernelNormal->Set(normal.x, normal.y, normal.z);

    // The kernel leaves these as they are for three points on one line; the entry then shows them.
    const UnknownPTR<TRPoint3d> center(kTRPoint3dTyp);
    double radius = 0.0, t = 0.0;
    Vesh_Service::CalcArcBy3Point(start, end, between, kernelNormal, radius, center, t);
    TRGrVector xAxis(start->Difference(*center));
    xAxis.Normalize();

    AddPoint(entry, kCenterKey, *center, allocator_);
    AddDirection(entry, kZAxisKey, normal, allocator_);
    AddDirection(entry, kXAxisKey, xAxis, allocator_);
    JsonUtilities::AddMember(entry, kAngleKey, 4.0 * std::atan(t), allocator_);
    JsonUtilities::AddMember(entry, kRadiusKey, radius, allocator_);
    JsonUtilities::AddBoolMember(entry, kIsCircleKey, false, allocator_);
    JsonUtilities::AddMember(entry, kPointIdsKey, {SelectionId(arc), SelectionId(arc)}, allocator_);
}

void PrimitiveEntryWriter::WriteCircle(const TRGrCircle& circle, Value& entry) const
{
    const TRGrVector normal = circle.GetNormal();
    // The x axis lies in the circle's plane: the normal × a reference direction that is not
    // parallel to it.
    const TRGrVector reference =
        TRMathematics::AreParallel(1, 0, 0, normal.x, normal.y, normal.z) ? TRGrVector(0, 1, 0) : TRGrVector(1, 0, 0);
    TRGrVector xAxis = normal.CrossProduct(reference);
    xAxis.Normalize();

    AddPosition(entry, kCenterKey, circle.GetCenter().GetPosition(), allocator_);
    AddDirection(entry, kZAxisKey, normal, allocator_);
    AddDirection(entry, kXAxisKey, xAxis, allocator_);
    JsonUtilities::AddMember(entry, kAngleKey, 2.0 * std::numbers::pi, allocator_);
    JsonUtilities::AddMember(entry, kRadiusKey, circle.GetRadius(), allocator_);
    JsonUtilities::AddBoolMember(entry, kIsCircleKey, true, allocator_);
    JsonUtilities::AddMember(entry, kPointIdsKey, {SelectionId(circle), SelectionId(circle)}, allocator_);
}

void PrimitiveEntryWriter::WriteSimpleArc(const TRGrSimpleArc& arc, Value& entry) const
{
    AddFilled(entry, kCenterKey, [&arc](double& x, double& y, double& z) { arc.GetOrigin(x, y, z); }, allocator_);
    AddFilled(entry, kZAxisKey, [&arc](double& x, double& y, double& z) { arc.GetZAxis(x, y, z); }, allocator_);
    AddFilled(entry, kXAxisKey, [&arc](double& x, double& y, double& z) { arc.GetXAxis(x, y, z); }, allocator_);
    JsonUtilities::AddMember(entry, kAngleKey, arc.GetAngle(), allocator_);
    JsonUtilities::AddMember(entry, kRadiusKey, arc.GetRadius(), allocator_);
    JsonUtilities::AddBoolMember(entry, kIsCircleKey, arc.IsCircle(), allocator_);
    JsonUtilities::AddMember(entry, kPointIdsKey, {arc.GetStartPointId(), arc.GetEndPointId()}, allocator_);
}

void PrimitiveEntryWriter::ConvertCirclesAndCircularArcs(Value& container) const
{
    Value arcs(rapidjson::kArrayType);
    AppendEntries(arcs, primitives_.getCircularArcs(),
                  [this](const TRGrCircularArc& arc, Value& entry) { WriteCircularArc(arc, entry); });
    AppendEntries(arcs, primitives_.getCircles(),
                  [this](const TRGrCircle& circle, Value& entry) { WriteCircle(circle, entry); });
    AppendEntries(arcs, primitives_.getSimpleArcs(),
                  [this](const TRGrSimpleArc& arc, Value& entry) { WriteSimpleArc(arc, entry); });
    AddArray(container, kArcsKey, arcs);
}

void GraphicConverter::ConvertCirclesAndCircularArcs(Value& container, Allocator& allocator)
{
    EntryWriter(allocator).ConvertCirclesAndCircularArcs(container);
}

}  // namespace Tarvel

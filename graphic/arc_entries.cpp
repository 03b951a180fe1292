// The "arcs" array: three-point arcs, circles and simple arcs as one uniform entry each, a centre,
// a frame, an opening angle and a radius.
#include <cmath>
#include <numbers>

#include "graphic/container_writer.h"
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

// Writes the three coordinates that a simple arc's accessor fills in.
template <class Accessor> void WriteFilled(GraphicJsonWriter& writer, const std::string& key, Accessor accessor)
{
    double x = 0.0, y = 0.0, z = 0.0;
    accessor(x, y, z);
    writer.Key(key);
    writer.Numbers({x, y, z});
}

// The keys from "angle" to "pointIds", which every kind of arc writes alike.
void WriteArcTail(GraphicJsonWriter& writer, double angle, double radius, bool isCircle, int32_t startId, int32_t endId)
{
    writer.Key(kAngleKey);
    writer.Number(angle);
    writer.Key(kRadiusKey);
    writer.Number(radius);
    writer.Key(kIsCircleKey);
    writer.Bool(isCircle);
    writer.Key(kPointIdsKey);
    writer.Ints({startId, endId});
}

} // namespace

void ContainerWriter::WriteCircularArc(const TRGrCircularArc& arc)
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

    writer_.Key(kCenterKey);
    writer_.Point(*center);
    writer_.Key(kZAxisKey);
    writer_.Direction(normal);
    writer_.Key(kXAxisKey);
    writer_.Direction(xAxis);
    WriteArcTail(writer_, 4.0 * std::atan(t), radius, false, SelectionId(arc), SelectionId(arc));
}

void ContainerWriter::WriteCircle(const TRGrCircle& circle)
{
    const TRGrVector normal = circle.GetNormal();
    // The x axis lies in the circle's plane: the normal × a reference direction that is not
    // parallel to it.
    const TRGrVector reference =
        TRMathematics::AreParallel(1, 0, 0, normal.x, normal.y, normal.z) ? TRGrVector(0, 1, 0) : TRGrVector(1, 0, 0);
    TRGrVector xAxis = normal.CrossProduct(reference);
    xAxis.Normalize();

    writer_.Key(kCenterKey);
    writer_.Position(circle.GetCenter().GetPosition());
    writer_.Key(kZAxisKey);
    writer_.Direction(normal);
    writer_.Key(kXAxisKey);
    writer_.Direction(xAxis);
    WriteArcTail(writer_, 2.0 * std::numbers::pi, circle.GetRadius(), true, SelectionId(circle), SelectionId(circle));
}

void ContainerWriter::WriteSimpleArc(const TRGrSimpleArc& arc)
{
    WriteFilled(writer_, kCenterKey, [&arc](double& x, double& y, double& z) { arc.GetOrigin(x, y, z); });
    WriteFilled(writer_, kZAxisKey, [&arc](double& x, double& y, double& z) { arc.GetZAxis(x, y, z); });
    WriteFilled(writer_, kXAxisKey, [&arc](double& x, double& y, double& z) { arc.GetXAxis(x, y, z); });
    WriteArcTail(writer_, arc.GetAngle(), arc.GetRadius(), arc.IsCircle(), arc.GetStartPointId(), arc.GetEndPointId());
}

void ContainerWriter::ConvertCirclesAndCircularArcs()
{
    const auto& arcs = primitives_.getCircularArcs();
    const auto& circles = primitives_.getCircles();
    const auto& simpleArcs = primitives_.getSimpleArcs();
    WriteArray(kArcsKey, arcs.empty() && circles.empty() && simpleArcs.empty(), [&] {
        WriteEntries(arcs, [this](const TRGrCircularArc& arc) { WriteCircularArc(arc); });
        WriteEntries(circles, [this](const TRGrCircle& circle) { WriteCircle(circle); });
        WriteEntries(simpleArcs, [this](const TRGrSimpleArc& arc) { WriteSimpleArc(arc); });
    });
}

} // namespace Tarvel

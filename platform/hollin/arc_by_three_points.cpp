// The kernel's circle through three points, for graphic converters that write three-point arcs as
// centre, frame and angle.
#include <cmath>
#include <numbers>

#include "host/graphic_geometry.h"
#include "host/services.h"

namespace Tarvel {

namespace {

TRGrPosition PositionOf(const UnknownPTR<TRPoint3d>& point) { return {point->GetX(), point->GetY(), point->GetZ()}; }

TRGrVector Scaled(const TRGrVector& v, double factor) { return {v.x * factor, v.y * factor, v.z * factor}; }

// The angle from `from` to `to` about the unit axis, in [0, 2π).
double AngleAbout(const TRGrVector& axis, const TRGrVector& from, const TRGrVector& to)
{
    const double angle = std::atan2(axis.DotProduct(from.CrossProduct(to)), from.DotProduct(to));
    return angle < 0.0 ? angle + 2.0 * std::numbers::pi : angle;
}

}  // namespace

bool Vesh_Service::CalcArcBy3Point(UnknownPTR<TRPoint3d> a, UnknownPTR<TRPoint3d> b, UnknownPTR<TRPoint3d> c,
                                   UnknownPTR<TRVector3d> normal, double& radius, UnknownPTR<TRPoint3d> centre,
                                   double& t)
{
    const TRGrPosition pa = PositionOf(a), pb = PositionOf(b), pc = PositionOf(c);
    const TRGrVector ab = pb.Sub(pa), ac = pc.Sub(pa);
    const TRGrVector plane = ab.CrossProduct(ac);
    const double plane2 = plane.DotProduct(plane);
    // Collinear up to rounding (two equal points included): the sine of the angle at a is
    // (nearly) zero.
    if (!(plane2 > 1e-24 * ab.DotProduct(ab) * ac.DotProduct(ac))) {
        return false;
    }

    // The circumcentre: a + (|ac|² (plane × ab) + |ab|² (ac × plane)) / (2 |plane|²).
    const TRGrVector u = Scaled(plane.CrossProduct(ab), ac.DotProduct(ac));
    const TRGrVector v = Scaled(ac.CrossProduct(plane), ab.DotProduct(ab));
    const double scale = 1.0 / (2.0 * plane2);
    const TRGrPosition middle{pa.x + (u.x + v.x) * scale, pa.y + (u.y + v.y) * scale, pa.z + (u.z + v.z) * scale};

    // Angles are counted about the given normal; a normal that does not leave the plane orients
    // nothing, and the plane's own orientation is taken.
    TRGrVector axis = plane;
    const TRGrVector given(normal->GetX(), normal->GetY(), normal->GetZ());
    if (given.DotProduct(plane) < 0.0) {
        axis = Scaled(plane, -1.0);
    }
    axis.Normalize();

    const TRGrVector toA = pa.Sub(middle);
    const double toB = AngleAbout(axis, toA, pb.Sub(middle));
    const double toC = AngleAbout(axis, toA, pc.Sub(middle));
    // Positive about the axis when c lies on the way from a to b, else the other way round.
    const double sweep = toC < toB ? toB : toB - 2.0 * std::numbers::pi;

    radius = toA.Length();
    centre->Set(middle.x, middle.y, middle.z);
    t = std::tan(sweep / 4.0);
    return true;
}

}  // namespace Tarvel

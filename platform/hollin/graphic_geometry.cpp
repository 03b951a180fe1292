/*
 * Supplies the vector arithmetic of the kernel's graphics. Length is the root of a vector's dot
 * product with itself, and both Normalize and the parallel test build on it.
 */
#include "host/graphic_geometry.h"

#include <cmath>

namespace Tarvel {

TRGrVector TRGrPosition::Sub(const TRGrPosition& other) const { return {x - other.x, y - other.y, z - other.z}; }

TRGrVector::TRGrVector(const UnknownPTR<TRPoint3d>& point) : x(point->GetX()), y(point->GetY()), z(point->GetZ()) {}

TRGrVector TRGrVector::CrossProduct(const TRGrVector& other) const
{
    return {y * other.z - z * other.y, z * other.x - x * other.z, x * other.y - y * other.x};
}

double TRGrVector::DotProduct(const TRGrVector& other) const { return x * other.x + y * other.y + z * other.z; }

double TRGrVector::Length() const { return std::sqrt(DotProduct(*this)); }

void TRGrVector::Normalize()
{
    const double length = Length();
    // A zero vector has no direction and stays as it is, which avoids dividing by zero.
    if (length > 0.0) {
        x /= length;
        y /= length;
        z /= length;
    }
}

bool TRMathematics::AreParallel(double x1, double y1, double z1, double x2, double y2, double z2)
{
    const TRGrVector a(x1, y1, z1);
    const TRGrVector b(x2, y2, z2);
    // The cross product's length is |a||b|sin(angle), so scaling the tolerance by both lengths
    // makes the test depend on the angle alone. Opposite directions count as parallel, and so does
    // a zero vector with anything, since 0 <= 0 holds.
    return a.CrossProduct(b).Length() <= 1e-12 * a.Length() * b.Length();
}

}  // namespace Tarvel

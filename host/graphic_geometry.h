#pragma once
// The graphic's own light geometry: positions and directions of primitives as plain values (no
// kernel objects, so a mesh of a million positions costs no handles), and the kernel's tests on
// directions.
#include "host/geometry.h"

namespace Tarvel {

class TRGrVector;

// A position of a graphic primitive.
struct TRGrPosition {
    double x = 0.0, y = 0.0, z = 0.0;

    // This position minus the other.
    TRGrVector Sub(const TRGrPosition& other) const;
};

// A direction of a graphic primitive (normals, axes), not normalised unless asked.
class TRGrVector {
public:
    TRGrVector() = default;
    TRGrVector(double vx, double vy, double vz) : x(vx), y(vy), z(vz) {}
    // The coordinates of a kernel point, read as a direction.
    explicit TRGrVector(const UnknownPTR<TRPoint3d>& point);

    // This vector × the other.
    TRGrVector CrossProduct(const TRGrVector& other) const;
    double DotProduct(const TRGrVector& other) const;
    double Length() const;
    // Scales the vector to length 1 in place; a zero vector has no direction and stays zero.
    void Normalize();

    double x = 0.0, y = 0.0, z = 0.0;
};

// The kernel's tests on directions.
class TRMathematics {
public:
    // Whether the two directions are parallel or antiparallel: their cross product is zero up to a
    // relative tolerance of 1e-12. A zero direction counts as parallel to every direction.
    static bool AreParallel(double x1, double y1, double z1, double x2, double y2, double z2);
};

}  // namespace Tarvel

#pragma once
// The kernel's geometry values: points, vectors and coordinate systems (registry 230 to 232).
#include "host/unknown_ptr.h"

namespace Tarvel {

// Three coordinates; the common part of points and vectors, which stay distinct classes.
class TRCoordinates : public Unknown {
public:
    TRCoordinates() = default;
    TRCoordinates(double x, double y, double z) : x_(x), y_(y), z_(z) {}

    double GetX() const { return x_; }
    double GetY() const { return y_; }
    double GetZ() const { return z_; }
    void SetX(double x) { x_ = x; }
    void SetY(double y) { y_ = y; }
    void SetZ(double z) { z_ = z; }
    void Set(double x, double y, double z) { x_ = x; y_ = y; z_ = z; }

private:
    double x_ = 0.0, y_ = 0.0, z_ = 0.0;
};

class TRPoint3d : public TRCoordinates {
public:
    using TRCoordinates::TRCoordinates;
    // This point minus the other, as a new point.
    UnknownPTR<TRPoint3d> Difference(const TRPoint3d& other) const;
    UnknownPTR<TRPoint3d> GetCopy() const;
};

class TRVector3d : public TRCoordinates {
public:
    using TRCoordinates::TRCoordinates;
    UnknownPTR<TRVector3d> GetCopy() const;
};

// A coordinate system: an origin and three axes. A new one is the identity.
class TRMatrix3d : public Unknown {
public:
    TRMatrix3d();

    // Copies the origin and the three axes into the point and vectors the handles name; an
    // empty handle throws its text.
    void GetOriginAndAxes(UnknownPTR<TRPoint3d> origin, UnknownPTR<TRVector3d> xAxis, UnknownPTR<TRVector3d> yAxis,
                          UnknownPTR<TRVector3d> zAxis) const;
    // Handles to the stored origin and axes themselves (setting them changes the matrix).
    UnknownPTR<TRPoint3d> GetOrigin() const { return origin_; }
    UnknownPTR<TRVector3d> GetXAxis() const { return axes_[0]; }
    UnknownPTR<TRVector3d> GetYAxis() const { return axes_[1]; }
    UnknownPTR<TRVector3d> GetZAxis() const { return axes_[2]; }
    void SetOriginAndAxes(const TRPoint3d& origin, const TRVector3d& xAxis, const TRVector3d& yAxis,
                          const TRVector3d& zAxis);

    UnknownPTR<TRMatrix3d> GetCopy() const;
    // This system expressed inside `outer`: the composition outer * this.
    UnknownPTR<TRMatrix3d> ComposedWith(const TRMatrix3d& outer) const;
    // The same composition, made in place: this becomes outer * this.
    void ComposeInPlace(const TRMatrix3d& outer);
    // The inverse transformation.
    UnknownPTR<TRMatrix3d> GetDerivedMatrix() const;

private:
    // The stored values: the matrix makes them itself, so they need no type check.
    TRPoint3d& Origin() const { return *static_cast<TRPoint3d*>(origin_.GetUnknown()); }
    TRVector3d& Axis(int k) const { return *static_cast<TRVector3d*>(axes_[k].GetUnknown()); }

    UnknownPTR<TRPoint3d> origin_;
    UnknownPTR<TRVector3d> axes_[3];
};

}  // namespace Tarvel

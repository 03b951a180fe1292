/*
 * Composes and inverts coordinate systems and copies points, vectors and matrices. A matrix is an
 * origin and three axes, and it maps p to origin + p.x * X + p.y * Y + p.z * Z. Calculations first
 * copy it into a Frame of plain doubles, work there, and then write to a new matrix or back into
 * the old one. Axes need be neither of unit length nor perpendicular, only independent when
 * inverted.
 */
#include "host/geometry.h"

#include <cmath>

namespace Tarvel {

namespace {

template <class T, class... Args>
UnknownPTR<T> Make(Args... args)
{
    return UnknownPTR<T>(AllUnknown(new T(args...)));
}

// Rows of the rotation: column k of the matrix is axis k.
struct Frame {
    double origin[3];
    // axis[k][r] is component r of axis k, so the first index is the matrix column, not the row.
    double axis[3][3];
};

// The reference to an array makes the compiler insist on exactly three axes.
Frame FrameOf(const TRPoint3d& o, const TRVector3d* const (&axes)[3])
{
    Frame f{};
    f.origin[0] = o.GetX();
    f.origin[1] = o.GetY();
    f.origin[2] = o.GetZ();
    for (int k = 0; k < 3; ++k) {
        f.axis[k][0] = axes[k]->GetX();
        f.axis[k][1] = axes[k]->GetY();
        f.axis[k][2] = axes[k]->GetZ();
    }
    return f;
}

Frame ToFrame(const TRMatrix3d& m)
{
    // Each handle is checked once; the matrix keeps what they name alive.
    const TRVector3d* const axes[3] = {&*m.GetXAxis(), &*m.GetYAxis(), &*m.GetZAxis()};
    return FrameOf(*m.GetOrigin(), axes);
}

UnknownPTR<TRMatrix3d> FromFrame(const Frame& f)
{
    auto result = Make<TRMatrix3d>();
    result->SetOriginAndAxes(TRPoint3d(f.origin[0], f.origin[1], f.origin[2]),
                             TRVector3d(f.axis[0][0], f.axis[0][1], f.axis[0][2]),
                             TRVector3d(f.axis[1][0], f.axis[1][1], f.axis[1][2]),
                             TRVector3d(f.axis[2][0], f.axis[2][1], f.axis[2][2]));
    return result;
}

// The system `inner` expressed in `outer`'s frame: outer * inner.
Frame Composed(const Frame& inner, const Frame& out)
{
    Frame result{};
    for (int r = 0; r < 3; ++r) {
        // An origin is a point, so it is both turned and shifted: with outer origin (10, 0, 0),
        // outer X axis (0, 1, 0) and inner origin (2, 0, 0) the result is (10, 2, 0).
        result.origin[r] = out.origin[r];
        for (int k = 0; k < 3; ++k) {
            result.origin[r] += out.axis[k][r] * inner.origin[k];
        }
    }
    // Axes are directions, so the outer origin takes no part here.
    for (int a = 0; a < 3; ++a) {
        for (int r = 0; r < 3; ++r) {
            result.axis[a][r] = 0.0;
            for (int k = 0; k < 3; ++k) {
                result.axis[a][r] += out.axis[k][r] * inner.axis[a][k];
            }
        }
    }
    return result;
}

}  // namespace

UnknownPTR<TRPoint3d> TRPoint3d::Difference(const TRPoint3d& other) const
{
    return Make<TRPoint3d>(GetX() - other.GetX(), GetY() - other.GetY(), GetZ() - other.GetZ());
}

UnknownPTR<TRPoint3d> TRPoint3d::GetCopy() const { return Make<TRPoint3d>(GetX(), GetY(), GetZ()); }

UnknownPTR<TRVector3d> TRVector3d::GetCopy() const { return Make<TRVector3d>(GetX(), GetY(), GetZ()); }

TRMatrix3d::TRMatrix3d()
    : origin_(Make<TRPoint3d>()), axes_{Make<TRVector3d>(1.0, 0.0, 0.0), Make<TRVector3d>(0.0, 1.0, 0.0),
                                        Make<TRVector3d>(0.0, 0.0, 1.0)}
{
}

void TRMatrix3d::GetOriginAndAxes(UnknownPTR<TRPoint3d> origin, UnknownPTR<TRVector3d> xAxis,
                                  UnknownPTR<TRVector3d> yAxis, UnknownPTR<TRVector3d> zAxis) const
{
    // The handles come by value but name the caller's objects, and writing into those is how the
    // values get out.
    origin->Set(Origin().GetX(), Origin().GetY(), Origin().GetZ());
    TRVector3d* const targets[3] = {&*xAxis, &*yAxis, &*zAxis};
    for (int k = 0; k < 3; ++k) {
        targets[k]->Set(Axis(k).GetX(), Axis(k).GetY(), Axis(k).GetZ());
    }
}

void TRMatrix3d::SetOriginAndAxes(const TRPoint3d& origin, const TRVector3d& xAxis, const TRVector3d& yAxis,
                                  const TRVector3d& zAxis)
{
    // Values go into the existing point and vectors; the handles are not exchanged, so anyone
    // sharing them sees the change.
    Origin().Set(origin.GetX(), origin.GetY(), origin.GetZ());
    const TRVector3d* axes[3] = {&xAxis, &yAxis, &zAxis};
    for (int k = 0; k < 3; ++k) {
        Axis(k).Set(axes[k]->GetX(), axes[k]->GetY(), axes[k]->GetZ());
    }
}

UnknownPTR<TRMatrix3d> TRMatrix3d::GetCopy() const
{
    auto copy = Make<TRMatrix3d>();
    // Copies values, not handles, so a later change to one matrix leaves the other alone.
    copy->SetOriginAndAxes(Origin(), Axis(0), Axis(1), Axis(2));
    return copy;
}

// This matrix is the inner system and `outer` the one it is expressed in. Swapping them generally
// gives another result.
UnknownPTR<TRMatrix3d> TRMatrix3d::ComposedWith(const TRMatrix3d& outer) const
{
    return FromFrame(Composed(ToFrame(*this), ToFrame(outer)));
}

void TRMatrix3d::ComposeInPlace(const TRMatrix3d& outer)
{
    // Runs once per ancestor for every global coordinate system: the stored values are read
    // without handle checks.
    const auto frame = [](const TRMatrix3d& m) {
        const TRVector3d* const axes[3] = {&m.Axis(0), &m.Axis(1), &m.Axis(2)};
        return FrameOf(m.Origin(), axes);
    };
    // Both frames are copied out before anything is written, so `outer` may even be this matrix.
    const Frame result = Composed(frame(*this), frame(outer));
    Origin().Set(result.origin[0], result.origin[1], result.origin[2]);
    for (int k = 0; k < 3; ++k) {
        Axis(k).Set(result.axis[k][0], result.axis[k][1], result.axis[k][2]);
    }
}

UnknownPTR<TRMatrix3d> TRMatrix3d::GetDerivedMatrix() const
{
    // The inverse of an affine map p -> R p + o: R^-1 (p - o), with R^-1 from the adjugate.
    const Frame f = ToFrame(*this);
    double r[3][3];
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Swaps the indexes to the usual row and column order that the formulas below expect.
            r[row][col] = f.axis[col][row];
        }
    }
    const double det = r[0][0] * (r[1][1] * r[2][2] - r[1][2] * r[2][1]) -
                       r[0][1] * (r[1][0] * r[2][2] - r[1][2] * r[2][0]) +
                       r[0][2] * (r[1][0] * r[2][1] - r[1][1] * r[2][0]);
    // An exact test: axes that are only nearly dependent pass and give very large values.
    if (det == 0.0) {
        throw new TRException("The coordinate system cannot be inverted: its axes are not independent.");
    }
    double inv[3][3];
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Taking the indexes in a cycle builds the cofactor's sign in, and using col for rows
            // and row for columns transposes it. For row 0, col 1 this gives r1 = 2, r2 = 0, c1 =
            // 1, c2 = 2, so (r[2][1] * r[0][2] - r[2][2] * r[0][1]) / det.
            const int r1 = (col + 1) % 3, r2 = (col + 2) % 3, c1 = (row + 1) % 3, c2 = (row + 2) % 3;
            inv[row][col] = (r[r1][c1] * r[r2][c2] - r[r1][c2] * r[r2][c1]) / det;
        }
    }
    Frame result{};
    for (int row = 0; row < 3; ++row) {
        result.origin[row] = 0.0;
        for (int k = 0; k < 3; ++k) {
            // Builds -(R^-1 o), so that the old origin maps to zero: with unit axes and origin (3,
            // 0, 0) the result is (-3, 0, 0).
            result.origin[row] -= inv[row][k] * f.origin[k];
            result.axis[k][row] = inv[row][k];
        }
    }
    return FromFrame(result);
}

}  // namespace Tarvel

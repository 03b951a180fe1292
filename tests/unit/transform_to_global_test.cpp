// The stand-in kernel's conversion of a coordinate system into global coordinates: composed with
// the systems of the given parent and of every ancestor above it.
#include <gtest/gtest.h>

#include "drawing_builder.h"
#include "tests/unit/thrown.h"

namespace Tarvel {

using namespace TarvelApp;
namespace {

// Builds nested objects with known coordinate systems, converts one into global coordinates and
// compares the result as text. Frame writes the origin and then the x, y and z axes with the six
// decimals of std::to_string, so a failure shows the whole matrix and differences below that
// precision do not count. The conversion changes the matrix it is given, so the tests pass a copy
// of the object's system.
std::string Frame(const TRMatrix3d& matrix)
{
    std::string text;
    const auto add = [&text](double x, double y, double z) {
        text += "(" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(z) + ")";
    };
    add(matrix.GetOrigin()->GetX(), matrix.GetOrigin()->GetY(), matrix.GetOrigin()->GetZ());
    for (const UnknownPTR<TRVector3d>& axis : {matrix.GetXAxis(), matrix.GetYAxis(), matrix.GetZAxis()}) {
        add(axis->GetX(), axis->GetY(), axis->GetZ());
    }
    return text;
}

TEST(TransformToGlobalTest, ComposesWithEveryAncestorUpToTheRoot)
{
    DrawingBuilder drawing;
    drawing.Root().CoordSystem(TRPoint3d(0, 0, 5));
    // A quarter turn about z at (10, 0, 0); below it a part moved by (1, 2, 0).
    ObjectBuilder outer = drawing.Object("TR_Assembly", "outer")
                              .CoordSystem(TRPoint3d(10, 0, 0), TRVector3d(0, 1, 0), TRVector3d(-1, 0, 0));
    ObjectBuilder part = outer.Child("TR_Part", "part").CoordSystem(TRPoint3d(1, 2, 0));
    ObjectBuilder inner =
        part.Child("TR_Part", "inner")
            .CoordSystem(TRPoint3d(0, 0, 1), TRVector3d(0, 0, 1), TRVector3d(0, 1, 0), TRVector3d(-1, 0, 0));

    const UnknownPTR<TRMatrix3d> global = inner.Get().GetCoordSystem()->GetCopy();
    // The copy already holds inner's own system, so the walk starts at its parent. The origin (0,
    // 0, 1) becomes (1, 2, 1) through part, (-2, 1, 1) by the quarter turn, (8, 1, 1) with outer's
    // origin and (8, 1, 6) with the root's.
    inner.Get().TransformToGlobal(inner.Get().GetParentId(), global, 1);
    EXPECT_EQ(Frame(*global), "(8.000000, 1.000000, 6.000000)(0.000000, 0.000000, 1.000000)"
                              "(-1.000000, 0.000000, 0.000000)(0.000000, -1.000000, 0.000000)");
    // The object's own system must come through unchanged.
    EXPECT_EQ(Frame(*inner.Get().GetCoordSystem()), "(0.000000, 0.000000, 1.000000)(0.000000, 0.000000, 1.000000)"
                                                    "(0.000000, 1.000000, 0.000000)(-1.000000, 0.000000, 0.000000)");

    // From the root's own frame nothing is above: the matrix stays as it is.
    const UnknownPTR<TRMatrix3d> top = drawing.Root().Get().GetCoordSystem()->GetCopy();
    drawing.Root().Get().TransformToGlobal(drawing.Root().Get().GetParentId(), top, 1);
    EXPECT_EQ(Frame(*top), Frame(*drawing.Root().Get().GetCoordSystem()));
}

TEST(TransformToGlobalTest, ALoopOfParentsOrAnUnknownModeIsTheKernelsError)
{
    DrawingBuilder drawing;
    ObjectBuilder a = drawing.Object("TR_Part", "a");
    ObjectBuilder b = a.Child("TR_Part", "b");
    // Closes the loop: b (3) has the parent a (2), which now has the parent b.
    a.Get().SetParentId(b.Id());
    const UnknownPTR<TRMatrix3d> matrix = b.Get().GetCoordSystem()->GetCopy();
    EXPECT_EQ(ThrownBy([&] { b.Get().TransformToGlobal(b.Get().GetParentId(), matrix, 1); }),
              Thrown::AsKernelError("The parent chain above object 3 does not end at the drawing's root: it runs in a "
                                    "loop."));
    // The loop is still there, yet the error speaks of the mode: the mode is checked before the
    // parents are walked.
    EXPECT_EQ(ThrownBy([&] { b.Get().TransformToGlobal(a.Id(), matrix, 0); }),
              Thrown::AsKernelError("TransformToGlobal knows mode 1 (global coordinates) only; mode 0 was asked for."));
}

} // namespace
} // namespace Tarvel

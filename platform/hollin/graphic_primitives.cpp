/*
 * Implements the primitives that carry point data: meshes, edges and lines. A mesh keeps its faces
 * in one flat list of numbers, which AddFace appends to and GetNextFace walks with a cursor that
 * the caller holds. Bounding boxes are grown from the stored points, and each Accept hands the
 * primitive to the visitor method of its class.
 */
#include "host/graphic_primitives.h"

#include "host/visitor.h"
#include "index_check.h"

namespace Tarvel {

TRGrPosition TRGrPositionList::GetPositionAt(int index) const
{
    // The check also refuses negative indices, so the cast below cannot wrap round to a huge one.
    CheckIndex(index, positions_.size(), "primitive", "positions");
    return positions_[static_cast<std::size_t>(index)];
}

void TRGrPositionList::AddToBoundingBox(TRGrBoundingBox& box) const
{
    for (const TRGrPosition& position : positions_) {
        box.Add(position);
    }
}

void TRGrMesh::Accept(Visitor& visitor)
{
    visitor.VisitTRGrMesh(this);
}

TRGrVector TRGrMesh::GetNormalAt(int index) const
{
    CheckIndex(index, normals_.size(), "mesh", "normals");
    return normals_[static_cast<std::size_t>(index)];
}

void TRGrMesh::SetNormals(std::vector<TRGrVector> normals)
{
    normals_ = std::move(normals);
    // Set even when the list given is empty, so the flag tells that normals were assigned, not
    // that there are some.
    normalsFlag_ = true;
}

// Start with a cursor of 0 and pass it back unchanged for each further face. The end of the list
// is reported by an exception, so the caller must count the faces.
const int* TRGrMesh::GetNextFace(int& cursor) const
{
    // A face is its count and that many indices; a cursor inside or past the last one has none.
    const bool inside = cursor >= 0 && static_cast<std::size_t>(cursor) < faceList_.size();
    const int count = inside ? faceList_[static_cast<std::size_t>(cursor)] : 0;
    // With the list 3, 0, 1, 2, 3, 2, 1, 4 a cursor of 0 reads the count 3 and gives the end 4,
    // where the second face starts. A negative count is taken as 0.
    const std::size_t end = static_cast<std::size_t>(cursor) + 1 + static_cast<std::size_t>(count > 0 ? count : 0);
    if (!inside || end > faceList_.size()) {
        throw new TRException("No face left at cursor " + std::to_string(cursor) + ": the mesh has " +
                              std::to_string(faceCount_) + " faces in " + std::to_string(faceList_.size()) +
                              " numbers.");
    }
    // The result points at the face's count, with the indices after it. It points into the list
    // itself, so adding or reserving faces may invalidate it.
    const int* face = faceList_.data() + cursor;
    // Moved only after the checks, so a failed call leaves the caller's cursor where it was.
    cursor = static_cast<int>(end);
    return face;
}

void TRGrMesh::AddFace(const std::vector<int>& indices)
{
    // The count must come before the indices, because GetNextFace finds the next face by it.
    faceList_.push_back(static_cast<int>(indices.size()));
    faceList_.insert(faceList_.end(), indices.begin(), indices.end());
    ++faceCount_;
}

void TRGrMesh::ReserveFaces(int faces, int verticesPerFace)
{
    // Each face takes one number more than its vertices: 5 triangles reserve 5 * 4 = 20 further
    // numbers.
    faceList_.reserve(faceList_.size() + static_cast<std::size_t>(faces) * static_cast<std::size_t>(verticesPerFace + 1));
}

void TRGrMesh::SetSurface(int type, const std::vector<double>& parameters)
{
    // Checked before anything is assigned, so a refused call keeps the earlier surface whole.
    if (parameters.size() > kMaxSurfaceParameters) {
        throw new TRException("A surface has at most " + std::to_string(kMaxSurfaceParameters) + " parameters, " +
                              std::to_string(parameters.size()) + " given.");
    }
    surfaceType_ = type;
    hasSurfaceParameters_ = !parameters.empty();
    // Fills the whole array, so that a shorter list leaves no parameters of an earlier surface
    // behind.
    for (int k = 0; k < kMaxSurfaceParameters; ++k) {
        const std::size_t index = static_cast<std::size_t>(k);
        surfaceParameters_[k] = index < parameters.size() ? parameters[index] : 0.0;
    }
}

void TRGrTessEdges::Accept(Visitor& visitor)
{
    visitor.VisitTRGrTessEdges(this);
}

void TRGrLine::Accept(Visitor& visitor)
{
    visitor.VisitTRGrLine(this);
}

TRGrSimpleEdge::TRGrSimpleEdge(std::vector<double> points, int32_t startPointId, int32_t endPointId)
    : points_(std::move(points)), startPointId_(startPointId), endPointId_(endPointId)
{
}

void TRGrSimpleEdge::Accept(Visitor& visitor)
{
    visitor.VisitTRGrSimpleEdge(this);
}

void TRGrSimpleEdge::AddToBoundingBox(TRGrBoundingBox& box) const
{
    // Points lie as x, y, z triples. Comparing k + 2 with the size skips an incomplete last triple
    // (7 numbers give 2 points) and, unlike size() - 2, cannot wrap below zero for an empty list.
    for (std::size_t k = 0; k + 2 < points_.size(); k += 3) {
        box.Add({points_[k], points_[k + 1], points_[k + 2]});
    }
}

TRGrSimpleLine::TRGrSimpleLine(const TRGrPosition& start, const TRGrPosition& end, int32_t startPointId,
                               int32_t endPointId)
    : start_(start), end_(end), startPointId_(startPointId), endPointId_(endPointId)
{
}

void TRGrSimpleLine::Accept(Visitor& visitor)
{
    visitor.VisitTRGrSimpleLine(this);
}

void TRGrSimpleLine::AddToBoundingBox(TRGrBoundingBox& box) const
{
    // A straight line lies within the box of its two ends, so these suffice.
    box.Add(start_);
    box.Add(end_);
}

}  // namespace Tarvel

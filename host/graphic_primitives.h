#pragma once
// The graphic primitives of faces, edges and lines: tessellated meshes, edges and polylines, and
// their simple forms.
#include <utility>
#include <vector>

#include "host/graphic.h"

namespace Tarvel {

// Base of the kinds that carry a list of positions.
class TRGrPositionList : public TRGraphicPrimitive {
public:
    int GetNofPositions() const { return static_cast<int>(positions_.size()); }
    // Position i; a TRException* past the end.
    TRGrPosition GetPositionAt(int index) const;
    void SetPositions(std::vector<TRGrPosition> positions) { positions_ = std::move(positions); }
    void AddToBoundingBox(TRGrBoundingBox& box) const override;

private:
    std::vector<TRGrPosition> positions_;
};

// The tessellation of one face of a solid: positions, normals, faces, boundary loops, and the kind
// of surface it tessellates.
class TRGrMesh : public TRGrPositionList {
public:
    static constexpr int kMaxSurfaceParameters = 9;

    void Accept(Visitor& visitor) override;

    // The normals flag: only a mesh that has it set offers its normals.
    bool HasNormals() const { return normalsFlag_; }
    int GetNofNormals() const { return static_cast<int>(normals_.size()); }
    // Normal i; a TRException* past the end.
    TRGrVector GetNormalAt(int index) const;
    // Sets the normals and the flag.
    void SetNormals(std::vector<TRGrVector> normals);
    void SetNormalsFlag(bool value) { normalsFlag_ = value; }

    int GetNumberOfFaces() const { return faceCount_; }
    // The face at the cursor as {n, i1, ..., in}, and the cursor moved past it; the cursor starts
    // at 0. A TRException* when no face is left there. Do not keep the pointer past a change of
    // the mesh.
    const int* GetNextFace(int& cursor) const;
    // Appends a face with these vertex indices (n is their count).
    void AddFace(const std::vector<int>& indices);
    // Reserves room for this many faces of this many vertices each, for large meshes.
    void ReserveFaces(int faces, int verticesPerFace);

    const std::vector<std::vector<int>>& GetLoops() const { return loops_; }
    void SetLoops(std::vector<std::vector<int>> loops) { loops_ = std::move(loops); }

    int GetSurfaceType() const { return surfaceType_; }
    // The nine surface parameters, or null when the mesh has none.
    const double* GetSurfaceParameters() const { return hasSurfaceParameters_ ? surfaceParameters_ : nullptr; }
    // Sets the surface type and its parameters: none, or up to nine (the rest are 0); more than nine
    // are a TRException*.
    void SetSurface(int type, const std::vector<double>& parameters);

private:
    bool normalsFlag_ = false;
    std::vector<TRGrVector> normals_;
    // Faces one after another, each its count followed by its indices.
    std::vector<int> faceList_;
    int faceCount_ = 0;
    std::vector<std::vector<int>> loops_;
    int surfaceType_ = 0;
    bool hasSurfaceParameters_ = false;
    double surfaceParameters_[kMaxSurfaceParameters] = {};
};

// A tessellated edge of a solid: the polyline of its positions.
class TRGrTessEdges : public TRGrPositionList {
public:
    void Accept(Visitor& visitor) override;
};

// A free polyline of the graphic.
class TRGrLine : public TRGrPositionList {
public:
    void Accept(Visitor& visitor) override;
};

// An edge given as a flat list of coordinates (x, y, z per point) between two vertex ids.
class TRGrSimpleEdge : public TRGraphicPrimitive {
public:
    TRGrSimpleEdge() = default;
    TRGrSimpleEdge(std::vector<double> points, int32_t startPointId, int32_t endPointId);
    void Accept(Visitor& visitor) override;
    // Whole points only: a trailing remainder of one or two coordinates is no position.
    void AddToBoundingBox(TRGrBoundingBox& box) const override;

    const std::vector<double>& GetPoints() const { return points_; }
    int32_t GetStartPointId() const { return startPointId_; }
    int32_t GetEndPointId() const { return endPointId_; }

private:
    std::vector<double> points_;
    int32_t startPointId_ = 0;
    int32_t endPointId_ = 0;
};

// A line segment between two vertex ids.
class TRGrSimpleLine : public TRGraphicPrimitive {
public:
    TRGrSimpleLine() = default;
    TRGrSimpleLine(const TRGrPosition& start, const TRGrPosition& end, int32_t startPointId, int32_t endPointId);
    void Accept(Visitor& visitor) override;
    void AddToBoundingBox(TRGrBoundingBox& box) const override;

    TRGrPosition GetStartPoint() const { return start_; }
    TRGrPosition GetEndPoint() const { return end_; }
    int32_t GetStartPointId() const { return startPointId_; }
    int32_t GetEndPointId() const { return endPointId_; }

private:
    TRGrPosition start_;
    TRGrPosition end_;
    int32_t startPointId_ = 0;
    int32_t endPointId_ = 0;
};

}  // namespace Tarvel

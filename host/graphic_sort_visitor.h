/*
 * Collects pointers to visited primitives so that a caller can afterwards work through one kind at
 * a time. Each Visit call appends to the list of its kind, and the getters hand out those lists
 * for reading. Visits only add, so the results of several graphics run together unless Clear is
 * called in between. The order between different kinds is not kept.
 */
#pragma once
// The kernel's visitor that sorts the primitives of a graphic by kind.
#include <vector>

#include "host/graphic_markers.h"
#include "host/graphic_primitives.h"
#include "host/visitor.h"

namespace Tarvel {

// Sorts the primitives of the graphics it visits into one list per primitive class, each in the
// graphic's order. The lists do not own the primitives: they stay valid while the graphic keeps
// its primitives. Copying copies the lists; Clear empties them.
class GraphicPrimitiveSortVisitor : public Visitor {
public:
    // The method called decides the list; the pointer is neither tested nor compared, so a null or
    // a primitive visited twice is stored as it comes. Visiting mesh A, a line and mesh B leaves
    // meshes_ as {A, B} and lines_ with the one line.
    void VisitTRGrMesh(TRGrMesh* primitive) override { meshes_.push_back(primitive); }
    void VisitTRGrTessEdges(TRGrTessEdges* primitive) override { edges_.push_back(primitive); }
    void VisitTRGrSimpleEdge(TRGrSimpleEdge* primitive) override { simpleEdges_.push_back(primitive); }
    void VisitTRGrLine(TRGrLine* primitive) override { lines_.push_back(primitive); }
    void VisitTRGrSimpleLine(TRGrSimpleLine* primitive) override { simpleLines_.push_back(primitive); }
    void VisitTRGrSimpleArc(TRGrSimpleArc* primitive) override { simpleArcs_.push_back(primitive); }
    void VisitTRGrCircle(TRGrCircle* primitive) override { circles_.push_back(primitive); }
    void VisitTRGrCircularArc(TRGrCircularArc* primitive) override { circularArcs_.push_back(primitive); }
    void VisitTRGrVertex(TRGrVertex* primitive) override { vertices_.push_back(primitive); }
    void VisitTRGrNamedPoint(TRGrNamedPoint* primitive) override { namedPoints_.push_back(primitive); }
    void VisitTRGrNamedAxis(TRGrNamedAxis* primitive) override { namedAxes_.push_back(primitive); }
    void VisitTRGrCone(TRGrCone* primitive) override { cones_.push_back(primitive); }
    void VisitTRGrText(TRGrText* primitive) override { texts_.push_back(primitive); }
    void VisitTRGrCoordSys(TRGrCoordSys* primitive) override { coordinateSystems_.push_back(primitive); }

    // The getters return the visitor's own vector, not a copy: it must not outlive the visitor,
    // and a further visit may reallocate it and invalidate iterators. The const covers the list
    // only; the primitives can still be changed through its pointers.
    const std::vector<TRGrMesh*>& getMeshes() const { return meshes_; }
    const std::vector<TRGrTessEdges*>& getEdges() const { return edges_; }
    const std::vector<TRGrSimpleEdge*>& getSimpleEdges() const { return simpleEdges_; }
    const std::vector<TRGrLine*>& getLines() const { return lines_; }
    const std::vector<TRGrSimpleLine*>& getSimpleLines() const { return simpleLines_; }
    const std::vector<TRGrSimpleArc*>& getSimpleArcs() const { return simpleArcs_; }
    const std::vector<TRGrCircle*>& getCircles() const { return circles_; }
    const std::vector<TRGrCircularArc*>& getCircularArcs() const { return circularArcs_; }
    const std::vector<TRGrVertex*>& getVertices() const { return vertices_; }
    const std::vector<TRGrNamedPoint*>& getNamedPoints() const { return namedPoints_; }
    const std::vector<TRGrNamedAxis*>& getNamedAxes() const { return namedAxes_; }
    const std::vector<TRGrCone*>& getCones() const { return cones_; }
    const std::vector<TRGrText*>& getText() const { return texts_; }
    const std::vector<TRGrCoordSys*>& getCoordinateSystems() const { return coordinateSystems_; }

    // Call this before reusing the visitor for another graphic, and before the primitives go away
    // if the visitor lives on, since the lists would otherwise keep dangling pointers.
    void Clear();

private:
    // A further primitive kind needs its own list here, with a Visit override, a getter and its
    // emptying in Clear.
    std::vector<TRGrMesh*> meshes_;
    std::vector<TRGrTessEdges*> edges_;
    std::vector<TRGrSimpleEdge*> simpleEdges_;
    std::vector<TRGrLine*> lines_;
    std::vector<TRGrSimpleLine*> simpleLines_;
    std::vector<TRGrSimpleArc*> simpleArcs_;
    std::vector<TRGrCircle*> circles_;
    std::vector<TRGrCircularArc*> circularArcs_;
    std::vector<TRGrVertex*> vertices_;
    std::vector<TRGrNamedPoint*> namedPoints_;
    std::vector<TRGrNamedAxis*> namedAxes_;
    std::vector<TRGrCone*> cones_;
    std::vector<TRGrText*> texts_;
    std::vector<TRGrCoordSys*> coordinateSystems_;
};

}  // namespace Tarvel

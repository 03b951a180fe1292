/*
 * Empties the visitor's collections, one per kind of primitive, so that nothing collected earlier
 * remains; a new collection needs its line here too.
 */
#include "host/graphic_sort_visitor.h"

namespace Tarvel {

void GraphicPrimitiveSortVisitor::Clear()
{
    meshes_.clear();
    edges_.clear();
    simpleEdges_.clear();
    lines_.clear();
    simpleLines_.clear();
    simpleArcs_.clear();
    circles_.clear();
    circularArcs_.clear();
    vertices_.clear();
    namedPoints_.clear();
    namedAxes_.clear();
    cones_.clear();
    texts_.clear();
    coordinateSystems_.clear();
}

}  // namespace Tarvel

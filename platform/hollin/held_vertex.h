#pragma once
// The vertices that arcs, circles and texts hold are shared with the caller; null is refused at
// once, so their accessors can hand out references.
#include <string>

#include "host/graphic_curves.h"

namespace Tarvel {

inline UnknownPTR<TRGrVertex> HeldVertex(TRGrVertex* vertex, const char* holder)
{
    if (vertex == nullptr) {
        throw new TRException(std::string("A ") + holder + " needs a vertex, null given.");
    }
    return UnknownPTR<TRGrVertex>(AllUnknown(vertex));
}

}  // namespace Tarvel

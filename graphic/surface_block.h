#pragma once
// The surface block of a mesh's properties ("surface"), one body for both JSON converters.
#include <string>

#include "host/graphic_primitives.h"
#include "json/rapidjson.h"

namespace Tarvel {

// Adds "surface" to the mesh's properties: the surface's kind and, for planes, cylinders and
// cones with parameters, their geometry.
void WriteSurfaceBlock(const TRGrMesh& mesh, Value& properties, Allocator& allocator);

// The name of a kernel surface type ("plane"); "any" for a type without one of its own.
std::string GeometryTypeName(int surfaceType);

}  // namespace Tarvel

#pragma once
// The material block of the graphic JSON ("material", "layer", "context"), one body for both JSON
// converters.
#include <string>

#include "host/materials.h"
#include "json/rapidjson.h"

namespace Tarvel {

// Adds the block of the material to a properties object; nothing for a null material.
void WriteMaterialBlock(const TRMaterialInfo* material, Value& properties, Allocator& allocator);

// A colour component from 0 to 1 as a byte value (0 to 255 for components in range), rounded half
// away from zero: the "color" of the material block, and the colour bytes of Draco meshes.
int ColorByte(double component);

// The name of a kernel context ("SolidGeometry"); "Undefined" for a value the kernel does not know.
std::string ContextName(int context);

}  // namespace Tarvel

#pragma once
// The product structure of the sample drawing beyond its parts and their references: a sheet
// part, a sub-assembly with nested references, dimension sets, an assembly builder and a test
// data container, so that the hashmap export shows every product-structure key.
#include "drawing_builder.h"

namespace TarvelApp {

// Adds the structure to the sample drawing: below `assemblyRoot` a sheet part and a
// sub-assembly, below `assembly` a reference to the sub-assembly (holding a nested reference to
// `nut`) and a dimension set, and below the drawing's root an assembly builder and a data
// container with a sheet part of its own.
void AddSampleProducts(DrawingBuilder& drawing, ObjectBuilder& assemblyRoot, ObjectBuilder& assembly,
                       const ObjectBuilder& nut);

} // namespace TarvelApp

#pragma once
// Graphic of the sample drawing that only the graphic export's switches let through: a hidden
// construction body and graphic that an object of the tree carries itself, not as a CAD entity.
#include <cstdint>

#include "drawing_builder.h"

namespace TarvelApp {

struct SwitchedSampleGraphic {
    int32_t hiddenEntity; // an invisible CAD entity with a mesh
    int32_t annotation;   // a TRObject with its own graphic
};

// Adds both below `assemblyRoot`.
SwitchedSampleGraphic AddSwitchedSampleGraphic(ObjectBuilder& assemblyRoot);

} // namespace TarvelApp

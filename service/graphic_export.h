#pragma once
// The converter choice of the graphic export service.
#include <memory>

#include "graphic/graphic_converter_interface.h"

namespace Tarvel {

// A new converter for the script's converter type: 1 the Draco converter, 2 the hybrid
// converter, any other value the plain converter.
std::unique_ptr<GraphicConverterInterface> MakeGraphicConverter(int converterType);

} // namespace Tarvel

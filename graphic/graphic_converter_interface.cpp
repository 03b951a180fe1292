/*
 * Supplies the defaults that converters inherit; an owner type is ignored unless a derived class
 * overrides its setter.
 */
#include "graphic/graphic_converter_interface.h"

namespace Tarvel {

GraphicConverterInterface& GraphicConverterInterface::operator=(const GraphicConverterInterface&) { return *this; }

GraphicConverterInterface::~GraphicConverterInterface() = default;

void GraphicConverterInterface::SetOwnerType(int) {}

}  // namespace Tarvel

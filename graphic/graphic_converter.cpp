/*
 * Sets up the shared JSON converter for the plain format.
 */
#include "graphic/graphic_converter.h"

namespace Tarvel {

// Constant-initialized, so static converters read 11 too.
const int GraphicConverter::VERSION_V = 11;

GraphicConverter::GraphicConverter() : JsonGraphicConverter(GraphicFormat::Plain, VERSION_V) {}

GraphicConverter::~GraphicConverter() = default;

} // namespace Tarvel

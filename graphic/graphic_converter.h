#pragma once

#include "graphic/json_graphic_converter.h"

namespace Tarvel {

// Builds the graphic JSON document of format version 11: one container per converted graphic,
// with its common data and its primitives grouped by kind, meshes as arrays of numbers.
class QUILLET_EXPORT GraphicConverter : public JsonGraphicConverter {
public:
    static const int VERSION_V;

    GraphicConverter();
    ~GraphicConverter() override;
};

} // namespace Tarvel

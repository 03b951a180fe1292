#pragma once

#include "graphic/json_graphic_converter.h"

namespace Tarvel {

// Builds the graphic JSON document of format version 101: the plain converter's document, except
// that the meshes of each container travel as one draco mesh, Base64 text under "dracoMesh",
// whose points carry the selection id of their mesh; the mesh entries keep only their id, loops
// and properties. Container properties always hold the bounding box and tolerances, and
// primitive properties carry no label and the import id as an integer. It shares its body with
// the plain converter, not its class: a HybridConverter is no GraphicConverter.
class QUILLET_EXPORT HybridConverter : public JsonGraphicConverter {
public:
    static const int VERSION_V;

    HybridConverter();
    ~HybridConverter() override;
};

} // namespace Tarvel

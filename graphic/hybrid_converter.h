#pragma once
#include <cstdint>

#include "graphic/container_text.h"
#include "graphic/graphic_converter_interface.h"
#include "host/graphic_sort_visitor.h"

namespace Tarvel {

// Builds the graphic JSON document of format version 101: the plain converter's document, except
// that the meshes of each container travel as one draco mesh, Base64 text under "dracoMesh",
// whose points carry the selection id of their mesh; the mesh entries keep only their id, loops
// and properties. Container properties always hold the bounding box and tolerances, and
// primitive properties carry no label and the import id as an integer. The steps it shares with
// the plain converter are the same functions, not an inheritance: a HybridConverter is no
// GraphicConverter.
class QUILLET_EXPORT HybridConverter : public GraphicConverterInterface {
public:
    static const int VERSION_V;

    HybridConverter();
    HybridConverter(const HybridConverter&) = delete;
    HybridConverter& operator=(const HybridConverter&) = delete;
    ~HybridConverter() override;

    void SetOwnerId(long ownerId) override;
    void SetTROwnerId(long trOwnerId) override;
    void SetOwnerType(int ownerType) override;
    // Appends one container for the graphic (nothing for an invisible one unless
    // includeInvisible); with GrObjectMaterialModified only its head and properties.
    void Convert(TRGraphicInfo& graphicInfo, bool includeInvisible, GrObjectModificationType modificationType) override;
    bool HasConvertedObjects() const override;
    // Leaves the vector as it is: the draco data travels inside the JSON.
    void GetConvertedObjects(std::vector<std::tuple<char*, unsigned long long>>& buffers) override;
    // Inserts the finished document into `out` with the stream's insertion operator, then empties
    // the converter; a failed insertion keeps what was converted.
    void GetConvertedObjects(std::ostringstream& out) override;
    void Clear() override;
    bool IsUseDraco() override;

private:
    int32_t ownerId = 0;
    int32_t trOwnerId = 0;
    int ownerType = 0;
    GraphicPrimitiveSortVisitor sortVisitor;
    // The document as text, container by container.
    ContainerText document;
};

} // namespace Tarvel

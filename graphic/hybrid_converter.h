#pragma once
#include "graphic/graphic_converter.h"

namespace Tarvel {

// Builds the graphic JSON document of format version 101: the plain converter's document, except
// that the meshes of each container travel as one draco mesh, Base64 text under "dracoMesh",
// whose points carry the selection id of their mesh; the mesh entries keep only their id, loops
// and properties. Container properties always hold the bounding box and tolerances, and
// primitive properties carry no label and the import id as an integer. Every other step is the
// plain converter's; a HybridConverter is a GraphicConverter with these steps replaced.
class QUILLET_EXPORT HybridConverter : public GraphicConverter {
public:
    static const int VERSION_V;

    HybridConverter();
    ~HybridConverter() override;

private:
    int FormatVersion() const override;
    void ConvertCommonData(const TRGraphicInfo& graphicInfo, Value& container, Allocator& allocator,
                           GrObjectModificationType modificationType) const override;
    void AddLabelAndImport(const std::string& label, int32_t importId, const std::string& importName,
                           Value& properties, Allocator& allocator) const override;
    void ConvertMeshGeometry(const TRGrMesh& mesh, Value& entry, Allocator& allocator) const override;
    void ConvertCombinedMesh(const std::vector<TRGrMesh*>& meshes, Value& container,
                             Allocator& allocator) const override;
};

} // namespace Tarvel

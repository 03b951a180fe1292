#include "graphic/hybrid_converter.h"

#include "graphic/draco_mesh_encoding.h"
#include "graphic/graphic_keys.h"
#include "graphic/material_block.h"
#include "host/base64.h"
#include "host/member_kinds.h"
#include "json/json_utilities.h"

namespace Tarvel {

using namespace GraphicJson;

const int HybridConverter::VERSION_V = 101;

HybridConverter::HybridConverter() = default;

HybridConverter::~HybridConverter() = default;

int HybridConverter::FormatVersion() const { return VERSION_V; }

// The box and the tolerances for every modification type; the box's points are the kernel's new
// points, unseeded.
void HybridConverter::ConvertCommonData(const TRGraphicInfo& graphicInfo, Value& container, Allocator& allocator,
                                        GrObjectModificationType) const
{
    const UnknownPTR<TRPoint3d> lower(kTRPoint3dTyp);
    const UnknownPTR<TRPoint3d> upper(kTRPoint3dTyp);
    Value properties(rapidjson::kObjectType);
    WriteMaterialBlock(graphicInfo.GetMaterialInfo(), properties, allocator);
    AddBoxAndTolerances(graphicInfo, *lower, *upper, properties, allocator);
    JsonUtilities::AddMember(container, kPropertiesKey, properties, allocator);
}

// Version 101 has no labels, and its import ids are numbers.
void HybridConverter::AddLabelAndImport(const std::string&, int32_t importId, const std::string& importName,
                                        Value& properties, Allocator& allocator) const
{
    if (importId != 0) {
        JsonUtilities::AddMember(properties, kImportIdKey, importId, allocator);
    }
    if (!importName.empty()) {
        JsonUtilities::AddMember(properties, kImportNameKey, importName, allocator);
    }
}

// Positions, normals and faces travel only in the draco mesh.
void HybridConverter::ConvertMeshGeometry(const TRGrMesh&, Value&, Allocator&) const {}

// Also after a failed encoding, with whatever bytes the encoder left (possibly none: "").
void HybridConverter::ConvertCombinedMesh(const std::vector<TRGrMesh*>& meshes, Value& container,
                                          Allocator& allocator) const
{
    const std::unique_ptr<draco::Mesh> mesh = DracoMeshEncoding::WithSelectionIds(meshes);
    const draco::EncoderBuffer encoded = DracoMeshEncoding::Encode(*mesh);
    JsonUtilities::AddMember(container, kDracoMeshKey, Base64::Encode(encoded.data(), encoded.size()), allocator);
}

} // namespace Tarvel

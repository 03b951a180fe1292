#pragma once
// The combined draco mesh of one graphic: every triangle mesh of the graphic laid end to end in a
// single draco mesh, encoded with one fixed set of settings.
#include <memory>
#include <vector>

#include "graphic/draco.h"
#include "host/graphic_primitives.h"

namespace Tarvel {

// Builds and encodes the one draco mesh per graphic that the hybrid and the Draco converter
// write. Points are the meshes' positions in list order (mesh k's position i is point base_k + i),
// faces their triangles in the same order, and every point carries POSITION, NORMAL (zero for a
// mesh without normals) and a third attribute that tells the two converters apart.
class DracoMeshEncoding {
public:
    // Bits of the quantized attributes (POSITION, TEX_COORD, NORMAL, GENERIC) and the encoder's
    // speeds; fixed, as viewers rely on them.
    static constexpr int kQuantizationBits = 14;
    static constexpr int kEncodingSpeed = 3;
    static constexpr int kDecodingSpeed = 3;

    // The hybrid converter's mesh: GENERIC (one unsigned 64-bit value) holds the selection id of
    // each point's kernel mesh. A mesh without selection info throws "Uninitialized UnknownPTR".
    static std::unique_ptr<draco::Mesh> WithSelectionIds(const std::vector<TRGrMesh*>& meshes);
    // The Draco converter's mesh: COLOR (RGBA bytes, normalized) holds the material's colour and
    // opacity at every point; opaque white when there is no material.
    static std::unique_ptr<draco::Mesh> WithColor(const std::vector<TRGrMesh*>& meshes,
                                                  const TRMaterialInfo* material);

    // Deduplicates the mesh's attribute values and points (when it has faces) as draco does, and
    // encodes it.
    static draco::EncoderBuffer Encode(draco::Mesh& mesh);
    // The encoding alone, with the settings above, of a mesh deduplicated already. A failure adds
    // "Failed to encode the mesh." at level 2 to the kernel's message log and returns what the
    // encoder left in its buffer, possibly nothing.
    static draco::EncoderBuffer EncodeDeduplicated(const draco::Mesh& mesh);
};

} // namespace Tarvel

// The "meshes" array: per mesh its id, its geometry (positions, normals and face indices in the
// plain form; one draco mesh of all meshes after the array in the hybrid form), its loops and its
// properties.
#include "graphic/container_writer.h"
#include "graphic/draco_mesh_encoding.h"
#include "host/base64.h"

namespace Tarvel {

using namespace GraphicJson;

namespace {

// Adds to the array that is already open, without nesting: two positions give six numbers in a
// row.
void WriteFlat(GraphicJsonWriter& writer, double x, double y, double z)
{
    writer.Number(x);
    writer.Number(y);
    writer.Number(z);
}

// One inner array per loop: loops {0, 1, 2} and {3, 4} give [[0,1,2],[3,4]]. A mesh without loops
// still gets the key, with an empty array.
void WriteLoops(GraphicJsonWriter& writer, const TRGrMesh& mesh)
{
    writer.Key(kLoopsKey);
    writer.StartArray();
    for (const std::vector<int>& loop : mesh.GetLoops()) {
        writer.StartArray();
        for (const int index : loop) {
            writer.Int(index);
        }
        writer.EndArray();
    }
    writer.EndArray();
}

} // namespace

void ContainerWriter::ConvertMeshes()
{
    const std::vector<TRGrMesh*>& meshes = primitives_.getMeshes();
    // Leaves before any key is written, so a container without meshes has neither "meshes" nor, in
    // the hybrid form, "dracoMesh".
    if (meshes.empty()) {
        return;
    }
    writer_.Key(kMeshesKey);
    writer_.StartArray();
    for (const TRGrMesh* mesh : meshes) {
        int32_t id = 0, operationId = 0, importId = 0;
        std::string importName;
        mesh->GetSelInfoValues(id, operationId, importId, importName);
        writer_.StartObject();
        writer_.Key(kIdKey);
        writer_.Int(id);
        if (format_ == GraphicFormat::Plain) {
            ConvertMeshGeometry(*mesh);
        }
        WriteLoops(writer_, *mesh);
        writer_.Key(kPropertiesKey);
        writer_.StartObject();
        // The operation id from the selection info wins. Only when it is zero or negative does
        // ConvertOperationId look one up in the database by the mesh's id; either branch writes
        // the key exactly once.
        if (operationId > 0) {
            writer_.Key(kOperationIdKey);
            writer_.Int(operationId);
        } else {
            ConvertOperationId(id);
        }
        ConvertMaterialInfo(mesh->GetMaterialInfo());
        ConvertSurfaceProperties(*mesh);
        // The hybrid form passes an empty label in place of the mesh's own.
        ConvertLabelAndImport(format_ == GraphicFormat::Plain ? mesh->GetLabel() : std::string(), importId, importName);
        writer_.EndObject();
        writer_.EndObject();
    }
    writer_.EndArray();
    // Runs after the array is closed, so the combined mesh becomes a member of the container
    // beside "meshes".
    if (format_ == GraphicFormat::Hybrid) {
        ConvertDracoMesh(meshes);
    }
}

void ContainerWriter::ConvertMeshGeometry(const TRGrMesh& mesh)
{
    writer_.Key(kVerticesKey);
    writer_.StartArray();
    const int positions = mesh.GetNofPositions();
    for (int index = 0; index < positions; ++index) {
        const TRGrPosition p = mesh.GetPositionAt(index);
        WriteFlat(writer_, p.x, p.y, p.z);
    }
    writer_.EndArray();
    // The key is left out for a mesh without normals, rather than written with an empty array.
    if (mesh.HasNormals()) {
        writer_.Key(kNormalsKey);
        writer_.StartArray();
        const int normals = mesh.GetNofNormals();
        for (int index = 0; index < normals; ++index) {
            const TRGrVector n = mesh.GetNormalAt(index);
            WriteFlat(writer_, n.x, n.y, n.z);
        }
        writer_.EndArray();
    }
    // The vertex indices of every face, face after face, without the faces' counts.
    writer_.Key(kIndicesKey);
    writer_.StartArray();
    const int faces = mesh.GetNumberOfFaces();
    // Tracks the walk through the face list and must start at 0 for every mesh.
    int cursor = 0;
    for (int face = 0; face < faces; ++face) {
        const int* next = mesh.GetNextFace(cursor);
        // The first element of a face is its vertex count and the indices follow, so k starts at
        // 1: a face {3, 7, 8, 9} writes 7, 8, 9.
        for (int k = 1; k <= next[0]; ++k) {
            writer_.Int(next[k]);
        }
    }
    writer_.EndArray();
}

// Also after a failed encoding, with whatever bytes the encoder left (possibly none: "").
void ContainerWriter::ConvertDracoMesh(const std::vector<TRGrMesh*>& meshes)
{
    const std::unique_ptr<draco::Mesh> mesh = DracoMeshEncoding::WithSelectionIds(meshes);
    const draco::EncoderBuffer encoded = DracoMeshEncoding::Encode(*mesh);
    writer_.Key(kDracoMeshKey);
    // The encoded bytes are binary and may contain NUL, where Text would stop; Base64 keeps them
    // whole.
    writer_.Text(Base64::Encode(encoded.data(), encoded.size()));
}

} // namespace Tarvel

// The "meshes" array: per mesh its positions, normals, face indices, loops and properties.
#include "graphic/graphic_converter.h"
#include "graphic/graphic_keys.h"
#include "graphic/json_geometry.h"

namespace Tarvel {

using namespace GraphicJson;

namespace {

// The arrays of a large mesh are sized once instead of growing, which in a pool allocator would
// leave every smaller copy behind.
void Reserve(Value& array, long long count, Allocator& allocator)
{
    array.Reserve(static_cast<rapidjson::SizeType>(count), allocator);
}

Value Positions(const TRGrMesh& mesh, Allocator& allocator)
{
    Value vertices(rapidjson::kArrayType);
    const int count = mesh.GetNofPositions();
    Reserve(vertices, 3LL * count, allocator);
    for (int index = 0; index < count; ++index) {
        PushPosition(vertices, mesh.GetPositionAt(index), allocator);
    }
    return vertices;
}

Value Normals(const TRGrMesh& mesh, Allocator& allocator)
{
    Value normals(rapidjson::kArrayType);
    const int count = mesh.GetNofNormals();
    Reserve(normals, 3LL * count, allocator);
    for (int index = 0; index < count; ++index) {
        PushDirection(normals, mesh.GetNormalAt(index), allocator);
    }
    return normals;
}

// The vertex indices of every face, face after face, without the faces' counts.
Value Indices(const TRGrMesh& mesh, Allocator& allocator)
{
    Value indices(rapidjson::kArrayType);
    const int faces = mesh.GetNumberOfFaces();
    Reserve(indices, 3LL * faces, allocator);  // triangles, as tessellations mostly are
    int cursor = 0;
    for (int face = 0; face < faces; ++face) {
        const int* next = mesh.GetNextFace(cursor);
        for (int k = 1; k <= next[0]; ++k) {
            JsonUtilities::PushBack(indices, {next[k]}, allocator);
        }
    }
    return indices;
}

Value Loops(const TRGrMesh& mesh, Allocator& allocator)
{
    Value loops(rapidjson::kArrayType);
    for (const std::vector<int>& loop : mesh.GetLoops()) {
        Value indices(rapidjson::kArrayType);
        Reserve(indices, static_cast<long long>(loop.size()), allocator);
        for (const int index : loop) {
            JsonUtilities::PushBack(indices, {index}, allocator);
        }
        loops.PushBack(indices, allocator);
    }
    return loops;
}

}  // namespace

void GraphicConverter::ConvertMeshes(Value& container, Allocator& allocator)
{
    const std::vector<TRGrMesh*>& meshes = sortVisitor.getMeshes();
    if (meshes.empty()) {
        return;
    }
    Value array(rapidjson::kArrayType);
    for (const TRGrMesh* mesh : meshes) {
        int32_t id = 0, operationId = 0, importId = 0;
        std::string importName;
        mesh->GetSelInfoValues(id, operationId, importId, importName);

        Value entry(rapidjson::kObjectType);
        JsonUtilities::AddMember(entry, kIdKey, id, allocator);
        ConvertMeshGeometry(*mesh, entry, allocator);
        Value loops = Loops(*mesh, allocator);
        JsonUtilities::AddMember(entry, kLoopsKey, loops, allocator);

        Value properties(rapidjson::kObjectType);
        if (operationId > 0) {
            JsonUtilities::AddMember(properties, kOperationIdKey, operationId, allocator);
        } else {
            ConvertOperationId(id, properties, allocator);
        }
        ConvertMaterialInfo(mesh->GetMaterialInfo(), properties, allocator);
        ConvertSurfaceProperties(*mesh, properties, allocator);
        AddLabelAndImport(mesh->GetLabel(), importId, importName, properties, allocator);
        JsonUtilities::AddMember(entry, kPropertiesKey, properties, allocator);
        array.PushBack(entry, allocator);
    }
    JsonUtilities::AddMember(container, kMeshesKey, array, allocator);
    ConvertCombinedMesh(meshes, container, allocator);
}

void GraphicConverter::ConvertMeshGeometry(const TRGrMesh& mesh, Value& entry, Allocator& allocator) const
{
    Value vertices = Positions(mesh, allocator);
    JsonUtilities::AddMember(entry, kVerticesKey, vertices, allocator);
    if (mesh.HasNormals()) {
        Value normals = Normals(mesh, allocator);
        JsonUtilities::AddMember(entry, kNormalsKey, normals, allocator);
    }
    Value indices = Indices(mesh, allocator);
    JsonUtilities::AddMember(entry, kIndicesKey, indices, allocator);
}

void GraphicConverter::ConvertCombinedMesh(const std::vector<TRGrMesh*>&, Value&, Allocator&) const {}

}  // namespace Tarvel

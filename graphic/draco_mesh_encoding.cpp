#include "graphic/draco_mesh_encoding.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>

#include "graphic/draco_deduplication.h"
#include "graphic/material_block.h"
#include "host/services.h"

namespace Tarvel {

namespace {

// The third attribute of a variant: its layout and the value that every point of one kernel
// mesh carries (the same for all points of that mesh).
struct PointLabel {
    draco::GeometryAttribute::Type type;
    int8_t components;
    draco::DataType dataType;
    bool normalized;
    int64_t byteStride;
    // Writes the value of the points of `mesh` into `value` (byteStride bytes).
    std::function<void(const TRGrMesh& mesh, uint8_t* value)> valueOf;
};

int AddAttribute(draco::Mesh& mesh, draco::GeometryAttribute::Type type, int8_t components, draco::DataType dataType,
                 bool normalized, int64_t byteStride)
{
    draco::GeometryAttribute attribute;
    attribute.Init(type, nullptr, components, dataType, normalized, byteStride, 0);
    // Identity mapping: value k belongs to point k. The values start zeroed.
    return mesh.AddAttribute(attribute, true, mesh.num_points());
}

void WriteFloats(draco::PointAttribute& attribute, uint32_t point, double x, double y, double z)
{
    const float value[3] = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    std::memcpy(attribute.GetAddress(draco::AttributeValueIndex(point)), value, sizeof(value));
}

// One byte of a colour channel: the material block's colour value, its low 8 bits.
uint8_t ChannelByte(double value)
{
    return static_cast<uint8_t>(ColorByte(value));
}

// The selection id as an unsigned 64-bit number whose upper 32 bits are zero.
void SelectionIdOf(const TRGrMesh& mesh, uint8_t* value)
{
    const uint64_t id = static_cast<uint32_t>(mesh.GetSelInfo()->GetId());
    std::memcpy(value, &id, sizeof(id));
}

// The triangles of one kernel mesh, appended at `face` with its points counted from `base`. A
// face record of fewer than three indices is no triangle and is skipped; one of more gives its
// first three. An index outside the mesh's positions would name another mesh's point (or none)
// and is refused.
void AddFaces(draco::Mesh& combined, const TRGrMesh& mesh, size_t meshIndex, uint32_t base, uint32_t& face)
{
    const int positions = mesh.GetNofPositions();
    const int faces = mesh.GetNumberOfFaces();
    int cursor = 0;
    for (int k = 0; k < faces; ++k) {
        const int* record = mesh.GetNextFace(cursor);
        if (record[0] < 3) {
            continue;
        }
        draco::Mesh::Face triangle;
        for (int corner = 0; corner < 3; ++corner) {
            const int index = record[1 + corner];
            if (index < 0 || index >= positions) {
                throw std::runtime_error("Face " + std::to_string(k) + " of mesh " + std::to_string(meshIndex) +
                                         " names position " + std::to_string(index) + ", but the mesh has " +
                                         std::to_string(positions) + " positions.");
            }
            triangle[corner] = draco::PointIndex(base + static_cast<uint32_t>(index));
        }
        combined.SetFace(draco::FaceIndex(face++), triangle);
    }
}

// draco's encoder cannot quantize a coordinate that is not a number: it would read far out of its
// tables and bring the kernel down.
void RefuseNaN(const TRGrPosition& position, int index, size_t meshIndex)
{
    if (std::isnan(position.x) || std::isnan(position.y) || std::isnan(position.z)) {
        throw std::runtime_error("Position " + std::to_string(index) + " of mesh " + std::to_string(meshIndex) +
                                 " has a coordinate that is not a number, which a Draco mesh cannot hold.");
    }
}

std::unique_ptr<draco::Mesh> Build(const std::vector<TRGrMesh*>& meshes, const PointLabel& label)
{
    uint32_t pointCount = 0;
    uint32_t faceCount = 0;
    for (const TRGrMesh* mesh : meshes) {
        pointCount += static_cast<uint32_t>(mesh->GetNofPositions());
        faceCount += static_cast<uint32_t>(mesh->GetNumberOfFaces());
    }

    // Sized once from the totals, so that values go straight into their buffers.
    auto combined = std::make_unique<draco::Mesh>();
    combined->SetNumFaces(faceCount);
    combined->set_num_points(pointCount);
    draco::PointAttribute& positions = *combined->attribute(
        AddAttribute(*combined, draco::GeometryAttribute::POSITION, 3, draco::DT_FLOAT32, false, 12));
    draco::PointAttribute& normals = *combined->attribute(
        AddAttribute(*combined, draco::GeometryAttribute::NORMAL, 3, draco::DT_FLOAT32, false, 12));
    draco::PointAttribute& labels = *combined->attribute(
        AddAttribute(*combined, label.type, label.components, label.dataType, label.normalized, label.byteStride));

    uint32_t face = 0;
    uint32_t base = 0;
    std::array<uint8_t, 8> value{};
    for (size_t m = 0; m < meshes.size(); ++m) {
        const TRGrMesh& mesh = *meshes[m];
        AddFaces(*combined, mesh, m, base, face);
        label.valueOf(mesh, value.data());
        const int nofPositions = mesh.GetNofPositions();
        for (int i = 0; i < nofPositions; ++i) {
            const TRGrPosition position = mesh.GetPositionAt(i);
            RefuseNaN(position, i, m);
            WriteFloats(positions, base + i, position.x, position.y, position.z);
            std::memcpy(labels.GetAddress(draco::AttributeValueIndex(base + i)), value.data(), label.byteStride);
        }
        if (mesh.HasNormals()) {
            // A mesh that offers fewer normals than positions keeps (0, 0, 0) for the rest.
            const int nofNormals = std::min(nofPositions, mesh.GetNofNormals());
            for (int i = 0; i < nofNormals; ++i) {
                const TRGrVector normal = mesh.GetNormalAt(i);
                WriteFloats(normals, base + i, normal.x, normal.y, normal.z);
            }
        }
        base += static_cast<uint32_t>(nofPositions);
    }
    // Skipped face records leave the list shorter than the sum of the face counts.
    combined->SetNumFaces(face);
    return combined;
}

} // namespace

std::unique_ptr<draco::Mesh> DracoMeshEncoding::WithSelectionIds(const std::vector<TRGrMesh*>& meshes)
{
    const PointLabel label{draco::GeometryAttribute::GENERIC, 1, draco::DT_UINT64, false, 8, &SelectionIdOf};
    return Build(meshes, label);
}

std::unique_ptr<draco::Mesh> DracoMeshEncoding::WithColor(const std::vector<TRGrMesh*>& meshes,
                                                          const TRMaterialInfo* material)
{
    std::array<uint8_t, 4> rgba = {255, 255, 255, 255};
    if (material != nullptr) {
        double red = 0.0;
        double green = 0.0;
        double blue = 0.0;
        TRMaterialInfo::GetRGB(material->GetColor(), red, green, blue);
        rgba = {ChannelByte(red), ChannelByte(green), ChannelByte(blue),
                ChannelByte(1.0 - material->GetTransparency())};
    }
    const PointLabel label{draco::GeometryAttribute::COLOR, 4, draco::DT_UINT8, true, 4,
                           [rgba](const TRGrMesh&, uint8_t* value) { std::memcpy(value, rgba.data(), rgba.size()); }};
    return Build(meshes, label);
}

draco::EncoderBuffer DracoMeshEncoding::Encode(draco::Mesh& mesh)
{
    if (mesh.num_faces() > 0) {
        DeduplicateAsDracoDoes(mesh);
    }
    return EncodeDeduplicated(mesh);
}

draco::EncoderBuffer DracoMeshEncoding::EncodeDeduplicated(const draco::Mesh& mesh)
{
    draco::Encoder encoder;
    encoder.SetAttributeQuantization(draco::GeometryAttribute::POSITION, kQuantizationBits);
    encoder.SetAttributeQuantization(draco::GeometryAttribute::TEX_COORD, kQuantizationBits);
    encoder.SetAttributeQuantization(draco::GeometryAttribute::NORMAL, kQuantizationBits);
    encoder.SetAttributeQuantization(draco::GeometryAttribute::GENERIC, kQuantizationBits);
    encoder.SetSpeedOptions(kEncodingSpeed, kDecodingSpeed);
    draco::EncoderBuffer buffer;
    if (!encoder.EncodeMeshToBuffer(mesh, &buffer).ok()) {
        VerboseInterface::AddMessage("Failed to encode the mesh.", 2);
    }
    return buffer;
}

} // namespace Tarvel

// The two draco-based converters on one graphic of several large meshes (10^5, 10^6 and 10^7
// triangles in all), against a baseline that builds the same draco mesh straight from flat arrays
// (floats, triangle indices, one third-attribute value per point), deduplicates it with draco's
// own functions and encodes it with the same settings: bare draco. Before measuring, each size
// checks that converter and baseline encode the same bytes. Beside the whole conversion, the
// converter's own part is measured on its own: reading the kernel meshes into draco's mesh
// against the baseline's build from flat arrays, and the module's deduplication against draco's.
//
// The meshes: grids on a wavy surface with one normal per position, two triangles per cell,
// side by side, each with its own selection id.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "bench_support.h"
#include "drawing_builder.h"
#include "graphic/draco.h"
#include "graphic/draco_converter.h"
#include "graphic/draco_deduplication.h"
#include "graphic/draco_mesh_encoding.h"
#include "graphic/hybrid_converter.h"
#include "host/base64.h"
#include "host/graphic_primitives.h"

namespace Tarvel {

using namespace TarvelApp;
namespace {

constexpr int kMeshesPerGraphic = 4;
constexpr int kBits = 14;
constexpr int kSpeed = 3;
// The graphic's material: (160, 160, 160) at opacity 0.75.
constexpr uint32_t kColor = 0xA0A0A0;
constexpr double kTransparency = 0.25;
constexpr uint8_t kRgba[4] = {160, 160, 160, 191};

// The meshes in the layout of the combined draco mesh, for the baseline.
struct FlatMeshes {
    std::vector<float> positions;
    std::vector<float> normals;
    std::vector<uint32_t> faces;     // three point indices per triangle
    std::vector<uint64_t> selection; // one per point
};

// A drawing whose one CAD entity carries `triangles` triangles in kMeshesPerGraphic meshes.
class MeshesDrawing {
public:
    explicit MeshesDrawing(int triangles) : entity_(drawing_.Object("TR_Entity", "Netze").Entity().EntityType(1))
    {
        TRMaterialInfo* material = new TRColorMatInfo();
        material->SetColor(kColor);
        material->SetTransparency(kTransparency);
        Graphic().SetMaterialInfo(material);
        for (int k = 0; k < kMeshesPerGraphic; ++k) {
            AddMesh(triangles / kMeshesPerGraphic, k);
        }
    }

    TRGraphicInfo& Graphic() const { return *entity_.Get().GetGraphicInfo(); }
    const FlatMeshes& Flat() const { return flat_; }
    const std::vector<TRGrMesh*>& Meshes() const { return meshes_; }
    int Triangles() const { return static_cast<int>(flat_.faces.size() / 3); }

private:
    void AddMesh(int triangles, int index)
    {
        const int cells = static_cast<int>(std::ceil(std::sqrt(triangles / 2.0)));
        const int side = cells + 1;
        const uint32_t base = static_cast<uint32_t>(flat_.positions.size() / 3);
        const uint64_t selectionId = 1000 + static_cast<uint64_t>(index);
        std::vector<TRGrPosition> positions;
        std::vector<TRGrVector> normals;
        for (int row = 0; row < side; ++row) {
            for (int column = 0; column < side; ++column) {
                const double x = column * 1.2345678901 + index * cells * 1.3, y = row * 0.9876543211;
                positions.push_back({x, y, 3.3 * std::sin(x * 0.1) * std::cos(y * 0.1)});
                TRGrVector normal(-0.33 * std::cos(x * 0.1) * std::cos(y * 0.1),
                                  0.33 * std::sin(x * 0.1) * std::sin(y * 0.1), 1.0);
                normal.Normalize();
                normals.push_back(normal);
                for (const double v : {positions.back().x, positions.back().y, positions.back().z}) {
                    flat_.positions.push_back(static_cast<float>(v));
                }
                for (const double v : {normal.x, normal.y, normal.z}) {
                    flat_.normals.push_back(static_cast<float>(v));
                }
                flat_.selection.push_back(selectionId);
            }
        }
        auto* mesh = new TRGrMesh();
        mesh->SetPositions(std::move(positions));
        mesh->SetNormals(std::move(normals));
        mesh->ReserveFaces(triangles, 3);
        for (int made = 0; made < triangles; ++made) {
            const int cell = made / 2, row = cell / cells, column = cell % cells;
            const int corner = row * side + column;
            const std::vector<int> face = made % 2 == 0
                                              ? std::vector<int>{corner, corner + 1, corner + side}
                                              : std::vector<int>{corner + 1, corner + side + 1, corner + side};
            mesh->AddFace(face);
            for (const int i : face) {
                flat_.faces.push_back(base + static_cast<uint32_t>(i));
            }
        }
        std::vector<int> boundary;
        for (int column = 0; column < side; ++column) {
            boundary.push_back(column);
        }
        for (int row = 1; row < side; ++row) {
            boundary.push_back(row * side + cells);
        }
        mesh->SetLoops({boundary});
        mesh->SetSelInfo(new SelInfo(static_cast<int32_t>(selectionId), 7));
        Graphic().AddPrimitive(mesh);
        meshes_.push_back(mesh);
    }

    DrawingBuilder drawing_;
    EntityBuilder entity_;
    FlatMeshes flat_;
    std::vector<TRGrMesh*> meshes_;
};

// The baseline's combined mesh from the flat arrays; `selection` chooses GENERIC selection ids
// over COLOR.
std::unique_ptr<draco::Mesh> BaselineMesh(const FlatMeshes& flat, bool selection)
{
    const uint32_t points = static_cast<uint32_t>(flat.positions.size() / 3);
    const uint32_t faces = static_cast<uint32_t>(flat.faces.size() / 3);
    auto mesh = std::make_unique<draco::Mesh>();
    mesh->SetNumFaces(faces);
    mesh->set_num_points(points);
    const auto add = [&](draco::GeometryAttribute::Type type, int8_t components, draco::DataType dataType,
                         bool normalized, int64_t stride) {
        draco::GeometryAttribute attribute;
        attribute.Init(type, nullptr, components, dataType, normalized, stride, 0);
        return mesh->attribute(mesh->AddAttribute(attribute, true, points));
    };
    draco::PointAttribute* positions = add(draco::GeometryAttribute::POSITION, 3, draco::DT_FLOAT32, false, 12);
    draco::PointAttribute* normals = add(draco::GeometryAttribute::NORMAL, 3, draco::DT_FLOAT32, false, 12);
    std::memcpy(positions->GetAddress(draco::AttributeValueIndex(0)), flat.positions.data(), points * 12);
    std::memcpy(normals->GetAddress(draco::AttributeValueIndex(0)), flat.normals.data(), points * 12);
    if (selection) {
        draco::PointAttribute* ids = add(draco::GeometryAttribute::GENERIC, 1, draco::DT_UINT64, false, 8);
        std::memcpy(ids->GetAddress(draco::AttributeValueIndex(0)), flat.selection.data(), points * 8);
    } else {
        draco::PointAttribute* colors = add(draco::GeometryAttribute::COLOR, 4, draco::DT_UINT8, true, 4);
        for (uint32_t p = 0; p < points; ++p) {
            std::memcpy(colors->GetAddress(draco::AttributeValueIndex(p)), kRgba, 4);
        }
    }
    for (uint32_t f = 0; f < faces; ++f) {
        mesh->SetFace(draco::FaceIndex(f),
                      {draco::PointIndex(flat.faces[3 * f]), draco::PointIndex(flat.faces[3 * f + 1]),
                       draco::PointIndex(flat.faces[3 * f + 2])});
    }
    return mesh;
}

// Draco's own deduplication of the mesh.
void DracosDeduplication(draco::Mesh& mesh)
{
    if (mesh.DeduplicateAttributeValues()) {
        mesh.DeduplicatePointIds();
    }
}

// Bare draco: the baseline's mesh deduplicated by draco and encoded with the converters' settings.
std::string BaselineBytes(const FlatMeshes& flat, bool selection)
{
    const std::unique_ptr<draco::Mesh> mesh = BaselineMesh(flat, selection);
    DracosDeduplication(*mesh);
    draco::Encoder encoder;
    for (const auto type : {draco::GeometryAttribute::POSITION, draco::GeometryAttribute::TEX_COORD,
                            draco::GeometryAttribute::NORMAL, draco::GeometryAttribute::GENERIC}) {
        encoder.SetAttributeQuantization(type, kBits);
    }
    encoder.SetSpeedOptions(kSpeed, kSpeed);
    draco::EncoderBuffer buffer;
    QuilletBench::Require(encoder.EncodeMeshToBuffer(*mesh, &buffer).ok(), "the baseline encodes its mesh");
    return std::string(buffer.data(), buffer.size());
}

std::string HybridText(const MeshesDrawing& drawing)
{
    HybridConverter converter;
    converter.SetOwnerId(3);
    converter.SetOwnerType(1);
    converter.SetTROwnerId(2);
    converter.Convert(drawing.Graphic(), false, GrObjectModified);
    std::ostringstream out;
    converter.GetConvertedObjects(out);
    return out.str();
}

std::string DracoBytes(const MeshesDrawing& drawing)
{
    DracoConverter converter;
    converter.Convert(drawing.Graphic(), false, GrObjectModified);
    std::vector<std::tuple<char*, unsigned long long>> buffers;
    converter.GetConvertedObjects(buffers);
    return std::string(std::get<0>(buffers.at(0)), std::get<1>(buffers.at(0)));
}

// The drawing of one size, built and checked once: converters and baseline encode alike. Only
// the size being measured is kept.
const MeshesDrawing& DrawingOf(int triangles)
{
    static std::unique_ptr<MeshesDrawing> drawing;
    static int size = 0;
    if (size != triangles) {
        drawing.reset();
        drawing = std::make_unique<MeshesDrawing>(triangles);
        size = triangles;
        const std::string selection = BaselineBytes(drawing->Flat(), true);
        QuilletBench::Require(
            HybridText(*drawing).find("\"dracoMesh\":\"" + Base64::Encode(selection.data(), selection.size()) + "\"") !=
                std::string::npos,
            "the hybrid converter's draco mesh is the baseline's at " + std::to_string(triangles) + " triangles");
        QuilletBench::Require(DracoBytes(*drawing) == BaselineBytes(drawing->Flat(), false),
                              "the Draco converter's buffer is the baseline's at " + std::to_string(triangles) +
                                  " triangles");
    }
    return *drawing;
}

void Report(benchmark::State& state, const MeshesDrawing& drawing, std::size_t bytes)
{
    state.counters["bytes_per_triangle"] = static_cast<double>(bytes) / drawing.Triangles();
}

void HybridConverterVsDraco(benchmark::State& state)
{
    const MeshesDrawing& drawing = DrawingOf(static_cast<int>(state.range(0)));
    QuilletBench::RunInterleaved(
        state, drawing.Triangles(), [&drawing] { benchmark::DoNotOptimize(HybridText(drawing).data()); },
        [&drawing] { benchmark::DoNotOptimize(BaselineBytes(drawing.Flat(), true).data()); });
    Report(state, drawing, HybridText(drawing).size());
}

void DracoConverterVsDraco(benchmark::State& state)
{
    const MeshesDrawing& drawing = DrawingOf(static_cast<int>(state.range(0)));
    QuilletBench::RunInterleaved(
        state, drawing.Triangles(), [&drawing] { benchmark::DoNotOptimize(DracoBytes(drawing).data()); },
        [&drawing] { benchmark::DoNotOptimize(BaselineBytes(drawing.Flat(), false).data()); });
    Report(state, drawing, DracoBytes(drawing).size());
}

// The converter's own part: the kernel meshes read into draco's mesh, against the baseline's
// build of the same mesh from flat arrays.
void MeshBuildVsFlatArrays(benchmark::State& state)
{
    const MeshesDrawing& drawing = DrawingOf(static_cast<int>(state.range(0)));
    TRMaterialInfo* material = drawing.Graphic().GetMaterialInfo();
    QuilletBench::RunInterleaved(
        state, drawing.Triangles(),
        [&drawing, material] { benchmark::DoNotOptimize(DracoMeshEncoding::WithColor(drawing.Meshes(), material)); },
        [&drawing] { benchmark::DoNotOptimize(BaselineMesh(drawing.Flat(), false)); });
}

// The module's deduplication against draco's, each on a mesh built for it (the same build).
void DeduplicationVsDracos(benchmark::State& state)
{
    const MeshesDrawing& drawing = DrawingOf(static_cast<int>(state.range(0)));
    QuilletBench::RunInterleaved(
        state, drawing.Triangles(),
        [&drawing] {
            const std::unique_ptr<draco::Mesh> mesh = BaselineMesh(drawing.Flat(), false);
            DeduplicateAsDracoDoes(*mesh);
            benchmark::DoNotOptimize(mesh->num_points());
        },
        [&drawing] {
            const std::unique_ptr<draco::Mesh> mesh = BaselineMesh(drawing.Flat(), false);
            DracosDeduplication(*mesh);
            benchmark::DoNotOptimize(mesh->num_points());
        });
}

} // namespace
} // namespace Tarvel

int main(int argc, char** argv)
{
    const QuilletBench::Plan plan = QuilletBench::PlanOf(argc, argv, {100'000, 1'000'000, 10'000'000});
    const int repetitions[] = {10, 5, 3};
    for (std::size_t k = 0; k < plan.sizes.size(); ++k) {
        QuilletBench::Register("HybridConverter", plan.sizes[k], repetitions[k], plan, Tarvel::HybridConverterVsDraco);
        QuilletBench::Register("DracoConverter", plan.sizes[k], repetitions[k], plan, Tarvel::DracoConverterVsDraco);
        QuilletBench::Register("MeshBuild", plan.sizes[k], repetitions[k], plan, Tarvel::MeshBuildVsFlatArrays);
        QuilletBench::Register("Deduplication", plan.sizes[k], repetitions[k], plan, Tarvel::DeduplicationVsDracos);
    }
    return QuilletBench::RunAll(argc, argv);
}

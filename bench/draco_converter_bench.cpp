// The two draco-based converters on one graphic of several large meshes (10^5 and 10^6 triangles
// in all), against a baseline that builds the same draco mesh straight from flat arrays (floats,
// triangle indices, one third-attribute value per point) and runs the same deduplication and
// encoder settings. Before measuring, each size checks that converter and baseline encode the
// same bytes. Counters: triangles per second and encoded bytes per triangle.
//
// The meshes: grids on a wavy surface with one normal per position, two triangles per cell,
// side by side, each with its own selection id.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "drawing_builder.h"
#include "graphic/draco.h"
#include "graphic/draco_converter.h"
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
            const std::vector<int> face = made % 2 == 0 ? std::vector<int>{corner, corner + 1, corner + side}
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
    }

    DrawingBuilder drawing_;
    EntityBuilder entity_;
    FlatMeshes flat_;
};

// The baseline: the combined mesh from the flat arrays, deduplicated and encoded with the
// converters' settings; `selection` chooses GENERIC selection ids over COLOR.
std::string BaselineBytes(const FlatMeshes& flat, bool selection)
{
    const uint32_t points = static_cast<uint32_t>(flat.positions.size() / 3);
    const uint32_t faces = static_cast<uint32_t>(flat.faces.size() / 3);
    draco::Mesh mesh;
    mesh.SetNumFaces(faces);
    mesh.set_num_points(points);
    const auto add = [&](draco::GeometryAttribute::Type type, int8_t components, draco::DataType dataType,
                         bool normalized, int64_t stride) {
        draco::GeometryAttribute attribute;
        attribute.Init(type, nullptr, components, dataType, normalized, stride, 0);
        return mesh.attribute(mesh.AddAttribute(attribute, true, points));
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
        mesh.SetFace(draco::FaceIndex(f), {draco::PointIndex(flat.faces[3 * f]), draco::PointIndex(flat.faces[3 * f + 1]),
                                           draco::PointIndex(flat.faces[3 * f + 2])});
    }
    if (mesh.DeduplicateAttributeValues()) {
        mesh.DeduplicatePointIds();
    }
    draco::Encoder encoder;
    for (const auto type : {draco::GeometryAttribute::POSITION, draco::GeometryAttribute::TEX_COORD,
                            draco::GeometryAttribute::NORMAL, draco::GeometryAttribute::GENERIC}) {
        encoder.SetAttributeQuantization(type, kBits);
    }
    encoder.SetSpeedOptions(kSpeed, kSpeed);
    draco::EncoderBuffer buffer;
    if (!encoder.EncodeMeshToBuffer(mesh, &buffer).ok()) {
        std::fprintf(stderr, "the baseline cannot encode its mesh\n");
        std::abort();
    }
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

// One drawing per size, built once and checked once: converters and baseline encode alike.
const MeshesDrawing& DrawingOf(int triangles)
{
    static std::map<int, std::unique_ptr<MeshesDrawing>> drawings;
    auto& drawing = drawings[triangles];
    if (!drawing) {
        drawing = std::make_unique<MeshesDrawing>(triangles);
        const std::string hybrid = HybridText(*drawing);
        if (hybrid.find("\"dracoMesh\":\"" + Base64::Encode(BaselineBytes(drawing->Flat(), true).data(),
                                                           BaselineBytes(drawing->Flat(), true).size()) + "\"") ==
                std::string::npos ||
            DracoBytes(*drawing) != BaselineBytes(drawing->Flat(), false)) {
            std::fprintf(stderr, "converter and baseline differ at %d triangles\n", triangles);
            std::abort();
        }
    }
    return *drawing;
}

void Report(benchmark::State& state, const MeshesDrawing& drawing, size_t bytes)
{
    state.counters["triangles/s"] =
        benchmark::Counter(static_cast<double>(drawing.Triangles()), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["bytes/triangle"] = static_cast<double>(bytes) / drawing.Triangles();
}

void BM_HybridConverter(benchmark::State& state)
{
    const MeshesDrawing& drawing = DrawingOf(static_cast<int>(state.range(0)));
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = HybridText(drawing);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    Report(state, drawing, bytes);
}

void BM_HybridBaseline(benchmark::State& state)
{
    const MeshesDrawing& drawing = DrawingOf(static_cast<int>(state.range(0)));
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string encoded = BaselineBytes(drawing.Flat(), true);
        bytes = encoded.size();
        benchmark::DoNotOptimize(encoded.data());
    }
    Report(state, drawing, bytes);
}

void BM_DracoConverter(benchmark::State& state)
{
    const MeshesDrawing& drawing = DrawingOf(static_cast<int>(state.range(0)));
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string encoded = DracoBytes(drawing);
        bytes = encoded.size();
        benchmark::DoNotOptimize(encoded.data());
    }
    Report(state, drawing, bytes);
}

void BM_DracoBaseline(benchmark::State& state)
{
    const MeshesDrawing& drawing = DrawingOf(static_cast<int>(state.range(0)));
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string encoded = BaselineBytes(drawing.Flat(), false);
        bytes = encoded.size();
        benchmark::DoNotOptimize(encoded.data());
    }
    Report(state, drawing, bytes);
}

// The fastest of the repetitions is the least disturbed by other work on the machine; compare
// those (--benchmark_repetitions=N).
double Fastest(const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); }

BENCHMARK(BM_HybridConverter)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_HybridBaseline)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_DracoConverter)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_DracoBaseline)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);

} // namespace
} // namespace Tarvel

BENCHMARK_MAIN();

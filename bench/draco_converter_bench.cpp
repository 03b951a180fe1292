// The two draco-based converters on one graphic of several large meshes (10^5, 10^6 and 10^7
// triangles in all), each against the fastest way to make its bytes with draco straight: a
// baseline that builds the same draco mesh from flat arrays (floats, triangle indices, one
// third-attribute value per point) and encodes it with the same settings. The converters must
// deduplicate every mesh, as they cannot know that it has no shared points; the baseline knows.
// So each converter is measured twice:
// - on meshes without shared points, against bare draco, which encodes without deduplicating and
//   writes the same bytes ("HybridConverter", "DracoConverter");
// - on meshes whose points are listed again where rows of cells meet, as a tessellation in strips
//   lists them, against draco with its own deduplication ("...SharedPoints").
// The Draco converter's bytes stay in its buffer, the baseline's in draco's encoder buffer. The
// hybrid converter's are its whole graphic JSON document: the baseline writes the same document
// with rapidjson's Writer into a StringBuffer that it keeps from call to call, the draco mesh as
// the kernel's Base64 text, and delivers it into a std::ostringstream as graphic_baseline.h does.
// Before measuring, each size and kind of mesh checks that converters and baseline make the same
// bytes. Beside the whole conversion, the converter's own part is measured on its own: reading the
// kernel meshes into draco's mesh against the baseline's build from flat arrays, and the module's
// deduplication against draco's, on both kinds of mesh.
//
// The meshes: grids on a wavy surface with one normal per position, two triangles per cell, side
// by side, each with its own selection id.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "bench_support.h"
#include "drawing_builder.h"
#include "graphic/draco.h"
#include "graphic/draco_converter.h"
#include "graphic/draco_deduplication.h"
#include "graphic/draco_mesh_encoding.h"
#include "graphic/hybrid_converter.h"
#include "graphic_baseline.h"
#include "grid_mesh.h"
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
// Every mesh's operation id.
constexpr int32_t kOperationId = 7;

using QuilletBench::Layout;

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
    MeshesDrawing(int triangles, Layout layout)
        : layout_(layout), entity_(drawing_.Object("TR_Entity", "Netze").Entity().EntityType(1))
    {
        TRMaterialInfo* material = new TRColorMatInfo();
        material->SetColor(kColor);
        material->SetTransparency(kTransparency);
        Graphic().SetMaterialInfo(material);
        for (int k = 0; k < kMeshesPerGraphic; ++k) {
            AddMesh(triangles / kMeshesPerGraphic, k);
        }
    }

    Layout GetLayout() const { return layout_; }
    TRGraphicInfo& Graphic() const { return *entity_.Get().GetGraphicInfo(); }
    const FlatMeshes& Flat() const { return flat_; }
    const std::vector<TRGrMesh*>& Meshes() const { return meshes_; }
    int Triangles() const { return static_cast<int>(flat_.faces.size() / 3); }

private:
    void AddMesh(int triangles, int index)
    {
        // Beside the meshes before it, as far along x as a grid is wide, and then some.
        const double xOffset = index * std::ceil(std::sqrt(triangles / 2.0)) * 1.3;
        QuilletBench::GridMesh grid(triangles, layout_, xOffset);
        const uint32_t base = static_cast<uint32_t>(flat_.positions.size() / 3);
        const uint64_t selectionId = 1000 + static_cast<uint64_t>(index);
        for (std::size_t point = 0; point < grid.positions.size(); ++point) {
            const TRGrPosition& p = grid.positions[point];
            const TRGrVector& n = grid.normals[point];
            flat_.positions.insert(flat_.positions.end(),
                                   {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)});
            flat_.normals.insert(flat_.normals.end(),
                                 {static_cast<float>(n.x), static_cast<float>(n.y), static_cast<float>(n.z)});
            flat_.selection.push_back(selectionId);
        }
        for (const int i : grid.faces) {
            flat_.faces.push_back(base + static_cast<uint32_t>(i));
        }
        const std::vector<int> boundary = grid.boundary;
        TRGrMesh* mesh = std::move(grid).IntoMesh();
        mesh->SetLoops({boundary});
        mesh->SetSelInfo(new SelInfo(static_cast<int32_t>(selectionId), kOperationId));
        Graphic().AddPrimitive(mesh);
        meshes_.push_back(mesh);
    }

    Layout layout_;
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

// The baseline's encoded mesh: built from the flat arrays, deduplicated by draco where the mesh
// has shared points, encoded with the converters' settings.
draco::EncoderBuffer BaselineBuffer(const MeshesDrawing& drawing, bool selection)
{
    const std::unique_ptr<draco::Mesh> mesh = BaselineMesh(drawing.Flat(), selection);
    if (drawing.GetLayout() == Layout::SharedPoints) {
        DracosDeduplication(*mesh);
    }
    draco::Encoder encoder;
    for (const auto type : {draco::GeometryAttribute::POSITION, draco::GeometryAttribute::TEX_COORD,
                            draco::GeometryAttribute::NORMAL, draco::GeometryAttribute::GENERIC}) {
        encoder.SetAttributeQuantization(type, kBits);
    }
    encoder.SetSpeedOptions(kSpeed, kSpeed);
    draco::EncoderBuffer buffer;
    QuilletBench::Require(encoder.EncodeMeshToBuffer(*mesh, &buffer).ok(), "the baseline encodes its mesh");
    return buffer;
}

std::string_view BytesOf(const draco::EncoderBuffer& buffer)
{
    return std::string_view(buffer.data(), buffer.size());
}

// The hybrid converter's document written straight, with the draco mesh of the baseline.
class HybridBaseline {
public:
    explicit HybridBaseline(rapidjson::StringBuffer& buffer) : writer_(buffer) {}

    void Write(const MeshesDrawing& drawing)
    {
        writer_.StartObject();
        writer_.Key("containers");
        writer_.StartArray();
        writer_.StartObject();
        writer_.Key("id");
        writer_.Int(3);
        writer_.Key("owner");
        writer_.Int(2);
        writer_.Key("type");
        writer_.Int(1);
        writer_.Key("properties");
        WriteContainerProperties(drawing.Graphic());
        writer_.Key("meshes");
        writer_.StartArray();
        for (const TRGrMesh* mesh : drawing.Meshes()) {
            writer_.StartObject();
            writer_.Key("id");
            writer_.Int(mesh->GetSelInfo()->GetId());
            writer_.Key("loops");
            writer_.StartArray();
            for (const std::vector<int>& loop : mesh->GetLoops()) {
                writer_.StartArray();
                for (const int index : loop) {
                    writer_.Int(index);
                }
                writer_.EndArray();
            }
            writer_.EndArray();
            writer_.Key("properties");
            writer_.StartObject();
            writer_.Key("operationId");
            writer_.Int(mesh->GetSelInfo()->GetOperationId());
            writer_.Key("surface");
            writer_.StartObject();
            writer_.Key("type");
            writer_.String("any");
            writer_.EndObject();
            writer_.EndObject();
            writer_.EndObject();
        }
        writer_.EndArray();
        writer_.Key("dracoMesh");
        const draco::EncoderBuffer encoded = BaselineBuffer(drawing, true);
        const std::string text = Base64::Encode(encoded.data(), encoded.size());
        writer_.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
        writer_.EndObject();
        writer_.EndArray();
        writer_.Key("properties");
        writer_.StartObject();
        writer_.Key("version");
        writer_.Int(101);
        writer_.EndObject();
        writer_.EndObject();
    }

private:
    void Numbers(std::initializer_list<double> values)
    {
        writer_.StartArray();
        for (const double value : values) {
            QuilletBench::WriteRounded(writer_, value);
        }
        writer_.EndArray();
    }

    void WriteContainerProperties(const TRGraphicInfo& graphic)
    {
        writer_.StartObject();
        const TRMaterialInfo& material = *graphic.GetMaterialInfo();
        double rgb[3] = {0, 0, 0};
        TRMaterialInfo::GetRGB(material.GetColor(), rgb[0], rgb[1], rgb[2]);
        writer_.Key("material");
        writer_.StartObject();
        writer_.Key("color");
        writer_.StartArray();
        for (const double component : rgb) {
            writer_.Int(static_cast<int>(std::lround(component * 255.0)));
        }
        writer_.EndArray();
        writer_.Key("opacity");
        QuilletBench::WriteRounded(writer_, 1.0 - material.GetTransparency());
        writer_.EndObject();
        writer_.Key("layer");
        writer_.String(material.GetLayer().c_str());
        TRPoint3d lower, upper;
        graphic.GetBoundingBox(lower, upper);
        writer_.Key("min");
        Numbers({lower.GetX(), lower.GetY(), lower.GetZ()});
        writer_.Key("max");
        Numbers({upper.GetX(), upper.GetY(), upper.GetZ()});
        writer_.Key("chordHeightTol");
        QuilletBench::WriteRounded(writer_, graphic.GetChordHeightTolByMode());
        writer_.Key("angleTol");
        QuilletBench::WriteRounded(writer_, graphic.GetAngleTolByMode());
        writer_.EndObject();
    }

    rapidjson::Writer<rapidjson::StringBuffer> writer_;
};

std::string HybridBaselineText(const MeshesDrawing& drawing, rapidjson::StringBuffer& kept)
{
    return QuilletBench::DeliveredText(
        kept, [&drawing](rapidjson::StringBuffer& buffer) { HybridBaseline(buffer).Write(drawing); });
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
    return std::move(out).str();
}

// Calls `read` with the Draco converter's buffer of the graphic, where the converter keeps it.
template <class Read> void WithDracoBytes(const MeshesDrawing& drawing, Read&& read)
{
    DracoConverter converter;
    converter.Convert(drawing.Graphic(), false, GrObjectModified);
    std::vector<std::tuple<char*, unsigned long long>> buffers;
    converter.GetConvertedObjects(buffers);
    read(std::string_view(std::get<0>(buffers.at(0)), std::get<1>(buffers.at(0))));
}

// The drawing of one size and layout, built and checked once: converters and baseline make the
// same bytes. Only the drawing being measured is kept.
const MeshesDrawing& DrawingOf(int triangles, Layout layout)
{
    static std::unique_ptr<MeshesDrawing> drawing;
    static int size = 0;
    if (size != triangles || drawing->GetLayout() != layout) {
        drawing.reset();
        drawing = std::make_unique<MeshesDrawing>(triangles, layout);
        size = triangles;
        const std::string where =
            std::to_string(triangles) + " triangles" + (layout == Layout::SharedPoints ? " with shared points" : "");
        rapidjson::StringBuffer kept;
        QuilletBench::Require(HybridText(*drawing) == HybridBaselineText(*drawing, kept),
                              "the hybrid converter's document is the baseline's at " + where);
        WithDracoBytes(*drawing, [&](std::string_view bytes) {
            QuilletBench::Require(bytes == BytesOf(BaselineBuffer(*drawing, false)),
                                  "the Draco converter's buffer is the baseline's at " + where);
        });
    }
    return *drawing;
}

void Report(benchmark::State& state, const MeshesDrawing& drawing, std::size_t bytes)
{
    state.counters["bytes_per_triangle"] = static_cast<double>(bytes) / drawing.Triangles();
}

void HybridConverterVsDraco(benchmark::State& state, Layout layout)
{
    const MeshesDrawing& drawing = DrawingOf(static_cast<int>(state.range(0)), layout);
    // The baseline's buffer, kept for the whole size: the check has grown one like it.
    rapidjson::StringBuffer kept;
    HybridBaselineText(drawing, kept);
    QuilletBench::RunInterleaved(
        state, drawing.Triangles(), [&drawing] { benchmark::DoNotOptimize(HybridText(drawing).data()); },
        [&drawing, &kept] { benchmark::DoNotOptimize(HybridBaselineText(drawing, kept).data()); });
    Report(state, drawing, HybridText(drawing).size());
}

void DracoConverterVsDraco(benchmark::State& state, Layout layout)
{
    const MeshesDrawing& drawing = DrawingOf(static_cast<int>(state.range(0)), layout);
    QuilletBench::RunInterleaved(
        state, drawing.Triangles(),
        [&drawing] { WithDracoBytes(drawing, [](std::string_view bytes) { benchmark::DoNotOptimize(bytes.data()); }); },
        [&drawing] { benchmark::DoNotOptimize(BaselineBuffer(drawing, false).data()); });
    std::size_t bytes = 0;
    WithDracoBytes(drawing, [&bytes](std::string_view encoded) { bytes = encoded.size(); });
    Report(state, drawing, bytes);
}

// The converter's own part: the kernel meshes read into draco's mesh, against the baseline's
// build of the same mesh from flat arrays.
void MeshBuildVsFlatArrays(benchmark::State& state)
{
    const MeshesDrawing& drawing = DrawingOf(static_cast<int>(state.range(0)), Layout::Distinct);
    TRMaterialInfo* material = drawing.Graphic().GetMaterialInfo();
    QuilletBench::RunInterleaved(
        state, drawing.Triangles(),
        [&drawing, material] { benchmark::DoNotOptimize(DracoMeshEncoding::WithColor(drawing.Meshes(), material)); },
        [&drawing] { benchmark::DoNotOptimize(BaselineMesh(drawing.Flat(), false)); });
}

// The module's deduplication against draco's, each on a mesh built for it (the same build).
void DeduplicationVsDracos(benchmark::State& state, Layout layout)
{
    const MeshesDrawing& drawing = DrawingOf(static_cast<int>(state.range(0)), layout);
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
    using Tarvel::Layout;
    const QuilletBench::Plan plan = QuilletBench::PlanOf(argc, argv, {100'000, 1'000'000, 10'000'000});
    const int repetitions[] = {10, 5, 3};
    for (std::size_t k = 0; k < plan.sizes.size(); ++k) {
        const auto add = [&](const std::string& name, Layout layout, void (*run)(benchmark::State&, Layout)) {
            QuilletBench::Register(name, plan.sizes[k], repetitions[k], plan,
                                   [layout, run](benchmark::State& state) { run(state, layout); });
        };
        add("HybridConverter", Layout::Distinct, Tarvel::HybridConverterVsDraco);
        add("DracoConverter", Layout::Distinct, Tarvel::DracoConverterVsDraco);
        QuilletBench::Register("MeshBuild", plan.sizes[k], repetitions[k], plan, Tarvel::MeshBuildVsFlatArrays);
        add("Deduplication", Layout::Distinct, Tarvel::DeduplicationVsDracos);
        add("HybridConverterSharedPoints", Layout::SharedPoints, Tarvel::HybridConverterVsDraco);
        add("DracoConverterSharedPoints", Layout::SharedPoints, Tarvel::DracoConverterVsDraco);
        add("DeduplicationSharedPoints", Layout::SharedPoints, Tarvel::DeduplicationVsDracos);
    }
    return QuilletBench::RunAll(argc, argv);
}

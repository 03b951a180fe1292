// The plain graphic converter over one large mesh: time per triangle at 10^4, 10^5 and 10^6
// triangles, against a baseline that writes the same document with rapidjson's Writer straight
// into a StringBuffer, reading the same kernel mesh and rounding the same way. The baseline keeps
// its StringBuffer from call to call and clears it before each document, as a user of rapidjson
// who exports again and again keeps one, and delivers the text into a std::ostringstream as the
// converter delivers into one that holds text already: it takes the stream's string out, makes
// room for the document, appends it and puts the string back, so the text is copied once, into
// one block of its length. Each call hands its stream's text to its caller. Before measuring, each
// size checks that both produce the same bytes.
//
// The mesh: the benchmarks' grid (grid_mesh.h), each point once.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "bench_support.h"
#include "drawing_builder.h"
#include "graphic/graphic_converter.h"
#include "graphic_baseline.h"
#include "grid_mesh.h"
#include "host/graphic_primitives.h"

namespace Tarvel {

using namespace TarvelApp;
namespace {

// A drawing whose one CAD entity carries a mesh of `triangles` triangles.
class MeshDrawing {
public:
    explicit MeshDrawing(int triangles) : entity_(drawing_.Object("TR_Entity", "Netz").Entity())
    {
        TRGrMesh* mesh = QuilletBench::GridMesh(triangles, QuilletBench::Layout::Distinct, 0).IntoMesh();
        mesh->SetSelInfo(new SelInfo(0, 7));
        entity_.Get().GetGraphicInfo()->AddPrimitive(mesh);
        mesh_ = mesh;
    }

    TRGraphicInfo& Graphic() const { return *entity_.Get().GetGraphicInfo(); }
    const TRGrMesh& Mesh() const { return *mesh_; }
    int32_t EntityNumber() const { return entity_.IdNumber(); }
    int32_t OwnerNumber() const { return entity_.Get().GetOwnerId()->GetTRId(); }

private:
    // Must stay declared before entity_, which is initialized from it: members are initialized in
    // the order of their declaration.
    DrawingBuilder drawing_;
    EntityBuilder entity_;
    const TRGrMesh* mesh_ = nullptr;
};

std::string Converted(const MeshDrawing& drawing)
{
    GraphicConverter converter;
    // These three values come back in Baseline::Write as id, type and owner; if one side changes
    // alone, the comparison in Measure ends the program.
    converter.SetOwnerId(drawing.EntityNumber());
    converter.SetOwnerType(0);
    converter.SetTROwnerId(drawing.OwnerNumber());
    converter.Convert(drawing.Graphic(), false, GrObjectModified);
    std::ostringstream out;
    converter.GetConvertedObjects(out);
    return std::move(out).str();
}

// The baseline: the same document, written straight to rapidjson's Writer.
class Baseline {
public:
    // The writer keeps referring to the buffer, so the buffer must outlive this object.
    explicit Baseline(rapidjson::StringBuffer& buffer) : writer_(buffer) {}

    void Write(const MeshDrawing& drawing)
    {
        const TRGrMesh& mesh = drawing.Mesh();
        writer_.StartObject();
        Key("containers");
        writer_.StartArray();
        writer_.StartObject();
        Key("id");
        writer_.Int(drawing.EntityNumber());
        Key("owner");
        writer_.Int(drawing.OwnerNumber());
        Key("type");
        writer_.Int(0);
        Key("properties");
        WriteContainerProperties(drawing.Graphic());
        Key("meshes");
        writer_.StartArray();
        writer_.StartObject();
        Key("id");
        writer_.Int(0);
        Key("vertices");
        writer_.StartArray();
        for (int i = 0; i < mesh.GetNofPositions(); ++i) {
            const TRGrPosition p = mesh.GetPositionAt(i);
            Numbers({p.x, p.y, p.z});
        }
        writer_.EndArray();
        Key("normals");
        writer_.StartArray();
        for (int i = 0; i < mesh.GetNofNormals(); ++i) {
            const TRGrVector n = mesh.GetNormalAt(i);
            Numbers({n.x, n.y, n.z});
        }
        writer_.EndArray();
        Key("indices");
        writer_.StartArray();
        int cursor = 0;
        for (int face = 0; face < mesh.GetNumberOfFaces(); ++face) {
            // A face is its corner count followed by that many position indices, and the count is
            // not written: {3, 0, 1, 72} gives 0, 1, 72. The loop leaves cursor alone; GetNextFace
            // moves it on to the next face.
            const int* next = mesh.GetNextFace(cursor);
            for (int k = 1; k <= next[0]; ++k) {
                writer_.Int(next[k]);
            }
        }
        writer_.EndArray();
        // MeshDrawing sets no loops on its mesh, so the array stays empty.
        Key("loops");
        writer_.StartArray();
        writer_.EndArray();
        Key("properties");
        writer_.StartObject();
        Key("operationId");
        writer_.Int(7);
        Key("surface");
        writer_.StartObject();
        Key("type");
        writer_.String("any");
        writer_.EndObject();
        writer_.EndObject();
        writer_.EndObject();
        writer_.EndArray();
        writer_.EndObject();
        writer_.EndArray();
        Key("properties");
        writer_.StartObject();
        Key("version");
        writer_.Int(11);
        writer_.EndObject();
        writer_.EndObject();
    }

private:
    void Key(const char* key) { writer_.Key(key); }

    void Number(double x) { QuilletBench::WriteRounded(writer_, x); }

    void Numbers(std::initializer_list<double> values)
    {
        for (const double value : values) {
            Number(value);
        }
    }

    void WriteContainerProperties(const TRGraphicInfo& graphic)
    {
        // The box starts inside out, lower above upper, so that any ordinary point lies below the
        // one and above the other. Were nothing stored into the corners, these starting values
        // would be printed.
        TRPoint3d lower(9e20, 9e20, 9e20), upper(-9e20, -9e20, -9e20);
        graphic.GetBoundingBox(lower, upper);
        writer_.StartObject();
        Key("min");
        writer_.StartArray();
        Numbers({lower.GetX(), lower.GetY(), lower.GetZ()});
        writer_.EndArray();
        Key("max");
        writer_.StartArray();
        Numbers({upper.GetX(), upper.GetY(), upper.GetZ()});
        writer_.EndArray();
        Key("chordHeightTol");
        Number(graphic.GetChordHeightTolByMode());
        Key("angleTol");
        Number(graphic.GetAngleTolByMode());
        writer_.EndObject();
    }

    rapidjson::Writer<rapidjson::StringBuffer> writer_;
};

std::string BaselineText(const MeshDrawing& drawing, rapidjson::StringBuffer& kept)
{
    return QuilletBench::DeliveredText(
        kept, [&drawing](rapidjson::StringBuffer& buffer) { Baseline(buffer).Write(drawing); });
}

void Measure(benchmark::State& state)
{
    const int triangles = static_cast<int>(state.range(0));
    const MeshDrawing drawing(triangles);
    // The baseline's buffer, kept for the whole size: the check below has already grown it.
    rapidjson::StringBuffer kept;
    QuilletBench::Require(Converted(drawing) == BaselineText(drawing, kept),
                          "the converter and the baseline agree at " + std::to_string(triangles) + " triangles");
    QuilletBench::RunInterleaved(
        state, triangles, [&drawing] { benchmark::DoNotOptimize(Converted(drawing).data()); },
        [&drawing, &kept] { benchmark::DoNotOptimize(BaselineText(drawing, kept).data()); });
}

} // namespace
} // namespace Tarvel

int main(int argc, char** argv)
{
    // PlanOf must see the arguments before RunAll, which would refuse --smoke as unrecognized.
    const QuilletBench::Plan plan = QuilletBench::PlanOf(argc, argv, {10'000, 100'000, 1'000'000});
    // Matched to the sizes by position: 60 repetitions at 10,000 triangles, 7 at 1,000,000. A new
    // size needs an entry here at the same place.
    const int repetitions[] = {60, 20, 7};
    for (std::size_t k = 0; k < plan.sizes.size(); ++k) {
        QuilletBench::Register("GraphicConverter", plan.sizes[k], repetitions[k], plan, Tarvel::Measure);
    }
    return QuilletBench::RunAll(argc, argv);
}

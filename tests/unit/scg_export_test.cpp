// The SCG document: the file header without "Version", then the compact hashmap export, then
// the plain graphic export of the drawing's CAD entities, each embedded as it stands.
#include <gtest/gtest.h>

#include <memory>

#include "drawing_builder.h"
#include "graphic_builder.h"
#include "host/services.h"
#include "sample_drawing.h"
#include "service/dispatcher.h"
#include "service/quillet.h"
#include "stand_in_hooks.h"
#include "tests/unit/structure_test_support.h"
#include "tests/unit/thrown.h"

namespace Tarvel {

using namespace TarvelApp;
namespace {

// The text stops after a comma because the object count comes next and differs between the tests,
// which append it themselves.
constexpr char kHeader[] = R"({"header":{"Application":"Tarvel","Drawing":"Drawing","FileKind":"SCG",)"
                           R"("FileVersion":"11","Format":"34","KernelId":"1",)";

// The three parts in order, each as its own export writes it: the structure by the filter file,
// the graphic of the drawing's one CAD entity.
TEST(ScgExportTest, EmbedsTheHashmapAndTheGraphicExportsAsTheyStand)
{
    DrawingBuilder drawing;
    ObjectBuilder part = drawing.Object("TR_Part", "Säule");
    part.Member(Build::Number("length", 0.1));
    GraphicBuilder(part.Entity().Get()).Vertex({.id = 9}, {1.0000004, 2, 3.5});
    ScratchDirectory directory;
    StandIn::SetApplicationDirectory(directory.KernelPath());
    WriteWholeFile(directory.File("filterconfig.json"),
                   R"({"TR_DrawingRoot": {"$id": "id"}, "TR_Part": {"$name": "name", "length": {"name": "len"}}})");

    std::vector<AllMemb> args = {AllMemb(new AId(drawing.Root().Id()))};
    const AllMemb result = DispatchServiceFunction(nullptr, 8, args);
    EXPECT_EQ(result->GetAllAsString(),
              std::string(kHeader) + "\"ObjectCount\":\"3\"}," +
                  R"("structure":{"root":2,"currentProduct":0,"currentInstance":0,"testRoot":0,"tree":{)"
                  R"("2":{"name":"Säule","parent":1,"members":{"len":{"value":0.1,"type":"real"}}},)"
                  R"("1":{"id":1,"parent":null,"children":[2]}}},)"
                  R"("graphic":{"containers":[{"id":3,"owner":2,"type":0,"properties":{"min":[1.0,2.0,3.5],)"
                  R"("max":[1.0,2.0,3.5],"chordHeightTol":0.05,"angleTol":0.25},)"
                  R"("vertices":[{"id":9,"p":[1.0,2.0,3.5]}]}],"properties":{"version":11}}})");
}

TEST(ScgExportTest, ADrawingWithoutEntitiesHasOnlyTheGraphicProperties)
{
    DrawingBuilder drawing;
    drawing.Object("TR_Part", "Säule");
    ScratchDirectory directory;
    StandIn::SetApplicationDirectory(directory.KernelPath());
    WriteWholeFile(directory.File("filterconfig.json"), "{}");

    EXPECT_EQ(Quillet::ExportJSONScgStr(drawing.Root().Id()),
              std::string(kHeader) + "\"ObjectCount\":\"2\"}," +
                  R"("structure":{"root":0,"currentProduct":0,"currentInstance":0,"testRoot":0,"tree":{}},)" +
                  R"("graphic":{"properties":{"version":11}}})");
}

TEST(ScgExportTest, WithoutTheFilterFileNoGraphicIsConverted)
{
    const SampleDrawing sample = SampleDrawing::Build();
    ScratchDirectory directory;
    StandIn::SetApplicationDirectory(directory.KernelPath());

    EXPECT_EQ(ThrownBy([] { Quillet::ExportJSONScgStr(Grundklasse::GetZeichnung()->GetRootId()); }),
              Thrown::AsRuntimeError("File \"filterconfig.json\" not found!"));
    const TRId entity(sample.basePlateEntity);
    EXPECT_EQ(StandIn::PrepareGraphicCalls(*entity.GetCADEntity()), 0);
}

} // namespace
} // namespace Tarvel

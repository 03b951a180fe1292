// The SCG document: the file header without "Version", then the compact hashmap export, then
// the plain graphic export of the drawing's CAD entities, each embedded as it stands.
#include <gtest/gtest.h>

#include <memory>

#include "drawing_builder.h"
#include "graphic/graphic_converter.h"
#include "host/collect_ids.h"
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

constexpr char kHeader[] = R"({"header":{"Application":"Tarvel","Drawing":"Drawing","FileKind":"SCG",)"
                           R"("FileVersion":"11","Format":"34","KernelId":"Tarvel Hollin stand-in 1.0",)";

// The plain graphic export of every CAD entity below the drawing's root, as a viewer would
// ask for it.
std::string PlainGraphicOfTheDrawing()
{
    CollectIdsOfCADEntities collector(false, AllMemb(std::string()));
    Grundklasse::GetZeichnung()->GetRootId()->GetTRObject()->Accept(collector);
    std::vector<UnknownPTR<TRId>> ids;
    for (int i = 0; i < collector.GetIds().Length(); ++i) {
        ids.push_back(collector.GetIds().GetAt(i));
    }
    std::unique_ptr<GraphicConverterInterface> converter(new GraphicConverter());
    return Quillet::ExportJSONGraphicStr(ids, converter.get(), Quillet::GraphicConverterOptions{});
}

std::string ObjectCount()
{
    return std::to_string(Grundklasse::GetZeichnung()->GetDatabase()->GetObjectMap().size());
}

TEST(ScgExportTest, EmbedsTheHashmapAndTheGraphicExportsAsTheyStand)
{
    SampleDrawing::Build();
    ScratchDirectory directory;
    StandIn::SetApplicationDirectory(directory.Path());
    const UnknownPTR<TRId> root = Grundklasse::GetZeichnung()->GetRootId();
    Quillet::CreateFilterConfigFile(root);

    const std::string expected = std::string(kHeader) + "\"ObjectCount\":\"" + ObjectCount() + "\"}," +
                                 "\"structure\":" + Quillet::ExportJSONHashmap(root, false) + "," +
                                 "\"graphic\":" + PlainGraphicOfTheDrawing() + "}";
    std::vector<AllMemb> args = {AllMemb(new AId(root))};
    const AllMemb result = DispatchServiceFunction(nullptr, 8, args);
    EXPECT_EQ(result->GetAllAsString(), expected);
    EXPECT_NE(expected.find("\"containers\":[{"), std::string::npos) << "the sample has graphic";
    EXPECT_EQ(expected.find('\n'), std::string::npos);
}

TEST(ScgExportTest, ADrawingWithoutEntitiesHasOnlyTheGraphicProperties)
{
    DrawingBuilder drawing;
    drawing.Object("TR_Part", "Säule");
    ScratchDirectory directory;
    StandIn::SetApplicationDirectory(directory.Path());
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
    StandIn::SetApplicationDirectory(directory.Path());

    EXPECT_EQ(ThrownBy([] { Quillet::ExportJSONScgStr(Grundklasse::GetZeichnung()->GetRootId()); }),
              Thrown::AsRuntimeError("File \"filterconfig.json\" not found!"));
    const TRId entity(sample.basePlateEntity);
    EXPECT_EQ(StandIn::PrepareGraphicCalls(*entity.GetCADEntity()), 0);
}

}  // namespace
}  // namespace Tarvel

// The graphic export through the loaded module and through tarvel: the documents of version 11
// and 101 of the sample drawing, the switches, the Draco converter's empty text, and the .drc
// files that tarvel's --draco-out writes, read back by draco's decoder and by draco_decoder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "host/graphic_primitives.h"
#include "host/objects.h"
#include "host/services.h"
#include "json/rapidjson.h"
#include "member_values.h"
#include "module_loader.h"
#include "sample_drawing.h"
#include "tarvel_process.h"
#include "tests/draco_decoding.h"
#include "tests/scratch_directory.h"

namespace Tarvel {

using namespace TarvelApp;
namespace {

using namespace Build;
using Testing::DracoLabel;
using TarvelApp::testing::RunProgram;
using TarvelApp::testing::RunTarvel;

constexpr char kDracoDecoder[] = "/usr/bin/draco_decoder";

// The meshes of an object's graphic, in the graphic's order.
std::vector<TRGrMesh*> MeshesOf(int32_t number)
{
    // Objects that are no mesh are skipped, so an index in the result counts meshes, not
    // primitives: a curve followed by two meshes gives indices 0 and 1. The hybrid test relies on
    // this order when it compares the k-th "meshes" entry with the k-th mesh here.
    std::vector<TRGrMesh*> meshes;
    // The number must name a graphic object that has graphic: both pointers are followed without a
    // check.
    const TRGraphicInfo& graphic = *TRId(number).GetTRGrObject()->GetGraphicInfo();
    for (int i = 0; i < graphic.NofPrimitives(); ++i) {
        if (auto* mesh = dynamic_cast<TRGrMesh*>(&graphic.GetPrimitive(i))) {
            meshes.push_back(mesh);
        }
    }
    return meshes;
}

// The id goes through uint32_t so that a negative one is not sign-extended to 64 bits: -1 becomes
// 4294967295, not 18446744073709551615. The value serves as the GENERIC label of each point.
uint64_t SelectionIdOf(const TRGrMesh& mesh) { return static_cast<uint32_t>(mesh.GetSelInfo()->GetId()); }

class GraphicExportE2eTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must come first: the loop below walks the database of the current drawing, and the tests
        // read `sample`.
        sample = SampleDrawing::Build();
        // The order of the object map becomes the order of the ids passed to the export, and so of
        // the expected containers and of the names in the expected messages.
        for (const auto& [number, object] : Grundklasse::GetZeichnung()->GetDatabase()->GetObjectMap()) {
            if (dynamic_cast<AbstractCADEntity*>(object.GetUnknown()) != nullptr) {
                entities.push_back(number);
            }
        }
    }

    // The ids of the sample's CAD entities and of its annotation, which carries graphic itself.
    AllMemb AllIds() const
    {
        std::vector<AllMemb> ids;
        for (const int32_t number : entities) {
            ids.push_back(Id(number));
        }
        // Appended last, so its container is expected last whenever the switches let it in.
        ids.push_back(Id(sample.annotation));
        return Array(ids);
    }

    // `args` are positional: the id list, the converter type (0, 1 or 2), then up to three
    // switches. The call runs in this process, on the drawing built by SetUp.
    std::string Export(std::vector<AllMemb> args) const
    {
        const AllMemb result = module_.Call("Vesh_JSONGraphicExportStr", std::move(args));
        EXPECT_EQ(result->GetTyp(), kStringTyp);
        return result->GetAllAsString();
    }

    static Document Parsed(const std::string& text)
    {
        Document document;
        document.Parse(text.c_str());
        // Not fatal, since gtest's ASSERT macros need a function that returns void; the caller
        // goes on with the document even after a parse error.
        EXPECT_FALSE(document.HasParseError()) << text;
        return document;
    }

    static std::vector<int32_t> ContainerIds(const Document& document)
    {
        std::vector<int32_t> ids;
        // Looked up first because rapidjson's operator[] asserts on a missing key; a document
        // without containers gives an empty list.
        if (document.HasMember("containers")) {
            for (const Value& container : document["containers"].GetArray()) {
                ids.push_back(container["id"].GetInt());
            }
        }
        return ids;
    }

    // Loaded when the fixture is constructed, thus before SetUp builds the drawing, and as the
    // first member declared here it is released after the other two.
    TarvelApp::LoadedModule module_{QUILLET_MODULE_PATH};
    SampleDrawing sample{};
    std::vector<int32_t> entities;
};

TEST_F(GraphicExportE2eTest, TheSwitchesChooseTheContainersOfBothJsonFormats)
{
    const int32_t solid = 61, sketch = 80, reference = 82;
    // Guards the fixed number: if 61 no longer names the five-mesh solid, the test stops here
    // instead of failing on container lists.
    ASSERT_EQ(MeshesOf(solid).size(), 5u) << "the sample's solid";
    // The first switch adds the hidden entity, the second the sketch, the third the annotation;
    // one left out counts as 0. Added containers keep their place in the id list: {0, 1} gives 61,
    // 80, 82, with the sketch in the middle.
    struct Case {
        std::vector<AllMemb> switches;
        std::vector<int32_t> containers;
    } cases[] = {
        {{}, {solid, reference}},
        {{Number(1)}, {solid, reference, sample.hiddenEntity}},
        {{Number(0), Number(1)}, {solid, sketch, reference}},
        {{Number(0), Number(0), Number(1)}, {solid, reference, sample.annotation}},
        {{Number(1), Number(1), Number(1)}, {solid, sketch, reference, sample.hiddenEntity, sample.annotation}},
    };
    // Type 1 is absent because it gives no text to parse.
    for (const int type : {0, 2}) {
        for (const Case& c : cases) {
            SCOPED_TRACE("type " + std::to_string(type) + ", " + std::to_string(c.switches.size()) + " switches");
            std::vector<AllMemb> args = {AllIds(), Number(type)};
            args.insert(args.end(), c.switches.begin(), c.switches.end());
            const Document document = Parsed(Export(args));
            EXPECT_EQ(document["properties"]["version"].GetInt(), type == 0 ? 11 : 101);
            EXPECT_EQ(ContainerIds(document), c.containers);
        }
    }
}

TEST_F(GraphicExportE2eTest, TheHybridDocumentCarriesEachContainersMeshesAsDraco)
{
    const Document document = Parsed(Export({AllIds(), Number(2), Number(1), Number(1), Number(1)}));
    int withMeshes = 0;
    for (const Value& container : document["containers"].GetArray()) {
        const int32_t id = container["id"].GetInt();
        SCOPED_TRACE(id);
        const std::vector<TRGrMesh*> meshes = MeshesOf(id);
        // Both keys must be present exactly when the object has meshes; being fatal, the checks
        // also protect the lookups below.
        ASSERT_EQ(container.HasMember("meshes"), !meshes.empty());
        ASSERT_EQ(container.HasMember("dracoMesh"), !meshes.empty());
        if (meshes.empty()) {
            continue;
        }
        ++withMeshes;
        const Value& entries = container["meshes"];
        ASSERT_EQ(entries.Size(), meshes.size());
        for (rapidjson::SizeType k = 0; k < entries.Size(); ++k) {
            // The cast to int undoes the unsigned widening, as the document holds the id as a
            // signed number.
            EXPECT_EQ(entries[k]["id"].GetInt(), static_cast<int>(SelectionIdOf(*meshes[k])));
            EXPECT_FALSE(entries[k].HasMember("vertices"));
        }
        const std::string bytes = Testing::FromBase64(container["dracoMesh"].GetString());
        Testing::ExpectDracoHeader(bytes);
        const auto decoded = Testing::DecodeDraco(bytes, DracoLabel::Generic);
        ASSERT_TRUE(decoded);
        // The labels are selection ids, so a triangle that came back under another mesh's id would
        // match no source triangle.
        Testing::ExpectSameMesh(*decoded, Testing::SourceTriangles(meshes, &SelectionIdOf), DracoLabel::Generic);
    }
    // Keeps the loop from passing without having decoded anything.
    EXPECT_EQ(withMeshes, 2) << "the solid and the hidden body";
}

TEST_F(GraphicExportE2eTest, TheDracoConverterGivesNoText)
{
    // All switches are on, so the empty text cannot come from filtering.
    EXPECT_EQ(Export({AllIds(), Number(1), Number(1), Number(1), Number(1)}), "");
}

TEST_F(GraphicExportE2eTest, TarvelPrintsTheDocumentsOfTheSample)
{
    std::string ids;
    for (const int32_t number : entities) {
        ids += (ids.empty() ? "#" : ", #") + std::to_string(number);
    }
    for (const int type : {0, 2}) {
        SCOPED_TRACE(type);
        const auto outcome = RunTarvel({"Vesh_JSONGraphicExportStr([" + ids + "], " + std::to_string(type) + ")"});
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.err, "");
        ASSERT_FALSE(outcome.out.empty());
        EXPECT_EQ(outcome.out.back(), '\n');
        // `ids` lacks the annotation while AllIds has it; the texts still agree because the third
        // switch is not given, which leaves the annotation out.
        EXPECT_EQ(outcome.out, Export({AllIds(), Number(type)}) + "\n");
    }
    // The Draco converter's empty text prints nothing.
    EXPECT_EQ(RunTarvel({"Vesh_JSONGraphicExportStr([" + ids + "], 1)"}), (TarvelApp::testing::Outcome{0, "", ""}));
}

class DracoOutTest : public GraphicExportE2eTest {
protected:
    // `k` counts the files written, from 0, not the objects listed: a skipped object uses up no
    // number.
    std::string File(int k) const { return (directory / ("mesh-" + std::to_string(k) + ".drc")).string(); }

    // The file decodes with draco's decoder to the object's meshes in the colour given, and with
    // Debian's draco_decoder.
    void ExpectDracoFile(int k, int32_t object, const std::array<uint8_t, 4>& rgba) const
    {
        const std::string bytes = TarvelApp::testing::Contents(File(k));
        Testing::ExpectDracoHeader(bytes);
        const auto decoded = Testing::DecodeDraco(bytes, DracoLabel::Color);
        ASSERT_TRUE(decoded);
        const uint64_t color = Testing::PackedColor(rgba);
        // With one colour for all meshes, equal corners of different meshes count as one point, so
        // the encoder may have to split some again; hence more points than the distinct ones are
        // accepted.
        Testing::ExpectSameMesh(*decoded,
                                Testing::SourceTriangles(MeshesOf(object), [&](const TRGrMesh&) { return color; }),
                                DracoLabel::Color, Testing::PointCount::SplitsAllowed);

        ASSERT_TRUE(std::filesystem::exists(kDracoDecoder)) << "scripts/deps.sh installs Debian's package draco";
        const std::string ply = (directory / ("mesh-" + std::to_string(k) + ".ply")).string();
        const auto outcome = RunProgram(kDracoDecoder, {"-i", File(k), "-o", ply});
        EXPECT_EQ(outcome.status, 0) << outcome;
        // Both decoders must agree on the number of points.
        EXPECT_THAT(TarvelApp::testing::Contents(ply),
                    ::testing::StartsWith("ply\nformat binary_little_endian 1.0\nelement vertex " +
                                          std::to_string(decoded->points.size()) + "\n"));
    }

    // Declared before `directory`, whose initializer reads its path.
    const ScratchDirectory scratch;
    // The folder of the Draco files, which tarvel makes.
    const std::filesystem::path directory = scratch.Path() / "draco_out";
};

TEST_F(DracoOutTest, WritesEveryEntityWithMeshesThatIsShown)
{
    // Every other entity is named on standard error: the hidden one, and those without meshes.
    std::string withoutFile;
    for (const int32_t number : entities) {
        // 61 is the one entity expected to get a file.
        if (number != 61) {
            withoutFile += (withoutFile.empty() ? "#" : ", #") + std::to_string(number);
        }
    }
    ASSERT_NE(withoutFile.find("#" + std::to_string(sample.hiddenEntity)), std::string::npos);
    const auto outcome = RunTarvel({"--draco-out", directory.string()});
    EXPECT_EQ(outcome, (TarvelApp::testing::Outcome{0, File(0) + "\t#61\n",
                                                    "tarvel: --draco-out: wrote no file for " + withoutFile +
                                                        " (no visible mesh)\n"}));
    EXPECT_FALSE(std::filesystem::exists(File(1)));
    ExpectDracoFile(0, 61, {160, 160, 160, 255});
}

TEST_F(DracoOutTest, WritesTheListedObjectsInOrder)
{
    const std::string hidden = "#" + std::to_string(sample.hiddenEntity);
    // #61 is listed twice and stands between skipped objects: it is written twice, as files 0 and
    // 1, and the skipped ones are named in the order listed.
    const auto outcome = RunTarvel({"--draco-out", directory.string(), "#82", "#61", hidden, "#61", "#4"});
    EXPECT_EQ(outcome, (TarvelApp::testing::Outcome{0, File(0) + "\t#61\n" + File(1) + "\t#61\n",
                                                    "tarvel: --draco-out: wrote no file for #82, " + hidden +
                                                        ", #4 (no visible mesh)\n"}));
    EXPECT_EQ(TarvelApp::testing::Contents(File(0)), TarvelApp::testing::Contents(File(1)));
    // Decoding file 1 is enough, as file 0 was just compared with it byte for byte.
    ExpectDracoFile(1, 61, {160, 160, 160, 255});
}

TEST_F(DracoOutTest, RefusesWhatNamesNoGraphicObject)
{
    // The first two tokens fail as text; the third is a well-formed number that finds no object.
    struct Case {
        std::string token;
        std::string err;
    } cases[] = {
        {"#x1", "tarvel: --draco-out: \"#x1\" is no object number (#N)\n"},
        {"#-4", "tarvel: --draco-out: \"#-4\" is no object number (#N)\n"},
        {"#99999", "tarvel: --draco-out: #99999 names no graphic object\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.token);
        // The valid #61 comes first, yet standard output must stay empty: one refused token keeps
        // the whole run from reporting a file.
        EXPECT_EQ(RunTarvel({"--draco-out", directory.string(), "#61", c.token}),
                  (TarvelApp::testing::Outcome{1, "", c.err}));
    }
    EXPECT_EQ(RunTarvel({"--draco-out"}), (TarvelApp::testing::Outcome{1, "", "tarvel: option --draco-out needs a value\n"}));
}

} // namespace
} // namespace Tarvel

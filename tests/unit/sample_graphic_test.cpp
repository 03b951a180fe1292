// The sample drawing's graphic shows every primitive kind, material kind and the split rule.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "graphic/graphic_converter.h"
#include "host/services.h"
#include "sample_drawing.h"
#include "sample_graphic.h"
#include "stand_in_hooks.h"

namespace Tarvel {

using namespace TarvelApp;
namespace {

// The container of the entity's graphic, parsed.
Document ConvertedEntity(int32_t number)
{
    // The number has to belong to a CAD entity that has an owner and a graphic, because all of
    // these are dereferenced on the way to the converter.
    AbstractCADEntity* entity = Build::IdOf(number)->GetCADEntity();
    EXPECT_NE(entity, nullptr);
    GraphicConverter converter;
    // Convert receives only the graphic info, so the entity's number, type and owner number are
    // handed to the converter beforehand.
    converter.SetOwnerId(number);
    converter.SetOwnerType(entity->GetEntityType());
    converter.SetTROwnerId(entity->GetOwnerId()->GetTRId());
    converter.Convert(*entity->GetGraphicInfo(), false, GrObjectModified);
    std::ostringstream out;
    converter.GetConvertedObjects(out);
    Document document;
    // This form of Parse copies the strings into the document, so the temporary text may be
    // destroyed at the end of the statement while the returned document stays usable.
    document.Parse(out.str().c_str());
    EXPECT_FALSE(document.HasParseError());
    return document;
}

// A set drops order and repetition, so key sets of several containers can be merged and compared
// as a whole.
std::set<std::string> KeysOf(const Value& object)
{
    std::set<std::string> keys;
    for (const auto& member : object.GetObject()) {
        keys.insert(member.name.GetString());
    }
    return keys;
}

TEST(SampleGraphicTest, ShowsEveryPrimitiveKind)
{
    DrawingBuilder drawing;
    ObjectBuilder root = drawing.Object("TR_AssemblyRoot", "Wurzel");
    const SampleGraphic sample = AddSampleGraphic(drawing, root);

    std::set<std::string> keys;
    std::set<int> types;
    // No single entity has to show everything: the keys of the three containers are merged, and
    // only the union is compared below.
    for (const int32_t entity : {sample.solidEntity, sample.sketchEntity, sample.referenceEntity}) {
        const Document document = ConvertedEntity(entity);
        const Value& container = document["containers"][0];
        types.insert(container["type"].GetInt());
        const std::set<std::string> own = KeysOf(container);
        keys.insert(own.begin(), own.end());
        EXPECT_TRUE(container["properties"].HasMember("material"));
    }
    // Equality works in both directions: a primitive kind that is no longer written fails, and so
    // does a new key that this list doesn't name yet.
    EXPECT_EQ(keys,
              (std::set<std::string>{"id", "owner", "type", "properties", "meshes", "edges", "lines", "vertices",
                                     "namedPoints", "namedAxes", "arcs", "cones", "labels", "coordinateSystems"}));
    // Three entities giving three different values means that each has a type of its own.
    EXPECT_EQ(types, (std::set<int>{1, 2, 3}));
    // The last argument 1 lets a base class count, so the fillet passes as an operation although
    // its own class is TR_ConstantRadiusFillet.
    EXPECT_TRUE(Vesh_Service::Get()->IsA(Build::IdOf(sample.fillet), "TR_Operation", 1));
}

TEST(SampleGraphicTest, SplitFacesReportTheExtrusion)
{
    DrawingBuilder drawing;
    ObjectBuilder root = drawing.Object("TR_AssemblyRoot", "Wurzel");
    const SampleGraphic sample = AddSampleGraphic(drawing, root);
    // Fillet and chamfer are operations in their own right, which gives the check on their faces
    // below its meaning: those faces still name the extrusion.
    EXPECT_EQ(Build::IdOf(sample.fillet)->GetTRObject()->GetClassName(), "TR_ConstantRadiusFillet");
    EXPECT_EQ(Build::IdOf(sample.chamfer)->GetTRObject()->GetClassName(), "TR_Chamfer");

    const Document document = ConvertedEntity(sample.solidEntity);
    // Collecting the numbers in a set makes the final size 3 only if each of the three faces has a
    // mesh; without it, a missing face would simply skip the check in the loop.
    std::set<int> seen;
    for (const Value& mesh : document["containers"][0]["meshes"].GetArray()) {
        const int id = mesh["id"].GetInt();
        if (id == sample.sideFace || id == sample.filletFace || id == sample.chamferFace) {
            seen.insert(id);
            EXPECT_EQ(mesh["properties"]["operationId"].GetInt(), sample.extrusion) << id;
        }
    }
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_TRUE(StandIn::Reports().empty());
}

// Viewers read triangles, and both Draco forms keep three indices of a face: every face of the
// sample's meshes is a triangle, so that no viewer shows a hole in the solid.
TEST(SampleGraphicTest, EveryFaceIsATriangle)
{
    // The result isn't needed: building makes the sample the current drawing, which the loop
    // reaches through Grundklasse.
    SampleDrawing::Build();
    int faces = 0;
    for (const auto& [number, object] : Grundklasse::GetZeichnung()->GetDatabase()->GetObjectMap()) {
        const auto* entity = dynamic_cast<const AbstractCADEntity*>(object.GetUnknown());
        if (entity == nullptr) {
            continue;
        }
        const TRGraphicInfo& graphic = *entity->GetGraphicInfo();
        for (int index = 0; index < graphic.NofPrimitives(); ++index) {
            const auto* mesh = dynamic_cast<const TRGrMesh*>(&graphic.GetPrimitive(index));
            // The cursor carries the position in the face list from one call to the next, so each
            // primitive begins again at 0.
            int cursor = 0;
            // A primitive that isn't a mesh gives a null pointer and the loop ends at once. The
            // counter faces runs on over all entities.
            for (int face = 0; mesh != nullptr && face < mesh->GetNumberOfFaces(); ++face, ++faces) {
                EXPECT_EQ(mesh->GetNextFace(cursor)[0], 3) << "entity " << number << ", face " << face;
            }
        }
    }
    // Without this the test would also pass for a drawing that has no mesh faces at all.
    EXPECT_GT(faces, 0);
}

TEST(SampleGraphicTest, IsPartOfTheSampleDrawing)
{
    SampleDrawing::Build();
    std::set<std::string> classes;
    int entitiesWithGraphic = 0;
    for (const auto& [number, object] : Grundklasse::GetZeichnung()->GetDatabase()->GetObjectMap()) {
        if (const auto* tree = dynamic_cast<const TRObject*>(object.GetUnknown())) {
            classes.insert(tree->GetClassName());
        }
        if (const auto* entity = dynamic_cast<const AbstractCADEntity*>(object.GetUnknown())) {
            entitiesWithGraphic += entity->HasGraphic() ? 1 : 0;
        }
    }
    EXPECT_TRUE(classes.count("TR_ConstantRadiusFillet"));
    EXPECT_TRUE(classes.count("TR_Chamfer"));
    // The lower bound matches the solid, sketch and reference entities; other parts of the sample
    // may add more.
    EXPECT_GE(entitiesWithGraphic, 3);
}

} // namespace
} // namespace Tarvel

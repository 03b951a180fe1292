// The graphic export: which graphic objects reach the converter (entities, invisible and sketch
// graphic by the switches), the converter calls and their order, the id list, and the script
// function's converter choice and switches.
#include <gtest/gtest.h>

#include <sstream>

#include "drawing_builder.h"
#include "graphic/graphic_converter_interface.h"
#include "graphic_builder.h"
#include "host/services.h"
#include "member_values.h"
#include "service/dispatcher.h"
#include "service/quillet.h"
#include "stand_in_hooks.h"
#include "thrown.h"
#include "json/rapidjson.h"

namespace Tarvel {

using namespace TarvelApp;
namespace {

using namespace Build;
using Options = Quillet::GraphicConverterOptions;

// A converter that writes down the calls it receives, and emits them as its text.
class RecordingConverter : public GraphicConverterInterface {
public:
    void SetOwnerId(long id) override { Record("SetOwnerId(" + std::to_string(id) + ")"); }
    void SetTROwnerId(long id) override { Record("SetTROwnerId(" + std::to_string(id) + ")"); }
    void SetOwnerType(int type) override { Record("SetOwnerType(" + std::to_string(type) + ")"); }
    // Notes the two arguments the export decides on and ignores the graphic itself. The
    // modification type appears as its number.
    void Convert(TRGraphicInfo&, bool includeInvisible, GrObjectModificationType type) override
    {
        Record("Convert(" + std::string(includeInvisible ? "true" : "false") + ", " + std::to_string(type) + ")");
    }
    // True as soon as a call was recorded, even if it was a setter and not Convert.
    bool HasConvertedObjects() const override { return !calls.empty(); }
    void GetConvertedObjects(std::vector<std::tuple<char*, unsigned long long>>&) override {}
    // Hands out the recorded calls as if they were the converted text, so a test of the returned
    // string can check the calls and their order.
    void GetConvertedObjects(std::ostringstream& out) override { out << calls; }
    void Clear() override { calls.clear(); }
    bool IsUseDraco() override { return false; }

    std::string calls;

private:
    // Separates the calls with one blank and puts none before the first, so the expected texts can
    // be written as plain sentences of calls.
    void Record(const std::string& call) { calls += (calls.empty() ? "" : " ") + call; }
};

class GraphicExportTest : public ::testing::Test {
protected:
    // The body runs after the members below are initialised, so the entity exists by now. Without
    // this vertex it would have no graphic, and the tests would get no calls.
    GraphicExportTest() { GraphicBuilder(entity.Get()).Vertex({.id = 9}, {1, 2, 3}); }

    // The calls that ExportJSONGraphic makes on a fresh converter.
    std::string CallsFor(TRGrObject* object, const Options& options = {})
    {
        // A new converter for each run, so nothing from an earlier export can slip into the text
        // returned.
        RecordingConverter converter;
        Quillet::ExportJSONGraphic(object, &converter, options);
        return converter.calls;
    }

    // The declaration order fixes the numbers 2 and 3 that the expected texts contain. A further
    // object declared in between would shift them.
    DrawingBuilder drawing;
    ObjectBuilder part = drawing.Object("TR_Part", "Teil");   // number 2
    EntityBuilder entity = part.Entity().EntityType(4);       // number 3
};

TEST_F(GraphicExportTest, AnEntityGivesTheConverterItsOwnerDataThenItsGraphic)
{
    // The callback fills these through references, so they have to exist before the export runs.
    AbstractCADEntity* converted = nullptr;
    int calls = 0;
    Options options;
    options.onConverted = [&](AbstractCADEntity* e) {
        converted = e;
        ++calls;
    };
    // The owner type is set twice: first 0, then the entity's own type 4, which is the one that
    // counts at Convert. The last id is that of the part that owns the entity.
    EXPECT_EQ(CallsFor(&entity.Get(), options),
              "SetOwnerId(3) SetOwnerType(0) SetOwnerType(4) SetTROwnerId(2) Convert(false, 0)");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(converted, &entity.Get());
    // The graphic was prepared exactly once before it was converted.
    EXPECT_EQ(StandIn::PrepareGraphicCalls(entity.Get()), 1);
}

TEST_F(GraphicExportTest, AnObjectThatIsNoEntityNeedsTheTarvelGraphicSwitch)
{
    ObjectBuilder note = drawing.Object("TR_Annotation", "Hinweis"); // number 4
    GraphicBuilder(note.Get()).Vertex({.id = 10}, {0, 0, 0});
    // Without the switch the object is turned away before its graphic is prepared, as the count of
    // 0 on the next line shows.
    EXPECT_EQ(CallsFor(&note.Get()), "");
    EXPECT_EQ(StandIn::PrepareGraphicCalls(note.Get()), 0);

    Options options;
    options.enableTRGraphic = true;
    bool called = false;
    // There is no entity to pass on, so the callback gets null and has to cope with it. The flag
    // is needed because the expectation inside would go unnoticed if the callback were not called.
    options.onConverted = [&](AbstractCADEntity* e) {
        called = true;
        EXPECT_EQ(e, nullptr);
    };
    // Compared with an entity, the second SetOwnerType is absent and the object is its own owner:
    // 4 appears in both ids.
    EXPECT_EQ(CallsFor(&note.Get(), options), "SetOwnerId(4) SetOwnerType(0) SetTROwnerId(4) Convert(false, 0)");
    EXPECT_TRUE(called);
}

TEST_F(GraphicExportTest, InvisibleGraphicNeedsItsSwitch)
{
    entity.GraphicVisible(false);
    EXPECT_EQ(CallsFor(&entity.Get()), "");
    Options options;
    options.enableInvisibleGraphic = true;
    // The switch does more than admit the entity: it is passed on and shows as the true in
    // Convert.
    EXPECT_EQ(CallsFor(&entity.Get(), options),
              "SetOwnerId(3) SetOwnerType(0) SetOwnerType(4) SetTROwnerId(2) Convert(true, 0)");
}

TEST_F(GraphicExportTest, SketchGraphicIsAKindTwoEntityWhoseOwnerASketchOwns)
{
    // Declares the derived class so that the test can tell a check by class ancestry from a
    // comparison of class names.
    drawing.Class("TR_3DSketch", {"TR_Sketch"});
    ObjectBuilder sketch = drawing.Object("TR_Sketch", "Skizze");
    ObjectBuilder spatial = drawing.Object("TR_3DSketch", "Raumskizze");
    ObjectBuilder set = drawing.Object("TR_SketchSet", "Skizzen");
    // Builds the chain sketch, curves, entity. The entity's owner is the curves object, and the
    // sketch is one step further up, so looking at the direct owner alone would not find it.
    const auto entityIn = [](ObjectBuilder owner, int kind) {
        EntityBuilder built = owner.Child("TR_SketchCurves", "Kurven").Entity().EntityType(kind);
        GraphicBuilder(built.Get()).Vertex({.id = 9}, {0, 0, 0});
        return built;
    };
    // Two kinds of owner id that lead nowhere: number 0 and number 999, which no object has. Both
    // handles are filled, unlike the empty handle that makes the export fail in a later test.
    EntityBuilder unowned = drawing.Root().Entity().EntityType(2);
    unowned.Get().SetOwnerId(UnknownPTR<TRId>(AllUnknown(new TRId(0))));
    EntityBuilder lostOwner = drawing.Root().Entity().EntityType(2);
    lostOwner.Get().SetOwnerId(UnknownPTR<TRId>(AllUnknown(new TRId(999))));
    for (EntityBuilder* e : {&unowned, &lostOwner}) {
        GraphicBuilder(e->Get()).Vertex({.id = 9}, {0, 0, 0});
    }
    struct Case {
        const char* what;
        EntityBuilder entity;
        bool sketch;
    } cases[] = {
        {"kind 2 in a sketch", entityIn(sketch, 2), true},
        {"kind 2 in a class derived from the sketch", entityIn(spatial, 2), true},
        {"kind 2 elsewhere", entityIn(set, 2), false},
        {"kind 1 in a sketch", entityIn(sketch, 1), false},
        {"kind 2 with the null owner id", unowned, false},
        {"kind 2 whose owner id names no object", lostOwner, false},
    };
    Options withSketches;
    withSketches.enableSketchGraphic = true;
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without the switch, nothing is converted exactly when the entity counts as sketch
        // graphic.
        EXPECT_EQ(CallsFor(&c.entity.Get()).empty(), c.sketch);
        // With the switch, every case is converted, so it lets sketch graphic in without shutting
        // the rest out.
        EXPECT_NE(CallsFor(&c.entity.Get(), withSketches), "");
    }
}

TEST_F(GraphicExportTest, ModificationTypeTenSkipsThePreparationAndReachesConvert)
{
    Options options;
    options.modificationType = GrObjectMaterialModified;
    EXPECT_EQ(CallsFor(&entity.Get(), options),
              "SetOwnerId(3) SetOwnerType(0) SetOwnerType(4) SetTROwnerId(2) Convert(false, 10)");
    // The counterpart of the first test, where the count is 1: this modification type goes
    // straight to the converter with the graphic as it stands.
    EXPECT_EQ(StandIn::PrepareGraphicCalls(entity.Get()), 0);
}

TEST_F(GraphicExportTest, AnObjectWithoutGraphicOrWithoutObjectGivesNothing)
{
    EntityBuilder empty = part.Entity();
    bool called = false;
    Options options;
    options.onConverted = [&](AbstractCADEntity*) { called = true; };
    EXPECT_EQ(CallsFor(&empty.Get(), options), "");
    // Whether there is any graphic is known only after the preparation, so it has run once
    // although nothing was converted.
    EXPECT_EQ(StandIn::PrepareGraphicCalls(empty.Get()), 1);
    EXPECT_EQ(CallsFor(nullptr, options), "");
    EXPECT_FALSE(called);
}

TEST_F(GraphicExportTest, AnEntityWithoutOwnerIdHandleFails)
{
    // Kind 4 needs the owner for SetTROwnerId, and kind 2 also for the sketch check. Both have to
    // fail with the same error.
    for (const int kind : {2, 4}) {
        SCOPED_TRACE(kind);
        entity.EntityType(kind);
        entity.Get().SetOwnerId(UnknownPTR<TRId>());
        EXPECT_EQ(ThrownBy([&] { CallsFor(&entity.Get()); }), Thrown::AsText("Uninitialized UnknownPTR"));
    }
}

TEST_F(GraphicExportTest, TheIdListIsConvertedInOrderAndItsTextReturned)
{
    RecordingConverter converter;
    // Number 99 belongs to no object and is passed over without an error. The entity is listed
    // twice and converted twice, so repeats are not filtered.
    const std::vector<UnknownPTR<TRId>> ids = {entity.Id(), UnknownPTR<TRId>(AllUnknown(new TRId(99))), entity.Id()};
    const std::string once = "SetOwnerId(3) SetOwnerType(0) SetOwnerType(4) SetTROwnerId(2) Convert(false, 0)";
    EXPECT_EQ(Quillet::ExportJSONGraphicStr(ids, &converter, {}), once + " " + once);

    // An empty id fails; what was converted before stays in the converter.
    converter.Clear();
    // The valid id comes first, so there is something converted by the time the empty one fails.
    const std::vector<UnknownPTR<TRId>> broken = {entity.Id(), UnknownPTR<TRId>()};
    EXPECT_EQ(ThrownBy([&] { Quillet::ExportJSONGraphicStr(broken, &converter, {}); }),
              Thrown::AsText("Uninitialized UnknownPTR"));
    // Nothing is rolled back, so a caller that goes on using the converter after an error has to
    // clear it first.
    EXPECT_EQ(converter.calls, once);
}

// The script function: its converter choice and its three switches.
class GraphicExportServiceTest : public GraphicExportTest {
protected:
    // Calls the script function by its number, 7, and checks that it returns a text before handing
    // that on.
    std::string Call(std::vector<AllMemb> args)
    {
        const AllMemb result = DispatchServiceFunction(nullptr, 7, args);
        EXPECT_EQ(result->GetTyp(), kStringTyp);
        return result->GetAllAsString();
    }
    // The "id" of each container of the returned document, in order.
    std::string ContainerIds(std::vector<AllMemb> args)
    {
        Document document;
        document.Parse(Call(std::move(args)).c_str());
        EXPECT_FALSE(document.HasParseError());
        std::string ids;
        // A document without containers has no such key, and rapidjson does not allow access to an
        // absent one, so the check has to come first. The result is then empty. Otherwise a blank
        // follows each id, as in "3 4 ".
        if (document.HasMember("containers")) {
            for (const Value& container : document["containers"].GetArray()) {
                ids += std::to_string(container["id"].GetInt()) + " ";
            }
        }
        return ids;
    }
};

TEST_F(GraphicExportServiceTest, TheConverterTypeChoosesTheConverter)
{
    // The fixture's vertex is not enough here: the search for "dracoMesh" needs a mesh, so one
    // triangle is added.
    GraphicBuilder(entity.Get()).Mesh({.id = 5}, {.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, .faces = {{0, 1, 2}}});
    // Types 3, -1 and 7 behave like 0. 1.6 is rounded to 2, the hybrid form with version 101 and a
    // compressed mesh. For type 1 the expected beginning is empty and matches whatever comes back,
    // so that row asks for no more than a returned text.
    struct Case {
        double type;
        std::string starts;
    } cases[] = {
        {0, R"({"containers":[{"id":3,"owner":2,"type":4,"properties":{"min")"},
        {3, R"({"containers":[{"id":3,)"},
        {-1, R"({"containers":[{"id":3,)"},
        {7, R"({"containers":[{"id":3,)"},
        {1, ""},
        {2, R"({"containers":[{"id":3,)"},
        {1.6, R"({"containers":[{"id":3,)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const std::string text = Call({Array({Id(3)}), Number(c.type)});
        EXPECT_EQ(text.substr(0, c.starts.size()), c.starts);
        const bool hybrid = c.type == 2 || c.type == 1.6;
        if (!c.starts.empty()) {
            EXPECT_NE(text.find(hybrid ? R"("properties":{"version":101}})" : R"("properties":{"version":11}})"),
                      std::string::npos);
            EXPECT_EQ(text.find("\"dracoMesh\"") != std::string::npos, hybrid);
        }
    }
    // With no ids the document is still complete: it has the version but no containers.
    EXPECT_EQ(Call({Array({}), Number(0)}), R"({"properties":{"version":11}})");
}

TEST_F(GraphicExportServiceTest, TheSwitchesLetInvisibleSketchAndTarvelGraphicThrough)
{
    EntityBuilder hidden = part.Entity().EntityType(1); // number 4
    GraphicBuilder(hidden.Get()).Visible(0).Vertex({.id = 1}, {0, 0, 0});
    ObjectBuilder note = drawing.Object("TR_Annotation", "Hinweis"); // number 5
    GraphicBuilder(note.Get()).Vertex({.id = 2}, {0, 0, 0});
    EntityBuilder curves =
        drawing.Object("TR_Sketch", "Skizze").Child("TR_SketchCurves", "Kurven").Entity().EntityType(2); // 7, 8
    GraphicBuilder(curves.Get()).Vertex({.id = 3}, {0, 0, 0});
    // One id for each way through: 3 is plain, 4 invisible, 5 no entity, and 8 sketch graphic.
    const AllMemb ids = Array({Id(3), Id(4), Id(5), Id(8)});
    // The switches stand for invisible, sketch and Tarvel graphic in that order, and one left out
    // is off. Numbers are rounded first and count as on unless 0 results: 0.2, 0.4 and -0.4 are
    // off, while 0.5, -0.6 and 7 are on.
    struct Case {
        std::vector<AllMemb> switches;
        std::string containers;
    } cases[] = {
        {{}, "3 "},
        {{Number(1)}, "3 4 "},
        {{Number(0), Number(1)}, "3 8 "},
        {{Number(0), Number(0), Number(1)}, "3 5 "},
        {{Number(0.2), Number(0.4), Number(-0.4)}, "3 "},
        {{Number(0.5), Number(-0.6), Number(7)}, "3 4 5 8 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.containers);
        // The switches follow the ids and the converter type, so they begin with the third
        // argument.
        std::vector<AllMemb> args = {ids, Number(0)};
        args.insert(args.end(), c.switches.begin(), c.switches.end());
        EXPECT_EQ(ContainerIds(args), c.containers);
    }
}

} // namespace
} // namespace Tarvel

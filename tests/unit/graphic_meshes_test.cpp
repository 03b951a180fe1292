// Mesh entries, and the operation id that ties a face to the modelling operation that made it.
#include <memory>

#include "graphic_test_support.h"
#include "host/member_kinds.h"
#include "host/services.h"
#include "stand_in_hooks.h"

namespace Tarvel {

using namespace TarvelApp;
namespace {

// One text serves both kinds of failure and names both classes, whichever of them the walk had
// reached. It is compared whole, so the prefix and the full stop count too.
const std::string kWarning = "[warn] Exception while overwriting operation id for TR_ConstantRadiusFillet/TR_Chamfer.";

TEST_F(GraphicConverterTest, AMeshWritesPositionsNormalsIndicesLoopsAndProperties)
{
    // The colour is read with red in the lowest byte, so 0xFF0000 comes out as [0,0,255]. The six
    // surface parameters split into a point (0,0,0) and a normal (0,0,1), and the import id is
    // written as the string "-3".
    graphic
        .Mesh({.id = 0, .operationId = 7, .importId = -3, .importName = "teil.stp"},
              {.positions = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0.1234567, 1, 0}},
               .faces = {{0, 1, 2}, {0, 2, 3}},
               .normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}},
               .loops = {{0, 1, 2, 3}, {}},
               .surfaceType = 9,
               .surfaceParameters = {0, 0, 0, 0, 0, 1}})
        .Label("Deckel")
        .Material({.color = 0xFF0000, .layer = "Blau"});
    // Positions, normals and faces are flattened into plain number lists, while loops stay nested
    // and an empty loop is kept as []. An id of 0 is written like any other.
    EXPECT_EQ(Converted(), OneContainer(BoxProperties("[0.0,0.0,0.0]", "[1.0,1.0,0.0]") +
                                        R"(,"meshes":[{"id":0,"vertices":[0.0,0.0,0.0,1.0,0.0,0.0,1.0,1.0,0.0,)"
                                        R"(0.123457,1.0,0.0],"normals":[0.0,0.0,1.0,0.0,0.0,1.0,0.0,0.0,1.0,)"
                                        R"(0.0,0.0,1.0],"indices":[0,1,2,0,2,3],"loops":[[0,1,2,3],[]],)"
                                        R"("properties":{"operationId":7,"material":{"color":[0,0,255],)"
                                        R"("opacity":1.0},"layer":"Blau","surface":{"type":"plane",)"
                                        R"("pointOnPlane":[0.0,0.0,0.0],"normal":[0.0,0.0,1.0]},)"
                                        R"("label":"Deckel","importId":"-3","importName":"teil.stp"}}])"));
}

TEST_F(GraphicConverterTest, NormalsFollowTheFlagAndFacesOfNoVerticesAddNothing)
{
    // Normals the flag does not offer are not written; a set flag without normals gives [].
    graphic.Mesh({}, {.positions = {{0, 0, 0}}, .faces = {{}, {0, 0, 0}, {}}, .normals = {{0, 0, 1}}, .normalsFlag = 0});
    // A mesh without positions must leave the box alone, so the box stays at the single point of
    // the mesh before it. With no surface type given, the surface is written as "any".
    graphic.Mesh({}, {.normalsFlag = 1});
    EXPECT_EQ(Converted(), OneContainer(BoxProperties("[0.0,0.0,0.0]", "[0.0,0.0,0.0]") +
                                        R"(,"meshes":[{"id":0,"vertices":[0.0,0.0,0.0],"indices":[0,0,0],)"
                                        R"("loops":[],"properties":{"operationId":0,"surface":{"type":"any"}}},)"
                                        R"({"id":0,"vertices":[],"normals":[],"indices":[],"loops":[],)"
                                        R"("properties":{"operationId":0,"surface":{"type":"any"}}}])"));
}

// A solid whose faces were made by an extrusion, a fillet and a chamfer, each split off the
// previous one, with the variants that must not trigger the split rule.
class OperationIdTest : public GraphicConverterTest {
protected:
    int32_t Operation(const char* className) { return drawing.Object(className, className).IdNumber(); }
    // A splitParent of 0 stands for a face that was not split off another one.
    int32_t Face(int32_t operation, int32_t splitParent = 0)
    {
        return Build::Reference(TRDbReference::FaceKind, {.operationId = operation, .splitParentId = splitParent})
            .IdNumber();
    }

    // The operation id written for a mesh with these selection values.
    std::string OperationIdOf(const Sel& sel)
    {
        // A new converter for each call keeps meshes of earlier calls out of the text. It has no
        // owner set, which the operation id does not need; the ids in the selection are still
        // looked up in the fixture's drawing.
        GraphicConverter plain;
        TRGraphicInfo graphicInfo;
        auto* mesh = new TRGrMesh();
        mesh->SetSelInfo(new SelInfo(sel.id, sel.operationId));
        graphicInfo.AddPrimitive(mesh);
        plain.Convert(graphicInfo, false, GrObjectModified);
        std::ostringstream out;
        plain.GetConvertedObjects(out);
        const std::string text = out.str();
        const std::string key = R"("operationId":)";
        // The text holds a single mesh, so the first match is the right one. The id is followed by
        // the surface key, so it ends at the next comma: "operationId":7,"surface" gives 7.
        const size_t start = text.find(key) + key.size();
        return text.substr(start, text.find(',', start) - start);
    }

    // These fields are initialised in the order they are declared, after the drawing in the base
    // class. Operations must stay above the faces that name them, and each face above the one
    // split off it.
    const int32_t extrusion = Operation("TR_Extrusion");
    const int32_t fillet = Operation("TR_ConstantRadiusFillet");
    const int32_t chamfer = Operation("TR_Chamfer");
    const int32_t extruded = Face(extrusion);
    const int32_t rounded = Face(fillet, extruded);
    // From here the walk passes chamfer, then fillet, and stops at the extrusion, the first
    // operation that is neither of the two.
    const int32_t chamfered = Face(chamfer, rounded);
};

TEST_F(OperationIdTest, FacesReportTheOperationByTheSplitRule)
{
    // Both near-miss classes are given to faces split off the extruded face. A comparison that
    // ignored case or matched a prefix would therefore report the extrusion instead of the
    // operation itself.
    const int32_t lowerCaseChamfer = Operation("TR_chamfer");
    const int32_t lowerCase = Face(lowerCaseChamfer, extruded);
    const int32_t longerChamfer = Operation("TR_ChamferX");
    const int32_t longer = Face(longerChamfer, extruded);
    // The face has to exist before it can name itself, because its id number is known only once it
    // is made.
    ReferenceBuilder self = Build::Reference(TRDbReference::FaceKind, {.operationId = fillet});
    self.SplitParent(self.IdNumber());
    // The owner exists but is no reference, and 9999 names no object; in both cases the walk must
    // stay at the fillet.
    const int32_t onObject = Face(fillet, owner.IdNumber());
    const int32_t onNothing = Face(fillet, 9999);
    const int32_t withoutOperation = Face(0, extruded);
    const int32_t extrudedSplit = Face(extrusion, rounded);

    const struct Case {
        const char* name;
        Sel sel;
        int32_t operationId;
    } cases[] = {
        {"the selection's own operation id, without a lookup", {.id = chamfered, .operationId = 7}, 7},
        {"no id and no operation id", {}, 0},
        {"an id of no object", {.id = 9999}, 0},
        {"an id of an object that is no reference", {.id = owner.IdNumber()}, 0},
        {"a face without operation", {.id = withoutOperation}, 0},
        {"an extruded face", {.id = extruded}, extrusion},
        {"an extruded face split off a fillet face keeps the extrusion", {.id = extrudedSplit}, extrusion},
        {"a fillet face split off an extruded face", {.id = rounded}, extrusion},
        {"a chamfer face split off a fillet face split off an extruded face", {.id = chamfered}, extrusion},
        {"a class name that differs in letter case", {.id = lowerCase}, lowerCaseChamfer},
        {"a longer class name", {.id = longer}, longerChamfer},
        {"a split parent that names itself", {.id = self.IdNumber()}, fillet},
        {"a split parent that is no reference", {.id = onObject}, fillet},
        {"a split parent that names nothing", {.id = onNothing}, fillet},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OperationIdOf(c.sel), std::to_string(c.operationId));
    }
    // Dead ends such as missing objects or wrong object kinds are ordinary results of the walk,
    // not exceptions, so no warning may appear.
    EXPECT_TRUE(StandIn::Reports().empty());
}

TEST_F(OperationIdTest, ACycleOfSplitParentsEndsTheWalk)
{
    // A and B were split off each other, both by fillets.
    ReferenceBuilder a = Build::Reference(TRDbReference::FaceKind, {.operationId = fillet});
    // B carries the chamfer and A the fillet, so the two starting points have different expected
    // ids and a mix-up between them would show.
    ReferenceBuilder b = Build::Reference(TRDbReference::FaceKind, {.operationId = chamfer, .splitParentId = a.IdNumber()});
    // The loop can be closed only now that B has an id number.
    a.SplitParent(b.IdNumber());
    // The walk goes from A to B and back to A, where it must stop; the answer is the operation of
    // the face it started from.
    EXPECT_EQ(OperationIdOf({.id = a.IdNumber()}), std::to_string(fillet));
    EXPECT_EQ(OperationIdOf({.id = b.IdNumber()}), std::to_string(chamfer));
    EXPECT_TRUE(StandIn::Reports().empty());
}

// Kernel ids that the registry makes: the first `good` come out right, then each call fails in
// the way the case chooses.
struct FailingIds {
    // The state is static because Make is registered as a plain function and can carry none of its
    // own.
    static inline int good = 0;
    static inline bool kernelError = true;
    static Unknown* Make()
    {
        // The count falls even on failure: with good at 3, three calls succeed, the fourth sees 0
        // and fails, and later calls see negative numbers and fail as well.
        if (good-- > 0) {
            return new TRId();
        }
        if (kernelError) {
            // The exception is thrown as a pointer, so a handler for the class by value or by
            // reference would not catch it.
            throw new TRException("the registry is exhausted");
        }
        return new TRPoint3d();  // not an id: the handle refuses it
    }
};

TEST_F(OperationIdTest, AnExceptionOnTheWayIsReportedOnceAndKeepsTheIdReached)
{
    // Declared outside the loop, the override covers both rounds.
    const StandIn::TypeOverride failingIds(kTRIdTyp, &FailingIds::Make);
    for (const bool kernelError : {true, false}) {
        SCOPED_TRACE(kernelError ? "a kernel error" : "a handle error");
        // Reports of the first round are still in the list during the second, so the check counts
        // from here.
        const size_t before = StandIn::Reports().size();
        FailingIds::kernelError = kernelError;
        // Ids for the chamfer face, the chamfer and the fillet face come out; the fillet's fails.
        FailingIds::good = 3;
        // Undisturbed, the same face would give the extrusion. The failure stops the walk after
        // the fillet's number has been taken over, and that number is kept rather than falling
        // back to 0 or to the chamfer.
        EXPECT_EQ(OperationIdOf({.id = chamfered}), std::to_string(fillet));
        const auto& reports = StandIn::Reports();
        // The assertion ends the test on a wrong count, so back() below is not called on an empty
        // list.
        ASSERT_EQ(reports.size(), before + 1);
        EXPECT_EQ(reports.back().text, kWarning);
        EXPECT_EQ(reports.back().level, 1);
        EXPECT_EQ(reports.back().code, 0);
    }
}

}  // namespace
}  // namespace Tarvel

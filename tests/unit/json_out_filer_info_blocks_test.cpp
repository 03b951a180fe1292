// The out-filer's info blocks: graphic info by file version, material blocks of every type by
// material-info version, CAD-object entries (marked, missing, kernel geometry) and the type,
// class and referenced ids of database references.
#include <gtest/gtest.h>

#include "drawing_builder.h"
#include "graphic_builder.h"
#include "object_file_test_support.h"
#include "stand_in_hooks.h"

namespace Tarvel {
namespace {

using namespace TarvelApp;
using namespace TarvelApp::Build;

// The text between `from` (included) and the end of the block that opens there.
std::string Block(const std::string& text, const std::string& from)
{
    // Finds the first match only, so a key that occurs several times in the export gives its first
    // block.
    const std::size_t start = text.find(from);
    if (start == std::string::npos) {
        // A readable text instead of an exception: the failing EXPECT_EQ then shows which block
        // was absent.
        return "<no " + from + ">";
    }
    int depth = 0;
    // Starts at the bracket that opens the block, past the key and colon. If there is none, at is
    // npos and the loop does not run.
    for (std::size_t at = text.find_first_of("{[", start); at < text.size(); ++at) {
        // Both kinds of bracket share one counter: {"a":[1]} goes 1, 2, 1, 0 and ends at the last
        // brace. Brackets within text values count as well, so the texts used in these tests must
        // not contain any.
        depth += (text[at] == '{' || text[at] == '[') ? 1 : (text[at] == '}' || text[at] == ']') ? -1 : 0;
        if (depth == 0) {
            return text.substr(start, at + 1 - start);
        }
    }
    return "<unterminated " + from + ">";
}

class JSONOutFilerInfoBlocksTest : public ::testing::Test {
protected:
    DrawingBuilder drawing;
    // Has to be declared after drawing, which creates it. The drawing's root is #1, so the part is
    // #2 and the first entity or reference a test adds becomes #3, the id in the expected texts.
    ObjectBuilder part = drawing.Object("TR_Part", "Platte");
};

TEST_F(JSONOutFilerInfoBlocksTest, TheGraphicInfoHasItsTolerancesFromVersion11On)
{
    // The negative values show the difference in sign: visible -1 is written unsigned as
    // 4294967295, highlightingStyle -2 stays -2.
    GraphicBuilder(part.Get())
        .Visible(-1)
        .Selectable(false)
        .FileGraphics(true)
        .HighlightingStyle(-2)
        .Tolerances(0.05, 0.25)
        .Material({.color = 255, .layer = "Körper", .context = SolidGeometry});
    // Left open without a closing brace, because either the tolerances or the material follow; the
    // material text ends with two braces and closes the graphic info too.
    const std::string head =
        R"("graphicInfo":{"visible":4294967295,"selectable":0,"fileGraphics":1,"highlightingStyle":-2)";
    const std::string material =
        R"("materialInfo":{"version":3,"type":256,"layer":"Körper","context":3,"color":255,"transparency":0}})";
    // 10 is the last version without tolerances and 11 the first with them; 16 shows that they
    // stay in later ones.
    const std::pair<int, std::string> cases[] = {
        {10, head + "," + material},
        {11, head + R"(,"chordHeightTol":0.05,"angleTol":0.25,)" + material},
        {16, head + R"(,"chordHeightTol":0.05,"angleTol":0.25,)" + material},
    };
    for (const auto& [version, expected] : cases) {
        EXPECT_EQ(Block(Exported({part.IdNumber()}, {.version = version}), "\"graphicInfo\""), expected) << version;
    }
}

TEST_F(JSONOutFilerInfoBlocksTest, AGraphicWithoutMaterialHasNoMaterialBlock)
{
    // With version 10 there are no tolerances either, so the block has to close right after
    // highlightingStyle, with no comma left over.
    EXPECT_EQ(Block(Exported({part.IdNumber()}, {.version = 10}), "\"graphicInfo\""),
              R"("graphicInfo":{"visible":1,"selectable":1,"fileGraphics":0,"highlightingStyle":0})");
}

// An object or entity without a graphic info is written with the values of a new graphic.
TEST_F(JSONOutFilerInfoBlocksTest, AnObjectWithoutGraphicInfoGetsTheBlockOfANewGraphic)
{
    EntityBuilder entity = part.Entity().EntityType(1);
    part.Get().SetGraphicInfo(nullptr);
    entity.Get().SetGraphicInfo(nullptr);
    const std::string newGraphic = R"("graphicInfo":{"visible":1,"selectable":1,"fileGraphics":0,)"
                                   R"("highlightingStyle":0,"chordHeightTol":-1,"angleTol":-1})";
    const std::string text = Exported({part.IdNumber()});
    // This is the first graphic info in the text; the entity's own copy is checked through the
    // "cadObjects" block below.
    EXPECT_EQ(Block(text, "\"graphicInfo\""), newGraphic);
    EXPECT_EQ(Block(text, "\"cadObjects\""), R"("cadObjects":[{"type":271,"id":3,)" + newGraphic + "}]");
}

// A material of a type the kernel may add carries the common keys only.
class OtherMaterial : public TRMaterialInfo {
public:
    // Outside the numbers 254 to 257 of the other materials in the table, so no branch for a known
    // type applies.
    long GetType() const override { return 999; }
};

TEST_F(JSONOutFilerInfoBlocksTest, EachMaterialTypeHasItsKeysAndTheContextAboveVersion2)
{
    // Some rows set values that their type does not write: the color 7 of types 254 and 255 and
    // the color of type 257 must not appear. The two texts of a row differ only in the version
    // number and the context.
    struct Case {
        TRMaterialInfo* material;
        std::string version3;
        std::string version2;
    } cases[] = {
        {Material({.type = kTRMaterialInfoTyp, .color = 7, .layer = "Maße", .context = Dimensioning}),
         R"({"version":3,"type":254,"layer":"Maße","context":1})", R"({"version":2,"type":254,"layer":"Maße"})"},
        {Material({.type = kTRTextureMatInfoTyp, .color = 7, .layer = "", .texture = "holz.png"}),
         R"({"version":3,"type":255,"layer":"","context":0,"texture":"holz.png"})",
         R"({"version":2,"type":255,"layer":"","texture":"holz.png"})"},
        {Material({.type = kTRColorMatInfoTyp, .color = 4294967295u, .transparency = 0.5, .context = Assembling}),
         R"({"version":3,"type":256,"layer":"","context":4,"color":4294967295,"transparency":0.5})",
         R"({"version":2,"type":256,"layer":"","color":4294967295,"transparency":0.5})"},
        {Material({.type = kTRLinetypeMatInfoTyp,
                   .color = 4294967295u,
                   .lineWidth = 0.35,
                   .linetype = -1,
                   .linetypeName = "Strichpunkt"}),
         R"({"version":3,"type":257,"layer":"","context":0,"lineWidth":0.35,"lineType":-1,"lineTypename":"Strichpunkt"})",
         R"({"version":2,"type":257,"layer":"","lineWidth":0.35,"lineType":-1,"lineTypename":"Strichpunkt"})"},
        {new OtherMaterial(), R"({"version":3,"type":999,"layer":"","context":0})",
         R"({"version":2,"type":999,"layer":""})"},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.version3);
        // Hands the row's raw pointer to the part's graphic info; the test itself deletes none of
        // the materials.
        part.Get().GetGraphicInfo()->SetMaterialInfo(item.material);
        // The version is a static of the visitor class, not an export option. Each round leaves it
        // at 2, so it has to be set back to 3 before the first export of the next row.
        OutFilerVisitor::materialInfoVersion = 3;
        EXPECT_EQ(Block(Exported({part.IdNumber()}), "\"materialInfo\""), "\"materialInfo\":" + item.version3);
        OutFilerVisitor::materialInfoVersion = 2;
        EXPECT_EQ(Block(Exported({part.IdNumber()}), "\"materialInfo\""), "\"materialInfo\":" + item.version2);
    }
}

// CAD objects: an entity with its graphic; one that is marked or names no object as the null id
// with nothing more, the object's own list unchanged.
TEST_F(JSONOutFilerInfoBlocksTest, CadObjectsThatNameNoLiveEntityAreWrittenAsTheNullId)
{
    part.Entity().EntityType(1).Geometry("BOX 1 2 3");
    EntityBuilder marked = part.Entity().EntityType(1);
    marked.Get().SetMark(true);
    // No object has the number 500, so this entry covers the id that leads nowhere, next to the
    // marked entity that still exists.
    part.Get().AddCADObjectId(IdOf(500));
    const std::string graphic = R"("graphicInfo":{"visible":1,"selectable":1,"fileGraphics":0,)"
                                R"("highlightingStyle":0,"chordHeightTol":-1,"angleTol":-1})";
    EXPECT_EQ(Block(Exported({part.IdNumber()}), "\"cadObjects\""),
              R"("cadObjects":[{"type":271,"id":3,)" + graphic + R"(},{"type":271,"id":0},{"type":271,"id":0}])");
    // The zeros exist in the written text only: the part still holds the marked entity's id and
    // the 500 after both were exported as 0.
    EXPECT_EQ(part.Get().GetCADObjectId(1)->GetTRId(), marked.IdNumber());
    EXPECT_EQ(part.Get().GetCADObjectId(1)->GetDatabaseId(), 1);
    EXPECT_EQ(part.Get().GetCADObjectId(2)->GetTRId(), 500);
    // With renumbering the two null ids must stay 0 and not be given new numbers.
    EXPECT_EQ(
        Block(Exported({part.IdNumber()}, {.options = IndependentOutFilerVisitor::kRenumberIds}), "\"cadObjects\""),
        R"("cadObjects":[{"type":271,"id":3,)" + graphic + R"(},{"type":271,"id":0},{"type":271,"id":0}])");
}

// Kernel geometry only with option 1, only for an entity that delivers it, with the kernel's id;
// the entity gets the renumbering context when ids are renumbered.
TEST_F(JSONOutFilerInfoBlocksTest, KernelGeometryComesWithTheOptionFromEntitiesThatHaveIt)
{
    // The quotation marks inside the geometry text must come out escaped, and the 7 appears as
    // "kernelType". The second entity has no geometry and gets none of the kernel keys even with
    // the option.
    part.Entity().EntityType(1).Geometry("BOX \"120\" 80", 7);
    part.Entity().EntityType(1);
    StandIn::SetKernelId(42);
    const std::string graphic = R"("graphicInfo":{"visible":1,"selectable":1,"fileGraphics":0,)"
                                R"("highlightingStyle":0,"chordHeightTol":-1,"angleTol":-1})";
    const std::string without =
        R"("cadObjects":[{"type":271,"id":3,)" + graphic + R"(},{"type":271,"id":4,)" + graphic + "}]";
    EXPECT_EQ(Block(Exported({part.IdNumber()}), "\"cadObjects\""), without);
    EXPECT_EQ(StandIn::LastGeometryContext(), nullptr) << "not asked without the option";

    JSONOutFilerVisitor filer;
    EXPECT_EQ(Block(ExportedThrough(filer, {part.IdNumber()}, {.options = IndependentOutFilerVisitor::kKernelGeometry}),
                    "\"cadObjects\""),
              R"("cadObjects":[{"type":271,"id":3,)" + graphic +
                  R"(,"kernelId":42,"kernelType":7,"format":0,"encoding":1,"value":"BOX \"120\" 80"},)"
                  R"({"type":271,"id":4,)" +
                  graphic + "}]");
    EXPECT_EQ(StandIn::LastGeometryContext(), nullptr) << "no context without renumbering";

    // A named filer, because the context that the entity received is compared with this filer's
    // own; it must still be alive at that point.
    JSONOutFilerVisitor renumbering;
    // The exported text is of no interest here; the call is made for the context that it passes to
    // the entity.
    ExportedThrough(
        renumbering, {part.IdNumber()},
        {.options = IndependentOutFilerVisitor::kKernelGeometry | IndependentOutFilerVisitor::kRenumberIds});
    EXPECT_EQ(StandIn::LastGeometryContext(), renumbering.GetRenumberContext());
}

// Reference kinds 0, 1 and 3 have their type and class; any other kind is written as -1 and "".
TEST_F(JSONOutFilerInfoBlocksTest, AReferenceEntryNamesItsKindOrMinusOneForAnUnknownOne)
{
    // The unknown kinds are a gap between the known ones (2) and a number above them (4), so a
    // mere range check would not pass.
    const std::pair<int, std::string> cases[] = {
        {TRDbReference::VertexKind, R"("type":280,"class":"TRDbVertexRef")"},
        {TRDbReference::EdgeKind, R"("type":279,"class":"TRDbEdgeRef")"},
        {2, R"("type":-1,"class":"")"},
        {TRDbReference::FaceKind, R"("type":278,"class":"TRDbFaceRef")"},
        {4, R"("type":-1,"class":"")"},
    };
    for (const auto& [kind, typeAndClass] : cases) {
        SCOPED_TRACE(kind);
        // A new drawing for each row starts the numbering again, so the owner is always #2 and the
        // reference #3, as the expected text has them.
        DrawingBuilder fresh;
        const int32_t owner = fresh.Object("TR_Part", "Platte").IdNumber();
        // The cast lets the rows carry 2 and 4, for which the table uses no named kind.
        auto* reference = new TRDbReference(static_cast<TRDbReference::Kind>(kind));
        reference->SetPartId(owner);
        reference->SetLabel(-3);
        reference->SetSplitIndex(2);
        reference->solidIndex = 4;
        Database().AddObject(reference);
        // Only the owner is asked for; the reference that names it as its part comes out with it.
        const std::string text = Exported({owner});
        // Cuts from the last entry that begins with "type" to the end of the text. The reference
        // must therefore be the last thing written, and the expected tail closes its entry, the
        // list and the whole file.
        EXPECT_EQ(text.substr(text.rfind("{\"type\":")),
                  "{" + typeAndClass +
                      R"(,"id":3,"operationId":0,"label":-3,"partId":2,"splitIndex":2,"splitParentId":0,)"
                      R"("solidIndex":4,"refIdsArray":[]}]})");
    }
}

} // namespace
} // namespace Tarvel

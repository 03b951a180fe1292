// The in-filer's blocks that describe an object: object info, coordinate system, graphic info,
// material and the CAD objects with their kernel geometry.
#include <gtest/gtest.h>

#include "host/graphic.h"
#include "host/materials.h"
#include "json_in_filer_test_support.h"
#include "stand_in_hooks.h"

namespace Tarvel {
namespace {

using TarvelApp::Database;

// The helpers read a document with a single entry and start from object 2, the first number free
// in a fresh database. A test that reads more than once therefore calls StandIn::ResetKernel in
// between; otherwise a helper would return the object of the earlier read.
class JSONInFilerInfoBlocksTest : public InFilerTest {
protected:
    // The object (#2) of one entry with this "objectInfo".
    TRObject& ReadInfo(const std::wstring& info)
    {
        Read(LR"({"objects": [{"id": 7, "objectInfo": )" + info + L"}]}");
        return Object(2);
    }
    TRGraphicInfo& ReadGraphic(const std::wstring& graphic)
    {
        return *ReadInfo(LR"({"graphicInfo": )" + graphic + L"}").GetGraphicInfo();
    }
    // The object (#2) of one entry with this "cadObjects".
    TRObject& ReadCadObjects(const std::wstring& list)
    {
        Read(LR"({"objects": [{"id": 7, "cadObjects": )" + list + L"}]}");
        return Object(2);
    }
    // number is the database's, not the file's: an entity with the file's id 13 is asked for as 3.
    // The cast throws std::bad_cast if the object is no CAD entity.
    static AbstractCADEntity& Entity(int32_t number)
    {
        return dynamic_cast<AbstractCADEntity&>(*Database().GetDbObject(number));
    }
    // A stream with its default settings writes whole numbers without a decimal point and at most
    // six significant digits, so (1.5, 0, 0) gives "1.5 0 0". Points and axes can thus be compared
    // as short texts, which a failed assertion prints readably.
    static std::string Triple(const TRCoordinates& value)
    {
        std::ostringstream text;
        text << value.GetX() << ' ' << value.GetY() << ' ' << value.GetZ();
        return text.str();
    }
};

TEST_F(JSONInFilerInfoBlocksTest, FlagsAreZeroUnlessTheBlockSaysOtherwise)
{
    EXPECT_EQ(ReadInfo(L"{}").GetFlags(), 0);
    StandIn::ResetKernel();
    // The key is given twice and both are applied in file order, so the 12 replaces the 5.
    EXPECT_EQ(ReadInfo(LR"({"flags": 5, "flags": 12})").GetFlags(), 12);
}

TEST_F(JSONInFilerInfoBlocksTest, TheCoordinateSystemIsTakenByPlaceAndItsInverseKept)
{
    // The pairs in another order than the writer's: the keys are not looked at.
    const TRObject& object = ReadInfo(LR"({"coordinateSystem": {
        "vectorZ": {"x": 10, "y": 20, "z": 30}, "vectorX": {"x": 0, "y": 1, "z": 0},
        "vectorY": {"x": -1, "y": 0, "z": 0}, "point": {"x": 0, "y": 0, "z": 1}, "extra": 5}})");
    // The first pair is the origin although it is called "vectorZ", then come the x and y axes,
    // and the fourth pair, called "point", is the z axis. What follows the fourth is passed over:
    // "extra" holds a number where the four must hold objects.
    const TRMatrix3d& system = *object.GetCoordSystem();
    EXPECT_EQ(Triple(*system.GetOrigin()), "10 20 30");
    EXPECT_EQ(Triple(*system.GetXAxis()), "0 1 0");
    EXPECT_EQ(Triple(*system.GetYAxis()), "-1 0 0");
    EXPECT_EQ(Triple(*system.GetZAxis()), "0 0 1");
    const UnknownPTR<TRMatrix3d> inverse = system.GetDerivedMatrix();
    // The object's derived system must be the inverse of the one just read. The expected value is
    // computed from that system rather than written out, and origin and x axis stand for the
    // whole.
    EXPECT_EQ(Triple(*object.GetDerivedCoordSystem()->GetOrigin()), Triple(*inverse->GetOrigin()));
    EXPECT_EQ(Triple(*object.GetDerivedCoordSystem()->GetXAxis()), Triple(*inverse->GetXAxis()));
}

TEST_F(JSONInFilerInfoBlocksTest, APointBlockSetsWhatItLacksToZero)
{
    const TRObject& object = ReadInfo(LR"({"coordinateSystem": {"point": {"x": 1.5, "q": 3},
        "vectorX": {"z": 2, "z": 4}, "vectorY": {"x": 1}, "vectorZ": {"y": 1}}})");
    // Missing coordinates are 0, "q" is passed over, and of the two "z" the later one counts. The
    // axes (0,0,4), (1,0,0) and (0,1,0) are independent; they have to be, since a system that
    // cannot be inverted ends the read.
    EXPECT_EQ(Triple(*object.GetCoordSystem()->GetOrigin()), "1.5 0 0");
    EXPECT_EQ(Triple(*object.GetCoordSystem()->GetXAxis()), "0 0 4");
    EXPECT_EQ(Triple(*object.GetCoordSystem()->GetYAxis()), "1 0 0");
}

TEST_F(JSONInFilerInfoBlocksTest, TheGraphicInfoPassesItsValuesAndAlwaysSetsTheTolerances)
{
    // selectable and fileGraphics are true for 1 and false for 2, while visible and
    // highlightingStyle pass their number through. A tolerance that the block lacks is set to -1
    // independently of the other: with angleTol alone given, chordHeightTol is still -1.
    struct Case {
        std::wstring block;
        int32_t visible;
        bool selectable;
        bool fileGraphics;
        int32_t highlighting;
        double chordHeightTol;
        double angleTol;
    } cases[] = {
        {L"{}", 1, true, false, 0, -1.0, -1.0},
        {LR"({"angleTol": 0.5})", 1, true, false, 0, -1.0, 0.5},
        {LR"({"visible": 2, "selectable": 2, "fileGraphics": 1, "highlightingStyle": -3, "chordHeightTol": 0.05})", 2,
         false, true, -3, 0.05, -1.0},
        {LR"({"visible": 0, "selectable": 1, "fileGraphics": 2, "chordHeightTol": 0.1, "angleTol": 0.2})", 0, true,
         false, 0, 0.1, 0.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(NarrowBytes(c.block));
        StandIn::ResetKernel();
        const TRGraphicInfo& graphic = ReadGraphic(c.block);
        EXPECT_EQ(graphic.GetVisible(), c.visible);
        EXPECT_EQ(graphic.GetSelectable(), c.selectable);
        EXPECT_EQ(graphic.GetFileGraphics(), c.fileGraphics);
        EXPECT_EQ(graphic.GetHighlightingStyle(), c.highlighting);
        EXPECT_EQ(graphic.GetChordHeightTol(), c.chordHeightTol);
        EXPECT_EQ(graphic.GetAngleTol(), c.angleTol);
    }
}

TEST_F(JSONInFilerInfoBlocksTest, AMaterialReadsTheKeysOfItsOwnTypeOnly)
{
    // The four types get the same keys, so a value found under the wrong type can only come from
    // the reader's choice of keys. 4294967295 is the largest unsigned number of 32 bits and lies
    // beyond int32_t, yet "color" must take it.
    const std::wstring all = LR"("layer": "Schicht", "context": 3, "color": 4294967295, "transparency": 0.5,
        "lineWidth": 2.0, "lineType": 2, "lineTypename": "Eigen", "texture": "holz.png", "version": 3)";
    // Layer and context are read for all four types; beyond them 255 takes the texture, 256 the
    // colour and transparency, 257 the line width and type, and 254 nothing.
    struct Case {
        int type;
        uint32_t color;
        double transparency;
        double lineWidth;
        int32_t lineType;
        std::string lineTypeName;
        std::string texture;
    } cases[] = {
        {254, 0, 0.0, 0.0, 0, "", ""},
        {255, 0, 0.0, 0.0, 0, "", "holz.png"},
        {256, 4294967295u, 0.5, 0.0, 0, "", ""},
        // The name comes from the kernel's table of the number, not from the file.
        {257, 0, 0.0, 2.0, 2, "Dotted", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        StandIn::ResetKernel();
        const TRGraphicInfo& graphic =
            ReadGraphic(LR"({"materialInfo": {"type": )" + std::to_wstring(c.type) + L", " + all + L"}}");
        const TRMaterialInfo* material = graphic.GetMaterialInfo();
        // An assertion that ends the test, as the lines below go through the pointer.
        ASSERT_NE(material, nullptr);
        EXPECT_EQ(material->GetType(), c.type);
        EXPECT_EQ(material->GetLayer(), "Schicht");
        EXPECT_EQ(material->GetContext(), SolidGeometry);
        EXPECT_EQ(material->GetColor(), c.color);
        EXPECT_EQ(material->GetTransparency(), c.transparency);
        EXPECT_EQ(material->GetLineWidth(), c.lineWidth);
        EXPECT_EQ(material->GetLinetype(), c.lineType);
        EXPECT_EQ(material->GetLinetypeName(), c.lineTypeName);
        EXPECT_EQ(material->GetTexture(), c.texture);
    }
}

TEST_F(JSONInFilerInfoBlocksTest, AMaterialOfNoKnownTypeLeavesTheGraphicsMaterial)
{
    for (const std::wstring block : {LR"({"layer": "x"})", LR"({"type": 300, "layer": "x"})"}) {
        SCOPED_TRACE(NarrowBytes(block));
        StandIn::ResetKernel();
        const long before = StandIn::LiveObjects();
        // The first block gives a colour material; the second one, of no type, changes nothing.
        const TRGraphicInfo& graphic =
            ReadGraphic(LR"({"materialInfo": {"type": 256, "color": 9}, "materialInfo": )" + block + L"}");
        ASSERT_NE(graphic.GetMaterialInfo(), nullptr);
        // The key "materialInfo" stands twice. The second block brings a layer but no usable type,
        // so it must neither replace the material nor clear it: the colour 9 of the first is still
        // there.
        EXPECT_EQ(graphic.GetMaterialInfo()->GetColor(), 9u);
        EXPECT_GT(StandIn::LiveObjects(), before);
    }
}

TEST_F(JSONInFilerInfoBlocksTest, CadObjectsAreAddedAsEntitiesOwnedByTheirObject)
{
    const TRObject& object = ReadCadObjects(LR"([
        {"type": 271, "id": 13, "graphicInfo": {"visible": 0, "materialInfo": {"type": 256, "color": 255}}},
        {"graphicInfo": {"visible": 0}},
        {"type": 999, "id": 14}])");
    // The entry without "id" adds a null id and no entity; every entry with one makes an entity,
    // whatever its "type".
    ASSERT_EQ(object.GetNofCADObjects(), 3);
    EXPECT_EQ(object.GetCADObjectId(0)->GetTRId(), 13); // the file's number, for the import
    EXPECT_EQ(object.GetCADObjectId(1)->GetTRId(), 0);
    EXPECT_EQ(object.GetCADObjectId(2)->GetTRId(), 14);
    // The object lists the file's 13 and 14 while the entities themselves live under 3 and 4; this
    // map is what joins the two. The entry without an id has no pair in it.
    EXPECT_EQ(filer.GetIDTranslationMap(), (std::map<int32_t, int32_t>{{7, 2}, {13, 3}, {14, 4}}));
    const AbstractCADEntity& entity = Entity(3);
    EXPECT_EQ(entity.GetOwnerId()->GetTRId(), 2);
    EXPECT_EQ(entity.GetGraphicInfo()->GetVisible(), 0);
    EXPECT_EQ(entity.GetGraphicInfo()->GetMaterialInfo()->GetColor(), 255u);
    EXPECT_EQ(Entity(4).GetOwnerId()->GetTRId(), 2);
    // Object 1, the entry's object and two entities; the second place of the list made none.
    EXPECT_EQ(Database().GetObjectMap().size(), 4u);
}

TEST_F(JSONInFilerInfoBlocksTest, KernelGeometryIsRebuiltOnlyWithTheOptionAndOfTheRunningKernel)
{
    // Three conditions decide: the lowest bit of the options, "kernelId" equal to 1 and a
    // "kernelType" present. The last case has the bit set among others (0x31 = 0x30 + 1) and its
    // keys in another order. An empty geometry and -1 stand for an entity that was given none.
    struct Case {
        int options;
        std::wstring keys;
        std::string geometry;
        int kernelType;
    } cases[] = {
        {0, LR"("kernelId": 1, "kernelType": 4, "format": 0, "encoding": 1, "value": "solid")", "", -1},
        {1, LR"("kernelId": 1, "kernelType": 4, "format": 0, "encoding": 1, "value": "solid")", "solid", 4},
        {1, LR"("kernelId": 2, "kernelType": 4, "value": "solid")", "", -1},
        {1, LR"("kernelType": 4, "value": "solid")", "", -1},
        {1, LR"("kernelId": 1, "value": "solid")", "", -1},
        {0x31, LR"("value": "solid", "kernelType": 7, "kernelId": 1)", "solid", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(NarrowBytes(c.keys) + " options " + std::to_string(c.options));
        StandIn::ResetKernel();
        // The filer stays the same over the cases while the database starts anew, so each case
        // sets its options and none inherits those of the one before.
        filer.SetFilerOptions(c.options);
        ReadCadObjects(LR"([{"type": 271, "id": 13, )" + c.keys + L"}]");
        EXPECT_EQ(Entity(3).geometry.CStr(), c.geometry);
        EXPECT_EQ(Entity(3).kernelType, c.kernelType);
    }
}

TEST_F(JSONInFilerInfoBlocksTest, GeometryTheEntityCannotTakeEndsTheRead)
{
    filer.SetFilerOptions(1);
    EXPECT_EQ(ReadFails(LR"({"objects": [{"id": 7, "cadObjects": [{"id": 13, "kernelId": 1, "kernelType": 4,
        "value": "", "graphicInfo": {"visible": 0}}]}, {"id": 8}]})"),
              Thrown::AsText("String could not be interpreted by SMLib."));
    // "graphicInfo" stands behind the empty "value" in the file and has still been applied, so the
    // geometry is rebuilt after the entry's other keys are read.
    EXPECT_EQ(Entity(3).GetGraphicInfo()->GetVisible(), 0);
    // The next entry would have become number 4 (2 is the object, 3 its entity), but the read
    // ended before it.
    EXPECT_EQ(Database().GetDbObject(4), nullptr);
}

TEST_F(JSONInFilerInfoBlocksTest, ABlockThatIsNotAsExpectedFailsWithWhereAndWhat)
{
    // 4294967290 is 2^32 - 6, the number that -6 becomes in 32 bits without a sign. Both are
    // refused, and the message shows each as the file has it. Where a key is repeated the path
    // counts the repetitions, so the third "a" is a[2]. The case with "point.x" holds two faults,
    // and the first in file order is reported.
    struct Case {
        std::wstring entry;
        std::string error;
    } cases[] = {
        {LR"("objectInfo": {"flags": "1"})",
         "The object file holds a text at objects[0].objectInfo.flags where a 32-bit integer is expected."},
        {LR"("objectInfo": {"coordinateSystem": {"point": {}, "vectorX": {}, "vectorY": {}}})",
         "The object file holds 3 pair(s) at objects[0].objectInfo.coordinateSystem where a coordinate system of four "
         "pairs (origin, x axis, y axis, z axis) is expected."},
        {LR"("objectInfo": {"coordinateSystem": {"point": {}, "vectorX": {}, "vectorY": [], "vectorZ": {}}})",
         "The object file holds an array at objects[0].objectInfo.coordinateSystem.vectorY where an object is "
         "expected."},
        {LR"("objectInfo": {"coordinateSystem": {"point": {"x": "1"}, "a": {}, "a": {}, "a": 3}})",
         "The object file holds a text at objects[0].objectInfo.coordinateSystem.point.x where a number is expected."},
        {LR"("objectInfo": {"coordinateSystem": {"point": {}, "a": {}, "a": {}, "a": 3}})",
         "The object file holds the number 3 at objects[0].objectInfo.coordinateSystem.a[2] where an object is "
         "expected."},
        {LR"("objectInfo": {"graphicInfo": {"materialInfo": {"type": 256, "layer": 5}}})",
         "The object file holds the number 5 at objects[0].objectInfo.graphicInfo.materialInfo.layer where a text is "
         "expected."},
        {LR"("objectInfo": {"graphicInfo": {"materialInfo": {"type": 256, "color": 4294967296}}})",
         "The object file holds the number 4294967296 at objects[0].objectInfo.graphicInfo.materialInfo.color where a "
         "32-bit integer is expected."},
        {LR"("objectInfo": {"graphicInfo": {"angleTol": false}})",
         "The object file holds false at objects[0].objectInfo.graphicInfo.angleTol where a number is expected."},
        {LR"("cadObjects": [{"id": 13}, 13])",
         "The object file holds the number 13 at objects[0].cadObjects[1] where an object is expected."},
        {LR"("cadObjects": [{"id": "13"}])",
         "The object file holds a text at objects[0].cadObjects[0].id where a 32-bit integer is expected."},
        {LR"("cadObjects": [{"id": 13}, {"id": -6}])",
         "The object file holds the number -6 at objects[0].cadObjects[1].id where a CAD object's id (a positive "
         "number, or 0 for none) is expected."},
        {LR"("cadObjects": [{"id": 4294967290}])",
         "The object file holds the number 4294967290 at objects[0].cadObjects[0].id where a CAD object's id (a "
         "positive number, or 0 for none) is expected."},
        {LR"("cadObjects": [{"id": 13, "graphicInfo": {"visible": []}}])",
         "The object file holds an array at objects[0].cadObjects[0].graphicInfo.visible where a 32-bit integer is "
         "expected."},
        {LR"("cadObjects": [{"id": 13, "kernelId": 1, "kernelType": 4, "value": 5}])",
         "The object file holds the number 5 at objects[0].cadObjects[0].value where a text is expected."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        StandIn::ResetKernel();
        EXPECT_EQ(ReadFails(LR"({"objects": [{"id": 7, )" + c.entry + L"}]}"), Thrown::AsText(c.error));
    }
}

} // namespace
} // namespace Tarvel

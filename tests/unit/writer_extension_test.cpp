// The product-structure extension: document keys from the root scan, and the keys of
// assemblies, parts and product references.
#include <gtest/gtest.h>

#include "drawing_builder.h"
#include "structure/base_modeling_writer_extension.h"
#include "tests/unit/thrown.h"
#include "json/json_utilities.h"

namespace Tarvel {

using namespace TarvelApp;
namespace {

using namespace Build;

// Hands single objects to the extension and compares the keys that it adds to an empty JSON entry.
// The extension keeps state between calls: extending an object as the root scans its direct
// children, and both the document keys and the solids of sheet parts depend on what that scan
// found. A test must therefore call Keys with isRoot set before it asks for the document keys, and
// it assigns a new extension when an earlier scan must not count.
class WriterExtensionTest : public ::testing::Test {
protected:
    // Declares the class with its base, so that the kernel can tell that the product references
    // built in these tests are derived from I_ProductReference.
    void SetUp() override { drawing_.Class("TR_ProductReference", {"I_ProductReference"}); }

    // The keys that the extension adds to an empty entry of the object.
    std::string Keys(const ObjectBuilder& object, bool isRoot = false)
    {
        // A new entry for each call, so the text shows the extension's keys and nothing else. The
        // added values live in this entry's allocator, so they are serialized before it goes out
        // of scope.
        Document entry;
        entry.SetObject();
        extension_.ExtendObject(&object.Get(), entry, entry.GetAllocator(), isRoot);
        return JsonUtilities::Serialize(entry);
    }

    std::string DocumentKeys()
    {
        Document document;
        document.SetObject();
        extension_.ExtendDocument(document);
        return JsonUtilities::Serialize(document);
    }

    std::string Ids(const std::vector<int32_t>& numbers)
    {
        std::string text = "[";
        for (int32_t number : numbers) {
            // A text longer than the opening bracket already holds a number, so the comma is due:
            // 3 and 5 give "[3", then "[3,5".
            text += (text.size() > 1 ? "," : "") + std::to_string(number);
        }
        return text + "]";
    }

    // A solid owned by the object, shown or hidden.
    int32_t Solid(ObjectBuilder owner, bool visible = true)
    {
        // A hidden solid gets an id as well; callers that expect it to be left out simply ignore
        // the result.
        return owner.Entity().GraphicVisible(visible).IdNumber();
    }

    DrawingBuilder drawing_;
    BaseModelingWriterExtension extension_;
};

// The four keys are written in this order whether they were found or not, with 0 for an id that is
// missing.
std::string DocumentText(int32_t root, int32_t product, int32_t instance, int32_t testRoot)
{
    return R"({"root":)" + std::to_string(root) + R"(,"currentProduct":)" + std::to_string(product) +
           R"(,"currentInstance":)" + std::to_string(instance) + R"(,"testRoot":)" + std::to_string(testRoot) + "}";
}

TEST_F(WriterExtensionTest, WithoutScanTheDocumentKeysAreZero)
{
    EXPECT_EQ(DocumentKeys(), DocumentText(0, 0, 0, 0));
}

TEST_F(WriterExtensionTest, TheRootScanLooksAtTheRootsDirectChildren)
{
    ObjectBuilder top = drawing_.Object("TR_Group", "top");
    EXPECT_EQ(Keys(top, true), "{}");
    // The group itself gets no keys, but its id is remembered as the root because none of its
    // children is a product root.
    EXPECT_EQ(DocumentKeys(), DocumentText(top.IdNumber(), 0, 0, 0)) << "without a product root the top is the root";

    // A new extension forgets the first scan, so the ids below come from the second one alone.
    extension_ = BaseModelingWriterExtension();
    ObjectBuilder assemblyRoot = top.Child("TR_AssemblyRoot", "products");
    // Comes after the assembly root and is a product root too. The later one wins, so the expected
    // root is this sheet part.
    ObjectBuilder part = top.Child("TR_SheetPart", "sheet");
    ObjectBuilder manager = top.Child("BM_Manager", "manager");
    // The first "currentProduct" is a number. The id 7 of the same name behind it is not taken in
    // its place, and the expected product stays 0.
    manager.Member(Number("currentProduct", 4)).Member(Id("currentProduct", 7));
    top.Child("BM_Manager", "another manager").Member(Number("other", 1));
    top.Child("BM_AssemblyBuilder", "builder").Member(Id("currentInstance", 9));
    ObjectBuilder data = top.Child("FennickDataContainer", "data");
    // Lies one level too deep for the scan; the container directly below the top is the expected
    // test root.
    assemblyRoot.Child("FennickDataContainer", "not direct");
    top.Member(AllMemb(new ObjectMem(IdOf(999), "gone")));
    Keys(top, true);
    EXPECT_EQ(DocumentKeys(), DocumentText(part.IdNumber(), 0, 9, data.IdNumber()))
        << "the last product root counts; a currentProduct that holds no id is not read";
}

TEST_F(WriterExtensionTest, ClassesAreTestedExactlyOrByTheKernelWhereTheyMayBeDerived)
{
    // A class derived from TR_Part or BM_Manager counts like its base, one derived from
    // TR_AssemblyRoot does not. If My_Root counted, it would replace the part as the root, since
    // it comes later among the children.
    drawing_.Class("My_Part", {"TR_Part"}).Class("My_Manager", {"BM_Manager"}).Class("My_Root", {"TR_AssemblyRoot"});
    ObjectBuilder top = drawing_.Object("TR_Group", "top");
    ObjectBuilder part = top.Child("My_Part", "part");
    top.Child("My_Root", "derived roots are no assembly roots").Child("FennickDataContainer", "deeper");
    top.Child("My_Manager", "manager").Member(Id("currentProduct", 3));
    top.Child("My_Data", "derived data containers do not count");
    Keys(top, true);
    EXPECT_EQ(DocumentKeys(), DocumentText(part.IdNumber(), 3, 0, 0));
}

TEST_F(WriterExtensionTest, AnAssemblyListsItsProductReferencesAndDimensions)
{
    ObjectBuilder assembly = drawing_.Object("TR_Assembly", "A");
    // An assembly without children still gets its three keys with empty arrays, whereas a bare
    // part gets none.
    EXPECT_EQ(Keys(assembly), R"({"instances":[],"instancesNested":[],"dimensions":[]})");

    ObjectBuilder p1 = assembly.Child("TR_ProductReference", "P1");
    // "instances" takes the references directly below the assembly, P1 and P3. "instancesNested"
    // also follows references below references, each ahead of its own children: P1, P2, P4, P3.
    // The group is no reference, so the one below it is in neither list.
    ObjectBuilder p2 = p1.Child("TR_ProductReference", "P2");
    ObjectBuilder p4 = p2.Child("TR_ProductReference", "P4");
    ObjectBuilder group = assembly.Child("TR_Group", "not a reference");
    group.Child("TR_ProductReference", "below a group");
    ObjectBuilder p3 = assembly.Child("TR_ProductReference", "P3");
    ObjectBuilder dimensions = assembly.Child("TR_DimensionSet", "D1");
    ObjectBuilder dimensionGroup = dimensions.Child("TR_DimensionGroup", "G1");
    ObjectBuilder d1 = dimensionGroup.Child("TR_Dimension", "d1");
    // The ids below a dimension group are copied without looking for their objects, so 999 stands
    // in the list between d1 and d2.
    dimensionGroup.Member(AllMemb(new ObjectMem(IdOf(999), "not looked up")));
    ObjectBuilder d2 = dimensions.Child("TR_DimensionGroup", "G2").Child("TR_Dimension", "d2");
    dimensions.Child("TR_Dimension", "a child without children");
    // The class of the middle level does not matter: "G" serves as well as TR_DimensionGroup. A
    // second dimension set writes a "dimensions" key of its own instead of adding to the first.
    ObjectBuilder d3 = assembly.Child("TR_DimensionSet", "D2").Child("G", "G").Child("TR_Dimension", "d3");
    assembly.Child("My_DimensionSet", "exact class only").Child("G", "G").Child("TR_Dimension", "d4");
    EXPECT_EQ(Keys(assembly), R"({"instances":)" + Ids({p1.IdNumber(), p3.IdNumber()}) + R"(,"instancesNested":)" +
                                  Ids({p1.IdNumber(), p2.IdNumber(), p4.IdNumber(), p3.IdNumber()}) +
                                  R"(,"dimensions":)" + Ids({d1.IdNumber(), 999, d2.IdNumber()}) + R"(,"dimensions":)" +
                                  Ids({d3.IdNumber()}) + "}");
}

TEST_F(WriterExtensionTest, APartListsItsSetsInChildOrder)
{
    ObjectBuilder part = drawing_.Object("TR_Part", "P");
    EXPECT_EQ(Keys(part), "{}");
    ObjectBuilder geometry = part.Child("TR_GeometrySet", "geometry");
    ObjectBuilder expressions = part.Child("TR_ExpressionSet", "expressions");
    ObjectBuilder d1 = part.Child("TR_DimensionSet", "D1").Child("G", "G").Child("TR_Dimension", "d1");
    // A set without groups still writes its key, with an empty array.
    part.Child("TR_DimensionSet", "D2");
    EXPECT_EQ(Keys(part), R"({"geometrySet":)" + std::to_string(geometry.IdNumber()) + R"(,"expressionSet":)" +
                              std::to_string(expressions.IdNumber()) + R"(,"dimensions":)" + Ids({d1.IdNumber()}) +
                              R"(,"dimensions":[]})");
}

TEST_F(WriterExtensionTest, SolidsAreTheVisibleCADObjectsOfReferencedEntities)
{
    ObjectBuilder part = drawing_.Object("TR_Part", "P");
    ObjectBuilder geometry = part.Child("TR_GeometrySet", "geometry");
    ObjectBuilder body = geometry.Child("TR_Entity", "body");
    const int32_t shown = Solid(body);
    Solid(body, false);
    const int32_t alsoShown = Solid(body);
    ObjectBuilder notEntity = geometry.Child("TR_Group", "not an entity");
    // This solid is visible, but its owner is a group and not a TR_Entity, so it must not be
    // listed.
    Solid(notEntity);
    ObjectBuilder sequence = part.Child("TR_OperationSequence", "sequence");
    // The sequence alone makes the part write "solids". The reference is a number and not an id,
    // so it leads nowhere, even though its value is the id of the geometry set.
    sequence.Child("TR_Extrusion", "nothing referenced").Member(Number("refObj", geometry.IdNumber()));
    const std::string geometrySet = R"({"geometrySet":)" + std::to_string(geometry.IdNumber());
    EXPECT_EQ(Keys(part), geometrySet + R"(,"solids":[]})");

    sequence.Child("TR_Extrusion", "gone").Member(Id("refObj", 999));
    // From the sequence the way leads to the extrusion, through "refObj" to the geometry set and
    // on to the visible solids of its entities. The set and the body in it are both referenced
    // here, yet each solid is expected once. The id 999 above is passed over without an error.
    sequence.Child("TR_Extrusion", "extrusion")
        .Member(Id("other", geometry.IdNumber()))
        .Member(Id("refObj", geometry.IdNumber()))
        .Member(Id("refObj", body.IdNumber()));
    EXPECT_EQ(Keys(part), geometrySet + R"(,"solids":)" + Ids({shown, alsoShown}) + "}");
}

TEST_F(WriterExtensionTest, ASheetPartAddsTheSolidsOfItsSketchSetUnlessThereIsAnAssemblyRoot)
{
    ObjectBuilder top = drawing_.Object("TR_Group", "top");
    ObjectBuilder sheet = top.Child("TR_SheetPart", "sheet");
    ObjectBuilder geometry = sheet.Child("TR_GeometrySet", "geometry");
    ObjectBuilder body = geometry.Child("TR_Entity", "body");
    const int32_t fromSequence = Solid(body);
    sheet.Child("TR_OperationSequence", "sequence")
        .Child("TR_Flange", "flange")
        .Member(Id("refObj", geometry.IdNumber()));
    // Within a sketch set the solids of bendings, containers and signature containers count. The
    // search goes down through other objects, such as the group here, but stops at a bending, so a
    // bending below another adds nothing. Hidden solids and those owned by the sketch itself are
    // left out.
    ObjectBuilder sketch = sheet.Child("TR_SketchSet", "sketches").Child("TR_Sketch", "sketch");
    ObjectBuilder bending = sketch.Child("TR_Bending", "bending");
    const int32_t bend = Solid(bending);
    Solid(bending, false);
    Solid(bending.Child("TR_Bending", "below a bending is not searched"));
    ObjectBuilder deeper = sketch.Child("TR_Group", "group").Child("TR_Container", "container");
    const int32_t contained = Solid(deeper);
    ObjectBuilder signature = sketch.Child("TR_SignatureContainer", "signature");
    const int32_t signed_ = Solid(signature);
    Solid(sketch);

    // The scan comes first and finds no assembly root, so the sketch solids are added, after those
    // of the operation sequence.
    Keys(top, true);
    const std::string geometrySet = R"({"geometrySet":)" + std::to_string(geometry.IdNumber());
    EXPECT_EQ(Keys(sheet), geometrySet + R"(,"solids":)" + Ids({fromSequence, bend, contained, signed_}) + "}");
    top.Child("TR_AssemblyRoot", "products");
    // This part becomes the document's root, being the last product root, and the sketch solids
    // are left out all the same. What counts is that the scan met an assembly root, not that it
    // ended up as the root.
    top.Child("TR_Part", "a later part");
    extension_ = BaseModelingWriterExtension();
    Keys(top, true);
    EXPECT_EQ(Keys(sheet), geometrySet + R"(,"solids":)" + Ids({fromSequence}) + "}");
    ObjectBuilder plainPart = top.Child("TR_Part", "plain");
    plainPart.Child("TR_SketchSet", "sketches").Child("TR_Bending", "b").Entity();
    EXPECT_EQ(Keys(plainPart), "{}") << "only sheet parts look into their sketch sets";
}

TEST_F(WriterExtensionTest, AProductReferenceLinksToThePartItsFirstProductIdNames)
{
    ObjectBuilder part = drawing_.Object("TR_SheetPart", "part");
    ObjectBuilder assembly = drawing_.Object("TR_Assembly", "assembly");
    // The target may be a sheet part but not an assembly. Members that are no id or differ in
    // case, like "productID", are passed over until the first id named "productId". That one
    // decides: if it leads to an assembly, a later one that names a part is not tried.
    struct Case {
        const char* what;
        std::vector<AllMemb> members;
        std::string keys;
    } cases[] = {
        {"a part", {Id("productId", part.IdNumber())}, R"({"link":)" + std::to_string(part.IdNumber()) + "}"},
        {"an assembly", {Id("productId", assembly.IdNumber())}, "{}"},
        {"nothing", {Id("productId", 999)}, "{}"},
        {"no id member first",
         {Number("productId", part.IdNumber()), Id("productID", part.IdNumber()), Id("productId", part.IdNumber())},
         R"({"link":)" + std::to_string(part.IdNumber()) + "}"},
        {"only the first id member", {Id("productId", assembly.IdNumber()), Id("productId", part.IdNumber())}, "{}"},
        {"no member", {}, "{}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new reference for each case, so that members of earlier cases cannot take part.
        ObjectBuilder reference = assembly.Child("TR_ProductReference", c.what);
        for (const AllMemb& member : c.members) {
            reference.Member(member);
        }
        EXPECT_EQ(Keys(reference), c.keys);
    }
}

TEST_F(WriterExtensionTest, ALoopOfProductReferencesOrSketchesIsAnError)
{
    ObjectBuilder assembly = drawing_.Object("TR_Assembly", "A");
    ObjectBuilder p1 = assembly.Child("TR_ProductReference", "P1");
    // P2 has P1 as a child again, so the nested list would never end without the check for
    // ancestors.
    p1.Child("TR_ProductReference", "P2").Member(AllMemb(new ObjectMem(p1.Id(), "back to P1")));
    EXPECT_EQ(ThrownBy([&] { Keys(assembly); }),
              Thrown::AsRuntimeError("The object structure is not a tree: object " + std::to_string(p1.IdNumber()) +
                                     " is its own ancestor through its child-object members."));

    ObjectBuilder top = drawing_.Object("TR_Group", "top");
    ObjectBuilder sheet = top.Child("TR_SheetPart", "sheet");
    ObjectBuilder sketches = sheet.Child("TR_SketchSet", "sketches");
    // The loop runs from the sketch back to the set, so it is met only by the search for sketch
    // solids. The scan below finds no assembly root, which is the condition for that search.
    sketches.Child("TR_Sketch", "sketch").Member(AllMemb(new ObjectMem(sketches.Id(), "back to the set")));
    Keys(top, true);
    EXPECT_EQ(ThrownBy([&] { Keys(sheet); }).kind, "std::runtime_error");
}

TEST_F(WriterExtensionTest, AnEmptyIdIsTheHandlesError)
{
    ObjectBuilder top = drawing_.Object("TR_Group", "top");
    const AllMemb product = Id("currentProduct", 1);
    // The member is an id member, but the handle in it is empty. Unlike a number, which is passed
    // over, this ends the scan with the handle's own std::string error.
    product->GetAsAId(false)->SetId(UnknownPTR<TRId>());
    top.Child("BM_Manager", "manager").Member(product);
    EXPECT_EQ(ThrownBy([&] { Keys(top, true); }), Thrown::AsText("Uninitialized UnknownPTR"));
}

} // namespace
} // namespace Tarvel

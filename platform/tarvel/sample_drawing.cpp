/*
 * Builds a product tree in a new drawing and returns the id numbers by which its main objects can
 * be found again. Parts and the assembly are siblings below the assembly root; the assembly places
 * a part through a reference object that holds the part's id number, so a part has to exist before
 * its reference. Ids therefore flow forward: the plate's id goes into a member of the nut, and
 * both ids go into the references. Helpers from the other sample sources then extend the same
 * drawing, using the root, the assembly and the nut made here.
 */
#include "sample_drawing.h"

#include "drawing_builder.h"
#include "sample_graphic.h"
#include "sample_object_file.h"
#include "sample_products.h"
#include "sample_switched_graphic.h"

namespace TarvelApp {

namespace {

using namespace Build;

// A part's geometry: a geometry set with one entity object that owns the solid.
ObjectBuilder AddGeometry(ObjectBuilder& part, const char* entityName, const char* solid, int32_t& entityId)
{
    ObjectBuilder geometry = part.Child("TR_GeometrySet", "Geometrie");
    ObjectBuilder entity = geometry.Child("TR_Entity", entityName);
    // The entity's id number leaves through entityId, while the return value is the geometry set,
    // because the plate's extrusion names the set, not the entity, in its refObj member.
    entityId = entity.Entity().EntityType(1).Geometry(solid).IdNumber();
    return geometry;
}

// A plate with the plain value kinds: texts, numbers with expressions, a point, an id and
// nested arrays, and the children a modelled part has.
ObjectBuilder AddBasePlate(ObjectBuilder& assemblyRoot, int32_t& entityId)
{
    ObjectBuilder plate = assemblyRoot.Child("TR_Part", "Grundplatte für Säule");
    // The literals depend on each other: 120 * 80 * 12.5 * 7.85e-6 gives the mass 0.942, and the
    // centre (60, 40, 6.25) is half of each dimension. Change them together. The holes array
    // deliberately mixes shapes: two triples of numbers, then a text beside a nested pair.
    plate.Member(Text("material", "S235JR"))
        .Member(Text("description", "Grundplatte mit zwei Bohrungen und Senkung"))
        .Member(Number("length", 120), {.prompt = "Länge in mm"})
        .Member(Number("width", 80), {.prompt = "Breite in mm"})
        .Member(Number("thickness", 12.5))
        .Member(Number("mass", 0.942), {.expression = "length * width * thickness * 7.85e-6"})
        .Member(Point("centre", 60, 40, 6.25))
        .Member(
            Array("holes", {Array({Number(20), Number(20), Number(12)}), Array({Number(100), Number(20), Number(12)}),
                            Array({Text("Senkung"), Array({Number(90), Number(6.4)})})}))
        .Flags(4);

    ObjectBuilder expressions = plate.Child("TR_ExpressionSet", "Ausdrücke");
    expressions.Member(Number("density", 7.85e-6)).Member(Number("chamfer", 0.5), {.visible = 0});

    ObjectBuilder geometry = AddGeometry(plate, "Grundkörper", "BOX 120 80 12.5", entityId);
    plate.Child("TR_OperationSequence", "Operationen")
        .Child("TR_Extrusion", "Extrusion 1")
        .Member(Id("refObj", geometry.IdNumber()))
        .Member(Number("depth", 12.5));
    return plate;
}

// A nut with the other member kinds: code, a typed id, a file reference, references into a
// solid, a database array, an id map, a coordinate system and a user member.
ObjectBuilder AddFlangeNut(ObjectBuilder& assemblyRoot, const ObjectBuilder& plate, int32_t& entityId)
{
    ObjectBuilder nut = assemblyRoot.Child("TR_Part", "Flanschmutter Ø12");
    AddGeometry(nut, "Mutterkörper", "NUT M12 SW18", entityId);
    // Read after AddGeometry has written entityId; the face, edge and vertex references below take
    // this entity, not the nut part, as their solid.
    const int32_t solid = entityId;
    nut.Member(Text("norm", "DIN 6923 – M12"))
        .Member(Code("thread", "M12 x 1.75; Steigung = 1.75"))
        .Member(Code("check", "mass > 0", kCodeTyp))
        .Member(TypedId("seatsOn", "TR_Part", plate.IdNumber()))
        .Member(FileReference("catalogue", "normteile/din6923.json", "Normteile.Muttern", "Mutter M12"))
        .Member(FaceRef("bearingFace", solid, TRPoint3d(0, 0, 0), TRVector3d(0, 0, -1)))
        .Member(EdgeRef("chamferEdge", solid))
        .Member(VertexRef("tip", solid))
        .Member(DBArray("history", {Text("angelegt"), Number(1)}))
        .Member(IdMap("renumbering", {{3, 30}, {4, 40}}))
        .Member(CoordSys("threadAxis", TRPoint3d(0, 0, 2), TRVector3d(0, 1, 0), TRVector3d(-1, 0, 0)))
        .Member(User("userData",
                     [](StandIn::SampleUserMember& options) {
                         options.count = 12;
                         // All 32 bits set: a path that took the value through a signed 32-bit
                         // integer would show -1 instead of 4294967295.
                         options.mask = 0xFFFFFFFFu;
                         options.level = -3;
                         // 2^31 is one more than a signed 32-bit integer can hold, so a wrong
                         // conversion shows here as a negative number.
                         options.code = 2147483648u;
                         options.enabled = true;
                         options.factor = 1.75;
                         options.label = "Gewinde M12";
                         options.note.Set("Anzugsmoment 80 Nm");
                         options.point->Set(0, 0, 2);
                         options.axis->Set(0, 0, 1);
                     }))
        .CoordSystem(TRPoint3d(0, 0, 0));
    return nut;
}

// Places a part without copying it: the new object carries the part's id number and its own
// position, so one part can be placed several times, as the nut is again in AddSampleProducts.
ObjectBuilder AddReference(ObjectBuilder& assembly, const ObjectBuilder& part, const char* name, const TRPoint3d& at)
{
    return assembly.Child("TR_ProductReference", name).Member(Id("productId", part.IdNumber())).CoordSystem(at);
}

}  // namespace

SampleDrawing SampleDrawing::Build()
{
    DrawingBuilder drawing;
    // Declared before the first object of either class is made. The extrusions that the later
    // helpers add rely on this entry too, since AddSampleGraphic declares just its fillet and
    // chamfer classes.
    drawing.Class("TR_ProductReference", {"I_ProductReference"}).Class("TR_Extrusion", {"TR_Operation"});

    SampleDrawing sample{};
    ObjectBuilder assemblyRoot = drawing.Object("TR_AssemblyRoot", "Säulenführung");
    ObjectBuilder assembly = assemblyRoot.Child("TR_Assembly", "Säulengestell");
    ObjectBuilder plate = AddBasePlate(assemblyRoot, sample.basePlateEntity);
    ObjectBuilder nut = AddFlangeNut(assemblyRoot, plate, sample.flangeNutEntity);
    ObjectBuilder plateReference = AddReference(assembly, plate, "Grundplatte für Säule:1", TRPoint3d(0, 0, 0));
    // The position follows from the plate: (20, 20) is the first entry of its holes array and 12.5
    // its thickness, so the nut sits on the top face over that hole.
    ObjectBuilder nutReference = AddReference(assembly, nut, "Flanschmutter Ø12:1", TRPoint3d(20, 20, 12.5));
    // The manager stands beside the assembly root, not below it, and points to the assembly by id
    // number.
    drawing.Object("BM_Manager", "Modellverwaltung").Member(TarvelApp::Build::Id("currentProduct", assembly.IdNumber()));
    AddSampleProducts(drawing, assemblyRoot, assembly, nut);
    AddSampleGraphic(drawing, assemblyRoot);
    const SwitchedSampleGraphic switched = AddSwitchedSampleGraphic(assemblyRoot);
    sample.hiddenEntity = switched.hiddenEntity;
    sample.annotation = switched.annotation;
    sample.objectFilePart = AddSampleObjectFile(assemblyRoot).part;

    sample.assemblyRoot = assemblyRoot.IdNumber();
    sample.assembly = assembly.IdNumber();
    sample.basePlate = plate.IdNumber();
    sample.flangeNut = nut.IdNumber();
    sample.basePlateReference = plateReference.IdNumber();
    sample.flangeNutReference = nutReference.IdNumber();
    return sample;
}

}  // namespace TarvelApp

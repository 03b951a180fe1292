#include "sample_products.h"

#include <initializer_list>

namespace TarvelApp {

namespace {

using namespace Build;

// A solid of the drawing: a CAD entity of the given geometry, its graphic shown or hidden.
void AddSolid(ObjectBuilder& owner, const char* geometry, bool visible = true)
{
    owner.Entity().EntityType(1).Geometry(geometry).GraphicVisible(visible);
}

// A dimension set whose groups hold the dimensions: the extension lists the grandchildren.
void AddDimensionSet(ObjectBuilder& owner, const char* name, const char* group,
                     std::initializer_list<const char*> dimensions)
{
    ObjectBuilder dimensionGroup = owner.Child("TR_DimensionSet", name).Child("TR_DimensionGroup", group);
    for (const char* dimension : dimensions) {
        dimensionGroup.Child("TR_Dimension", dimension).Member(Number("value", 0));
    }
}

// A sheet part with every set a modelled part has: its operation sequence references the
// geometry set, its sketch set holds bendings and signatures with their own solids.
void AddCoverSheet(ObjectBuilder& assemblyRoot)
{
    ObjectBuilder sheet = assemblyRoot.Child("TR_SheetPart", "Abdeckblech");
    sheet.Member(Text("material", "DC01")).Member(Number("thickness", 1.5));
    sheet.Child("TR_ExpressionSet", "Ausdrücke").Member(Number("bendRadius", 2));
    ObjectBuilder geometry = sheet.Child("TR_GeometrySet", "Geometrie");
    ObjectBuilder body = geometry.Child("TR_Entity", "Blechkörper");
    AddSolid(body, "SHEET 200 150 1.5");
    AddDimensionSet(sheet, "Bemaßungen", "Hauptmaße", {"Breite", "Höhe"});
    sheet.Child("TR_OperationSequence", "Operationen")
        .Child("TR_Flange", "Lasche 1")
        .Member(Id("refObj", geometry.IdNumber()))
        .Member(Number("angle", 90));
    ObjectBuilder sketch = sheet.Child("TR_SketchSet", "Skizzen").Child("TR_Sketch", "Abwicklung");
    ObjectBuilder bending = sketch.Child("TR_Bending", "Biegung 1");
    AddSolid(bending, "BEND 90 R2");
    ObjectBuilder signatures = sketch.Child("TR_SignatureContainer", "Signaturen");
    AddSolid(signatures, "TEXT Abdeckblech", false);
}

// A data container for tests: a sheet part outside any assembly root, so that an export from
// the container lists the solids of its sketch set.
void AddTestData(DrawingBuilder& drawing)
{
    ObjectBuilder sheet = drawing.Object("FennickDataContainer", "Prüfdaten").Child("TR_SheetPart", "Prüfblech");
    ObjectBuilder sketch = sheet.Child("TR_SketchSet", "Skizzen").Child("TR_Sketch", "Kontur");
    ObjectBuilder bending = sketch.Child("TR_Bending", "Biegung");
    AddSolid(bending, "BEND 45 R1");
    ObjectBuilder punched = sketch.Child("TR_Container", "Stanzteile");
    AddSolid(punched, "HOLE D8");
    AddSolid(punched, "HOLE D8 HIDDEN", false);
    ObjectBuilder signature = sketch.Child("TR_SignatureContainer", "Signatur");
    AddSolid(signature, "TEXT Prüfblech");
}

} // namespace

void AddSampleProducts(DrawingBuilder& drawing, ObjectBuilder& assemblyRoot, ObjectBuilder& assembly,
                       const ObjectBuilder& nut)
{
    drawing.Class("TR_Flange", {"TR_Operation"});
    AddCoverSheet(assemblyRoot);

    ObjectBuilder column = assemblyRoot.Child("TR_Assembly", "Führungssäule");
    column.Child("TR_ProductReference", "Flanschmutter Ø12:2").Member(Id("productId", nut.IdNumber()));
    AddDimensionSet(column, "Einbaumaße", "Höhen", {"Gesamthöhe"});

    // A reference to the sub-assembly, which holds the reference of the sub-assembly's nut.
    ObjectBuilder columnReference = assembly.Child("TR_ProductReference", "Führungssäule:1");
    columnReference.Member(Id("productId", column.IdNumber())).CoordSystem(TRPoint3d(60, 40, 12.5));
    columnReference.Child("TR_ProductReference", "Flanschmutter Ø12:2")
        .Member(Id("productId", nut.IdNumber()))
        .CoordSystem(TRPoint3d(0, 0, 100));
    AddDimensionSet(assembly, "Einbaumaße", "Abstände", {"Achsabstand", "Bauhöhe"});

    drawing.Object("BM_AssemblyBuilder", "Baugruppeneditor").Member(Id("currentInstance", columnReference.IdNumber()));
    AddTestData(drawing);
}

} // namespace TarvelApp

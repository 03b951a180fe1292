/*
 * Draws one bearing block three ways, as a meshed solid, as a sketch and as reference geometry,
 * each in a CAD entity of its own below one part. The operations are created first, because the
 * solid's faces, edges and corners are database references that name the operation they came from;
 * the ids of those references then serve as selection ids in the graphic. Coordinates are written
 * out by hand, so the same corner appears in several meshes, edges and sketch curves and has to be
 * changed in all of them together.
 */
#include "sample_graphic.h"

#include <numbers>

#include "graphic_builder.h"

namespace TarvelApp {

namespace {

// The block is 60 × 40 × 30 mm; its vertical edge at x 60, y 40 is rounded with radius 5 and the
// rounding's top edge chamfered by 3 mm.
constexpr double kPi = std::numbers::pi;
// Offset from the rounding's axis at (55, 35) to the middle of its arc, the same in x and y: the
// middle point is about (58.536, 38.536). It has to change with the radius.
constexpr double kDiagonal = 3.5355339059327378;  // 5 · cos 45°

// Id numbers of the three operations, passed to AddSolid so that each reference can name its
// origin.
struct Operations {
    int32_t extrusion;
    int32_t fillet;
    int32_t chamfer;
};

Operations AddOperations(ObjectBuilder& part)
{
    ObjectBuilder sequence = part.Child("TR_OperationSequence", "Operationen");
    // A braced list is evaluated from left to right, so the operations join the sequence in the
    // order extrusion, fillet, chamfer; function arguments would not guarantee that. The values
    // 30, 5 and 3 match the coordinates in AddSolid.
    return {sequence.Child("TR_Extrusion", "Extrusion 1").Member(Build::Number("depth", 30)).IdNumber(),
            sequence.Child("TR_ConstantRadiusFillet", "Verrundung 1").Member(Build::Number("radius", 5)).IdNumber(),
            sequence.Child("TR_Chamfer", "Fase 1").Member(Build::Number("distance", 3)).IdNumber()};
}

// Makes a face reference and returns its id number. splitParent is the id of the face this one was
// split off; the default 0 names none.
int32_t Face(int32_t operation, int32_t splitParent = 0)
{
    return Build::Reference(TRDbReference::FaceKind, {.operationId = operation, .splitParentId = splitParent})
        .IdNumber();
}

int32_t Edge(int32_t operation) { return Build::Reference(TRDbReference::EdgeKind, {.operationId = operation}).IdNumber(); }

int32_t Corner(int32_t operation)
{
    return Build::Reference(TRDbReference::VertexKind, {.operationId = operation}).IdNumber();
}

// Faces, edges and corners of the solid, each with the database reference that its selection id
// names.
void AddSolid(GraphicBuilder& graphic, const Operations& operations, SampleGraphic& sample)
{
    graphic.Material({.color = 0xA0A0A0, .layer = "Körper", .context = SolidGeometry}).Tolerances(0.05, 0.25);

    // The bottom carries its operation in its selection info; the others find it through their
    // face reference.
    graphic.Mesh({.id = Face(operations.extrusion), .operationId = operations.extrusion},
                 {.positions = {{0, 0, 0}, {60, 0, 0}, {60, 35, 0}, {55, 40, 0}, {0, 40, 0}},
                  .faces = {{0, 2, 1}, {0, 3, 2}, {0, 4, 3}},
                  .normals = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}},
                  .loops = {{0, 1, 2, 3, 4}},
                  .surfaceType = 9,
                  .surfaceParameters = {0, 0, 0, 0, 0, -1}});
    // Kept in the sample before the mesh is built, because the top and fillet faces below name
    // this id as their split parent.
    sample.sideFace = Face(operations.extrusion);
    // The side ends at y 35, where the rounding starts, and its upper corner is cut from (35, 27)
    // to (32, 30) in y and z by the 3 mm chamfer.
    graphic
        .Mesh({.id = sample.sideFace},
              {.positions = {{60, 0, 0}, {60, 35, 0}, {60, 35, 27}, {60, 32, 30}, {60, 0, 30}},
               .faces = {{0, 1, 2}, {0, 2, 3}, {0, 3, 4}},
               .normals = {{1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}},
               .loops = {{0, 1, 2, 3, 4}},
               .surfaceType = 9,
               .surfaceParameters = {60, 0, 0, 1, 0, 0}})
        .Label("Seitenfläche");
    // Made by the extrusion, split off the side face: keeps the extrusion's operation.
    graphic.Mesh({.id = Face(operations.extrusion, sample.sideFace)},
                 {.positions = {{0, 0, 30}, {60, 0, 30}, {60, 32, 30}, {52, 40, 30}, {0, 40, 30}},
                  .faces = {{0, 1, 2}, {0, 2, 3}, {0, 3, 4}},
                  .loops = {{0, 1, 2, 3, 4}},
                  .surfaceType = 9});
    sample.filletFace = Face(operations.fillet, sample.sideFace);
    // Two flat strips of two triangles each stand for the quarter round, while the normals at 0°,
    // 45° and 90° follow the true curve. The height stops at 27 because the chamfer takes the last
    // 3 mm. The loop runs along the bottom points 0, 1, 2 and back along the top ones 5, 4, 3.
    graphic
        .Mesh({.id = sample.filletFace},
              {.positions = {{60, 35, 0}, {55 + kDiagonal, 35 + kDiagonal, 0}, {55, 40, 0}, {60, 35, 27},
                             {55 + kDiagonal, 35 + kDiagonal, 27}, {55, 40, 27}},
               .faces = {{0, 1, 4}, {0, 4, 3}, {1, 2, 5}, {1, 5, 4}},
               .normals = {{1, 0, 0}, {0.7071067811865476, 0.7071067811865476, 0}, {0, 1, 0}, {1, 0, 0},
                           {0.7071067811865476, 0.7071067811865476, 0}, {0, 1, 0}},
               .loops = {{0, 1, 2, 5, 4, 3}},
               .surfaceType = 10,
               .surfaceParameters = {55, 35, 0, 0, 0, 1, 5, 27}})
        .Label("Verrundung R5");
    // Continues the chain of splits from side face to fillet face to chamfer face, so it needs the
    // fillet's id from above.
    sample.chamferFace = Face(operations.chamfer, sample.filletFace);
    graphic
        .Mesh({.id = sample.chamferFace, .importId = 7, .importName = "lagerbock.stp"},
              {.positions = {{60, 35, 27}, {55, 40, 27}, {52, 40, 30}, {60, 32, 30}},
               .faces = {{0, 1, 2}, {0, 2, 3}},
               .loops = {{0, 1, 2, 3}},
               .surfaceType = 9,
               .surfaceParameters = {60, 35, 27, 0.5, 0.5, 0.7071067811865476}})
        .Material({.color = 0x2020C0, .transparency = 0.25, .layer = "Fasen", .context = SolidGeometry});

    // The corner ids are held in variables because each is used twice: as an end of an edge and as
    // the selection id of its vertex. Both straight edges share front, which joins them at (60, 0,
    // 0).
    const int32_t origin = Corner(operations.extrusion);
    const int32_t front = Corner(operations.extrusion);
    const int32_t top = Corner(operations.extrusion);
    // Repeats the three bottom points of the fillet mesh, so that the edge lies exactly on the
    // border of that face.
    graphic.Edge({.id = Edge(operations.fillet)}, {{60, 35, 0}, {55 + kDiagonal, 35 + kDiagonal, 0}, {55, 40, 0}});
    graphic.SimpleEdge({.id = Edge(operations.extrusion)}, {0, 0, 0, 60, 0, 0}, origin, front);
    graphic.SimpleEdge({.id = Edge(operations.extrusion)}, {60, 0, 0, 60, 0, 30}, front, top)
        .Material({.type = kTRLinetypeMatInfoTyp, .color = 0x000000, .lineWidth = 0.5, .linetype = 0});
    // Each position has to equal the end of the edges that name the same corner id.
    graphic.Vertex({.id = origin}, {0, 0, 0});
    graphic.Vertex({.id = front}, {60, 0, 0});
    graphic.Vertex({.id = top}, {60, 0, 30});
}

// The outline of the block, its bore and a slot, as a sketch draws them.
void AddSketch(GraphicBuilder& graphic)
{
    graphic.Material({.color = 0xC08000, .layer = "Skizze"});
    // Curves 101, 105, 102 and 103 together close the outline: along two sides to (60, 35), round
    // the corner to (55, 40), then back over (0, 40) to the origin.
    graphic.Line({.id = 101}, {{0, 0, 0}, {60, 0, 0}, {60, 35, 0}});
    // The last two numbers are the ids of the end points. A point shared by two lines keeps one
    // id: 202 is the end of this line and the start of the next, both at (0, 40, 0).
    graphic.SimpleLine({.id = 102}, {55, 40, 0}, {0, 40, 0}, 201, 202);
    graphic.SimpleLine({.id = 103}, {0, 40, 0}, {0, 0, 0}, 202, 203);
    graphic.SimpleLine({.id = 104}, {0, 20, 0}, {60, 20, 0}, 204, 205)
        .Label("Symmetrielinie")
        .Material({.type = kTRLinetypeMatInfoTyp, .color = 0x808080, .lineWidth = 0.25, .linetype = 5});
    graphic.ArcThrough({.id = 105}, {60, 35, 0}, {55 + kDiagonal, 35 + kDiagonal, 0}, {55, 40, 0});
    // The upper half of a circle of radius 4 round (40, 20), given by three points; arc 108 below
    // supplies the lower half.
    graphic.ArcThrough({.id = 106}, {44, 20, 0}, {40, 24, 0}, {36, 20, 0});
    graphic.Circle({.id = 107}, {20, 20, 0}, {0, 0, 1}, 6).Label("Bohrung Ø12");
    // The x axis points to -x, so the arc starts at (36, 20); half a turn about +z leads through
    // (40, 16) to (44, 20), where arc 106 begins.
    graphic.SimpleArc({.id = 108}, {.origin = {40, 20, 0}, .zAxis = {0, 0, 1}, .xAxis = {-1, 0, 0}}, kPi, 4, false,
                      206, 207);
    // A full turn ends where it starts, so both ends carry the same point id 208.
    graphic.SimpleArc({.id = 109}, {.origin = {45, 30, 0}, .zAxis = {0, 0, 1}, .xAxis = {1, 0, 0}}, 2 * kPi, 3, true,
                      208, 208);
}

// Where the block is measured from and what it is called.
void AddReferenceGeometry(GraphicBuilder& graphic)
{
    graphic.Material({.color = 0x00A000, .layer = "Bezug", .context = Dimensioning});
    // P1 lies on the top face at z 30, straight above the centre of the sketched bore; axis A1
    // runs through the same x and y.
    graphic.NamedPoint({.id = 301}, {20, 20, 30}, "P1");
    graphic.NamedPoint({.id = 302}, {40, 20, 30}, "P2").Material({.color = 0x0000FF, .context = Measuring});
    graphic.NamedAxis({.id = 303}, {20, 20, 0}, {0, 0, 1}, "A1");
    graphic.Cone({.id = 304}, {20, 20, 30}, {0, 0, -1}, 12, 18).Label("Senkung 90°");
    graphic.Text({.id = 305}, "Lagerbock LB-60", 3.5, {5, 5, 30});
    graphic.CoordSys({.id = 306}, "KS Lagerbock", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1});
}

}  // namespace

SampleGraphic AddSampleGraphic(DrawingBuilder& drawing, ObjectBuilder& assemblyRoot)
{
    // The classes go in before AddOperations makes objects of them. TR_Extrusion is not declared
    // here: SampleDrawing::Build has done so before it calls this function.
    drawing.Class("TR_ConstantRadiusFillet", {"TR_Operation"}).Class("TR_Chamfer", {"TR_Operation"});
    SampleGraphic sample{};
    ObjectBuilder part = assemblyRoot.Child("TR_Part", "Lagerbock");
    sample.part = part.IdNumber();

    EntityBuilder solid = part.Child("TR_GeometrySet", "Geometrie").Child("TR_Entity", "Lagerbock-Körper").Entity();
    solid.EntityType(1).Geometry("BLOCK 60 40 30");
    // Has to run before AddSolid, which puts these ids into its references.
    const Operations operations = AddOperations(part);
    sample.extrusion = operations.extrusion;
    sample.fillet = operations.fillet;
    sample.chamfer = operations.chamfer;
    GraphicBuilder solidGraphic(solid.Get());
    // Also fills sideFace, filletFace and chamferFace in the sample.
    AddSolid(solidGraphic, operations, sample);
    sample.solidEntity = solid.IdNumber();

    EntityBuilder sketch =
        part.Child("TR_SketchSet", "Skizzen").Child("TR_Sketch", "Grundriss").Child("TR_SketchCurves", "Kurven").Entity();
    // Unlike the solid, the sketch and reference entities get no geometry text, just a type and a
    // graphic.
    sketch.EntityType(2);
    GraphicBuilder sketchGraphic(sketch.Get());
    AddSketch(sketchGraphic);
    sample.sketchEntity = sketch.IdNumber();

    EntityBuilder reference = part.Child("TR_ReferenceGeometry", "Bezugsgeometrie").Entity();
    reference.EntityType(3);
    GraphicBuilder referenceGraphic(reference.Get());
    AddReferenceGeometry(referenceGraphic);
    sample.referenceEntity = reference.IdNumber();
    return sample;
}

}  // namespace TarvelApp

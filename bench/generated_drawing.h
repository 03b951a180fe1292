#pragma once
// The generated drawing of the object-file benchmarks: the export's drawing, and the drawing whose
// object file the import reads.
#include <string>
#include <utility>
#include <vector>

#include "drawing_builder.h"
#include "graphic_builder.h"
#include "host/member_ptr.h"

namespace Tarvel {

// Builds, in a fresh drawing, `count` objects below the root, each with ten members of mixed kinds
// (texts, numbers with an expression or a prompt, a point, ids, an array of points, a typed id,
// object code, a null text), a coordinate system and one CAD entity with a colour material, and,
// after them, a face reference per ten objects; returns the list of the objects' ids, in the order
// made. The drawing holds only what an object file carries back, made in the order in which an
// import makes it, so that a drawing imported from its file (with renumbered ids, into an empty
// drawing) is this one again, number for number: its ids name only objects of the file (the
// first object's partner is itself), its null text holds none, its entities are of kind 0, its
// materials name no line type of their own (a file of version 3 holds none) and its references
// have a label, since the file gives a face reference of label 0 no referenced ids.
inline MemberPTR<ArrayMem> BuildGeneratedDrawing(int count)
{
    using namespace TarvelApp;
    using namespace TarvelApp::Build;
    DrawingBuilder drawing;
    std::vector<AllMemb> ids;
    std::vector<std::pair<int32_t, int32_t>> references; // the part and its entity
    int32_t previous = 0;
    for (int index = 0; index < count; ++index) {
        ObjectBuilder object = drawing.Object("TR_Part", "Teil Ø" + std::to_string(index));
        const int32_t partner = index == 0 ? object.IdNumber() : previous;
        object.Member(Text("material", "S235JR"))
            .Member(Number("length", 120.5 + index), {.expression = "width * 2"})
            .Member(Number("width", 60.25), {.prompt = "Breite in mm"})
            .Member(Point("centre", index * 0.5, 40, -6.25))
            .Member(Id("partner", partner))
            .Member(Array("holes", {Point(20, 20, 0), Point(100, 20, 0)}))
            .Member(TypedId("seatsOn", "TR_Part", partner))
            .Member(Code("check", "length > 0"))
            .Member(Nulled(Text("note", "")))
            .Member(Number("mass", 0.942))
            .CoordSystem(TRPoint3d(index, 0.25, 0));
        EntityBuilder entity = object.Entity();
        GraphicBuilder(entity.Get()).Tolerances(0.05, 0.25).Material({.color = 0xA0A0A0, .layer = "Körper"});
        entity.Get().GetGraphicInfo()->GetMaterialInfo()->SetLinetypeName("");
        if (index % 10 == 0) {
            references.emplace_back(object.IdNumber(), entity.IdNumber());
        }
        previous = object.IdNumber();
        ids.push_back(Id(previous));
    }
    for (const auto& [part, entity] : references) {
        Reference(TRDbReference::FaceKind, {.label = 1, .partId = part, .refIds = {entity}});
    }
    return MemberPTR<ArrayMem>(Array(ids));
}

} // namespace Tarvel

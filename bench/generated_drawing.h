#pragma once
// The generated drawing of the object-file benchmarks: the export's drawing, and the drawing whose
// object file the import reads.
#include <string>
#include <vector>

#include "drawing_builder.h"
#include "graphic_builder.h"
#include "host/member_ptr.h"

namespace Tarvel {

// Builds, in a fresh drawing, `count` objects below the root, each with ten members of mixed kinds
// (texts, numbers with an expression or a prompt, a point, ids, an array of points, a typed id,
// object code, a null text), a coordinate system and one CAD entity with a colour material, and a
// face reference per ten objects; returns the list of the objects' ids, in the order made.
inline MemberPTR<ArrayMem> BuildGeneratedDrawing(int count)
{
    using namespace TarvelApp;
    using namespace TarvelApp::Build;
    DrawingBuilder drawing;
    std::vector<AllMemb> ids;
    int32_t previous = 1;
    for (int index = 0; index < count; ++index) {
        ObjectBuilder object = drawing.Object("TR_Part", "Teil Ø" + std::to_string(index));
        object.Member(Text("material", "S235JR"))
            .Member(Number("length", 120.5 + index), {.expression = "width * 2"})
            .Member(Number("width", 60.25), {.prompt = "Breite in mm"})
            .Member(Point("centre", index * 0.5, 40, -6.25))
            .Member(Id("partner", previous))
            .Member(Array("holes", {Point(20, 20, 0), Point(100, 20, 0)}))
            .Member(TypedId("seatsOn", "TR_Part", previous))
            .Member(Code("check", "length > 0"))
            .Member(Nulled(Text("note", "offen")))
            .Member(Number("mass", 0.942))
            .CoordSystem(TRPoint3d(index, 0.25, 0));
        EntityBuilder entity = object.Entity().EntityType(1);
        GraphicBuilder(entity.Get()).Tolerances(0.05, 0.25).Material({.color = 0xA0A0A0, .layer = "Körper"});
        if (index % 10 == 0) {
            Reference(TRDbReference::FaceKind, {.partId = object.IdNumber(), .refIds = {entity.IdNumber()}});
        }
        previous = object.IdNumber();
        ids.push_back(Id(previous));
    }
    return MemberPTR<ArrayMem>(Array(ids));
}

} // namespace Tarvel

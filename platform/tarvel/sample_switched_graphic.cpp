#include "sample_switched_graphic.h"

#include "graphic_builder.h"

namespace TarvelApp {

SwitchedSampleGraphic AddSwitchedSampleGraphic(ObjectBuilder& assemblyRoot)
{
    // A 10 mm wedge that the designer hid.
    EntityBuilder hidden = assemblyRoot.Child("TR_ConstructionBody", "Hilfskörper").Entity().EntityType(1);
    GraphicBuilder(hidden.Get())
        .Visible(0)
        .Material({.color = 0x00C0FF, .transparency = 0.5, .layer = "Hilfsgeometrie"})
        .Mesh({.id = 401},
              {.positions = {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {0, 0, 10}},
               .faces = {{0, 2, 1}, {0, 1, 3}, {0, 3, 2}, {1, 2, 3}},
               .normals = {{-0.57735027, -0.57735027, -0.57735027}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}});

    // A note placed on the assembly by the object itself, without a CAD entity.
    ObjectBuilder annotation = assemblyRoot.Child("TR_Annotation", "Prüfhinweis");
    GraphicBuilder(annotation.Get())
        .Material({.color = 0x0000C0, .layer = "Hinweise", .context = Dimensioning})
        .Text({.id = 402}, "Prüfmaß 60 ±0,1", 2.5, {30, -5, 0});
    return {hidden.IdNumber(), annotation.IdNumber()};
}

} // namespace TarvelApp

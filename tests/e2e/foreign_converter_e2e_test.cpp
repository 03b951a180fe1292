// Another kernel module converts graphic with a converter of its own through the module's
// exported graphic export: the module of tests/modules derives its converter from the exported
// interface, holds the exported plain converter, and links against the module and the kernel
// only, so it loads only while the module exports its classes whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing_builder.h"
#include "graphic_builder.h"
#include "module_loader.h"

namespace TarvelApp {
namespace {

using ConvertFunction = void (*)(Tarvel::TRGrObject* const* objects, int count, std::string* text);

TEST(ForeignConverterTest, AnotherModulesConverterIsDrivenThroughTheGraphicExport)
{
    const LoadedModule quillet(QUILLET_MODULE_PATH);
    const LoadedModule foreign(FOREIGN_CONVERTER_MODULE_PATH);

    DrawingBuilder drawing;
    ObjectBuilder owner = drawing.Object("TR_Part", "Plate"); // number 2
    GraphicBuilder(owner.Get()).Vertex({.id = 8}, {0, 0, 0});
    EntityBuilder shown = owner.Entity().EntityType(4); // number 3
    GraphicBuilder(shown.Get()).Tolerances(0.5, 0.125).Vertex({.id = 9}, {1, 2, 3});
    EntityBuilder hidden = owner.Entity(); // number 4
    GraphicBuilder(hidden.Get()).Visible(0).Vertex({.id = 10}, {4, 5, 6});
    EntityBuilder empty = owner.Entity(); // number 5, without graphic

    // The object is no CAD entity and the empty entity has no graphic: neither reaches the
    // converter. The converter keeps the interface's SetOwnerType, so the type stays 0.
    const std::vector<Tarvel::TRGrObject*> objects = {&owner.Get(), &shown.Get(), &hidden.Get(), &empty.Get()};
    std::string text;
    reinterpret_cast<ConvertFunction>(foreign.Symbol("ConvertWithForeignConverter"))(
        objects.data(), static_cast<int>(objects.size()), &text);
    EXPECT_EQ(text, "SetOwnerId 3\n"
                    "SetTROwnerId 2\n"
                    "Convert 1 primitives, includeInvisible 1, modification 0\n"
                    "converted entity 3\n"
                    "SetOwnerId 4\n"
                    "SetTROwnerId 2\n"
                    "Convert 1 primitives, includeInvisible 1, modification 0\n"
                    "converted entity 4\n"
                    R"({"containers":[{"id":3,"owner":2,"type":0,"properties":{"min":[1.0,2.0,3.0],)"
                    R"("max":[1.0,2.0,3.0],"chordHeightTol":0.5,"angleTol":0.125},)"
                    R"("vertices":[{"id":9,"p":[1.0,2.0,3.0]}]},)"
                    R"({"id":4,"owner":2,"type":0,"properties":{"min":[4.0,5.0,6.0],)"
                    R"("max":[4.0,5.0,6.0],"chordHeightTol":0.05,"angleTol":0.25},)"
                    R"("vertices":[{"id":10,"p":[4.0,5.0,6.0]}]}],"properties":{"version":11}})");
}

} // namespace
} // namespace TarvelApp

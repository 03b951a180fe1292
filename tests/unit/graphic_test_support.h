#pragma once
// A fresh drawing with one CAD entity whose graphic a test fills, and a converter (the plain one
// unless a test asks for another) that converts it as the graphic export does.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "drawing_builder.h"
#include "graphic/graphic_converter.h"
#include "graphic_builder.h"

namespace Tarvel {

using namespace TarvelApp;

// One CAD entity (number 3) of an object (number 2) in a fresh drawing, the graphic builder on its
// graphic, and a converter.
template <class Converter>
struct ConverterFixture {
    // Converts the entity's graphic with the export's calls: owner id, type 0 then the entity's
    // kind, owner object, Convert.
    void Convert(GrObjectModificationType type = GrObjectModified, bool includeInvisible = false)
    {
        converter.SetOwnerId(entity.IdNumber());
        converter.SetOwnerType(0);
        converter.SetOwnerType(entity.Get().GetEntityType());
        converter.SetTROwnerId(owner.IdNumber());
        converter.Convert(*entity.Get().GetGraphicInfo(), includeInvisible, type);
    }

    std::string Emitted()
    {
        std::ostringstream out;
        converter.GetConvertedObjects(out);
        return out.str();
    }

    std::string Converted(GrObjectModificationType type = GrObjectModified)
    {
        Convert(type);
        return Emitted();
    }

    DrawingBuilder drawing;
    ObjectBuilder owner = drawing.Object("TR_Entity", "Körper");
    EntityBuilder entity = owner.Entity();
    GraphicBuilder graphic{entity.Get()};
    Converter converter;
};

using GraphicFixture = ConverterFixture<GraphicConverter>;

class GraphicConverterTest : public ::testing::Test, protected GraphicFixture {};

// The text emitted for a fresh fixture whose graphic `fill` states, for tables of cases.
inline std::string ConvertedGraphic(const std::function<void(GraphicBuilder&)>& fill)
{
    GraphicFixture fixture;
    fill(fixture.graphic);
    return fixture.Converted();
}

// The document of one container of the test's entity; `body` is what follows its "type".
inline std::string OneContainer(const std::string& body)
{
    return R"({"containers":[{"id":3,"owner":2,"type":0,)" + body + R"(}],"properties":{"version":11}})";
}

// The container properties of a graphic without material whose box spans `min` to `max`, with
// the kernel's default tolerances.
inline std::string BoxProperties(const std::string& min, const std::string& max)
{
    return R"("properties":{"min":)" + min + R"(,"max":)" + max + R"(,"chordHeightTol":0.05,"angleTol":0.25})";
}

// The container properties of a graphic without material and without positions: the kernel
// leaves the box as seeded.
inline std::string UnsetBoxProperties()
{
    return BoxProperties("[900000000000000000000.0,900000000000000000000.0,900000000000000000000.0]",
                         "[-900000000000000000000.0,-900000000000000000000.0,-900000000000000000000.0]");
}

}  // namespace Tarvel

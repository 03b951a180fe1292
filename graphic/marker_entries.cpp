// The arrays of the kinds that place one thing each: vertices, named points, named axes, cones,
// text labels and coordinate systems. Points and vectors are written as the kernel holds them.
#include "graphic/container_writer.h"

namespace Tarvel {

using namespace GraphicJson;

// The lambda passed to WriteEntries supplies only what is specific to the kind. Each Key call must
// be followed by exactly one value, because the writer streams its text and a missing or extra
// value would break the object.
void ContainerWriter::ConvertVertices()
{
    const auto& vertices = primitives_.getVertices();
    WriteArray(kVerticesKey, vertices.empty(), [&] {
        WriteEntries(vertices, [this](const TRGrVertex& vertex) {
            writer_.Key(kPKey);
            writer_.Position(vertex.GetPosition());
        });
    });
}

// The designator goes through Text, which stops at the first NUL, so a label holding one is cut
// there.
void ContainerWriter::ConvertNamedPoints()
{
    const auto& points = primitives_.getNamedPoints();
    WriteArray(kNamedPointsKey, points.empty(), [&] {
        WriteEntries(points, [this](const TRGrNamedPoint& point) {
            writer_.Key(kOriginKey);
            writer_.Position(point.GetPosition());
            writer_.Key(kLabelKey);
            writer_.Text(point.GetDesignator());
        });
    });
}

// Unlike a named point, an axis needs a direction too. The vector is not normalized here, so its
// length reaches the output, apart from the rounding of its coordinates.
void ContainerWriter::ConvertNamedAxes()
{
    const auto& axes = primitives_.getNamedAxes();
    WriteArray(kNamedAxesKey, axes.empty(), [&] {
        WriteEntries(axes, [this](const TRGrNamedAxis& axis) {
            writer_.Key(kOriginKey);
            writer_.Position(axis.GetOrigin());
            writer_.Key(kAxisKey);
            writer_.Direction(axis.GetDirection());
            writer_.Key(kLabelKey);
            writer_.Text(axis.GetDesignator());
        });
    });
}

// These entries give diameters, while the surface block of a conical mesh gives radii under
// different keys. Code that handles both must not treat the numbers alike. No height is written
// here.
void ContainerWriter::ConvertCones()
{
    const auto& cones = primitives_.getCones();
    WriteArray(kConesKey, cones.empty(), [&] {
        WriteEntries(cones, [this](const TRGrCone& cone) {
            writer_.Key(kOriginKey);
            writer_.Position(cone.GetOrigin());
            writer_.Key(kAxisKey);
            writer_.Direction(cone.GetAxis());
            writer_.Key(kDiameterBottomKey);
            writer_.Number(cone.GetBottomDiameter());
            writer_.Key(kDiameterTopKey);
            writer_.Number(cone.GetTopDiameter());
        });
    });
}

// The array's key is "labels", and each entry holds its string under "label", the key that named
// points and axes use for their designators. The font size is rounded like the coordinates and
// becomes null when it is not finite.
void ContainerWriter::ConvertText()
{
    const auto& texts = primitives_.getText();
    WriteArray(kLabelsKey, texts.empty(), [&] {
        WriteEntries(texts, [this](const TRGrText& text) {
            writer_.Key(kLabelKey);
            writer_.Text(text.GetString());
            writer_.Key(kOriginKey);
            writer_.Position(text.GetAnchor().GetPosition());
            writer_.Key(kFontSizeKey);
            writer_.Number(text.GetFontSize());
        });
    });
}

// All three axes are written as the system returns them; none is derived from the other two, so a
// left-handed or skewed system stays visible in the output. The order of the calls is the order of
// the members in the text.
void ContainerWriter::ConvertCoordinateSystems()
{
    const auto& systems = primitives_.getCoordinateSystems();
    WriteArray(kCoordinateSystemsKey, systems.empty(), [&] {
        WriteEntries(systems, [this](const TRGrCoordSys& system) {
            writer_.Key(kLabelKey);
            writer_.Text(system.GetName());
            writer_.Key(kOriginKey);
            writer_.Position(system.GetOrigin());
            writer_.Key(kXAxisKey);
            writer_.Direction(system.GetXAxis());
            writer_.Key(kYAxisKey);
            writer_.Direction(system.GetYAxis());
            writer_.Key(kZAxisKey);
            writer_.Direction(system.GetZAxis());
        });
    });
}

} // namespace Tarvel

// The arrays of the kinds that place one thing each: vertices, named points, named axes, cones,
// text labels and coordinate systems. Points and vectors are written as the kernel holds them.
#include "graphic/graphic_converter.h"
#include "graphic/json_geometry.h"
#include "graphic/primitive_entry_writer.h"

namespace Tarvel {

using namespace GraphicJson;

void PrimitiveEntryWriter::ConvertVertices(Value& container) const
{
    Value vertices(rapidjson::kArrayType);
    AppendEntries(vertices, primitives_.getVertices(), [this](const TRGrVertex& vertex, Value& entry) {
        AddPosition(entry, kPKey, vertex.GetPosition(), allocator_);
    });
    AddArray(container, kVerticesKey, vertices);
}

void PrimitiveEntryWriter::ConvertNamedPoints(Value& container) const
{
    Value points(rapidjson::kArrayType);
    AppendEntries(points, primitives_.getNamedPoints(), [this](const TRGrNamedPoint& point, Value& entry) {
        AddPosition(entry, kOriginKey, point.GetPosition(), allocator_);
        JsonUtilities::AddMember(entry, kLabelKey, point.GetDesignator(), allocator_);
    });
    AddArray(container, kNamedPointsKey, points);
}

void PrimitiveEntryWriter::ConvertNamedAxes(Value& container) const
{
    Value axes(rapidjson::kArrayType);
    AppendEntries(axes, primitives_.getNamedAxes(), [this](const TRGrNamedAxis& axis, Value& entry) {
        AddPosition(entry, kOriginKey, axis.GetOrigin(), allocator_);
        AddDirection(entry, kAxisKey, axis.GetDirection(), allocator_);
        JsonUtilities::AddMember(entry, kLabelKey, axis.GetDesignator(), allocator_);
    });
    AddArray(container, kNamedAxesKey, axes);
}

void PrimitiveEntryWriter::ConvertCones(Value& container) const
{
    Value cones(rapidjson::kArrayType);
    AppendEntries(cones, primitives_.getCones(), [this](const TRGrCone& cone, Value& entry) {
        AddPosition(entry, kOriginKey, cone.GetOrigin(), allocator_);
        AddDirection(entry, kAxisKey, cone.GetAxis(), allocator_);
        JsonUtilities::AddMember(entry, kDiameterBottomKey, cone.GetBottomDiameter(), allocator_);
        JsonUtilities::AddMember(entry, kDiameterTopKey, cone.GetTopDiameter(), allocator_);
    });
    AddArray(container, kConesKey, cones);
}

void PrimitiveEntryWriter::ConvertText(Value& container) const
{
    Value labels(rapidjson::kArrayType);
    AppendEntries(labels, primitives_.getText(), [this](const TRGrText& text, Value& entry) {
        JsonUtilities::AddMember(entry, kLabelKey, text.GetString(), allocator_);
        AddPosition(entry, kOriginKey, text.GetAnchor().GetPosition(), allocator_);
        JsonUtilities::AddMember(entry, kFontSizeKey, text.GetFontSize(), allocator_);
    });
    AddArray(container, kLabelsKey, labels);
}

void PrimitiveEntryWriter::ConvertCoordinateSystems(Value& container) const
{
    Value systems(rapidjson::kArrayType);
    AppendEntries(systems, primitives_.getCoordinateSystems(), [this](const TRGrCoordSys& system, Value& entry) {
        JsonUtilities::AddMember(entry, kLabelKey, system.GetName(), allocator_);
        AddPosition(entry, kOriginKey, system.GetOrigin(), allocator_);
        AddDirection(entry, kXAxisKey, system.GetXAxis(), allocator_);
        AddDirection(entry, kYAxisKey, system.GetYAxis(), allocator_);
        AddDirection(entry, kZAxisKey, system.GetZAxis(), allocator_);
    });
    AddArray(container, kCoordinateSystemsKey, systems);
}

void GraphicConverter::ConvertVertices(Value& container, Allocator& allocator)
{
    EntryWriter(allocator).ConvertVertices(container);
}

void GraphicConverter::ConvertNamedPoints(Value& container, Allocator& allocator)
{
    EntryWriter(allocator).ConvertNamedPoints(container);
}

void GraphicConverter::ConvertNamedAxes(Value& container, Allocator& allocator)
{
    EntryWriter(allocator).ConvertNamedAxes(container);
}

void GraphicConverter::ConvertCones(Value& container, Allocator& allocator)
{
    EntryWriter(allocator).ConvertCones(container);
}

void GraphicConverter::ConvertText(Value& container, Allocator& allocator)
{
    EntryWriter(allocator).ConvertText(container);
}

void GraphicConverter::ConvertCoordinateSystems(Value& container, Allocator& allocator)
{
    EntryWriter(allocator).ConvertCoordinateSystems(container);
}

}  // namespace Tarvel

// The "edges" and "lines" arrays: point lists with the ids of their points.
#include "graphic/graphic_converter.h"
#include "graphic/json_geometry.h"
#include "graphic/primitive_entry_writer.h"

namespace Tarvel {

using namespace GraphicJson;

namespace {

Value PositionsOf(const TRGrPositionList& primitive, Allocator& allocator)
{
    Value points(rapidjson::kArrayType);
    const int count = primitive.GetNofPositions();
    points.Reserve(static_cast<rapidjson::SizeType>(3 * count), allocator);
    for (int index = 0; index < count; ++index) {
        PushPosition(points, primitive.GetPositionAt(index), allocator);
    }
    return points;
}

// The whole points of a simple edge's coordinate list; a trailing remainder of one or two
// coordinates is no point and is left out.
Value WholePointsOf(const TRGrSimpleEdge& edge, Allocator& allocator)
{
    const std::vector<double>& coordinates = edge.GetPoints();
    Value points(rapidjson::kArrayType);
    for (std::size_t k = 0; k + 2 < coordinates.size(); k += 3) {
        JsonUtilities::PushBack(points, {coordinates[k], coordinates[k + 1], coordinates[k + 2]}, allocator);
    }
    return points;
}

}  // namespace

void PrimitiveEntryWriter::ConvertEdges(Value& container) const
{
    Value edges(rapidjson::kArrayType);
    AppendEntries(edges, primitives_.getEdges(), [this](const TRGrTessEdges& edge, Value& entry) {
        Value points = PositionsOf(edge, allocator_);
        JsonUtilities::AddMember(entry, kPointsKey, points, allocator_);
        JsonUtilities::AddMember(entry, kPointIdsKey, {SelectionId(edge), SelectionId(edge)}, allocator_);
    });
    AppendEntries(edges, primitives_.getSimpleEdges(), [this](const TRGrSimpleEdge& edge, Value& entry) {
        Value points = WholePointsOf(edge, allocator_);
        JsonUtilities::AddMember(entry, kPointsKey, points, allocator_);
        JsonUtilities::AddMember(entry, kPointIdsKey, {edge.GetStartPointId(), edge.GetEndPointId()}, allocator_);
    });
    AddArray(container, kEdgesKey, edges);
}

void PrimitiveEntryWriter::ConvertLines(Value& container) const
{
    Value lines(rapidjson::kArrayType);
    AppendEntries(lines, primitives_.getLines(), [this](const TRGrLine& line, Value& entry) {
        Value points = PositionsOf(line, allocator_);
        Value pointIds(rapidjson::kArrayType);
        for (int index = 0; index < line.GetNofPositions(); ++index) {
            JsonUtilities::PushBack(pointIds, {SelectionId(line)}, allocator_);
        }
        JsonUtilities::AddMember(entry, kPointsKey, points, allocator_);
        JsonUtilities::AddMember(entry, kPointIdsKey, pointIds, allocator_);
    });
    AppendEntries(lines, primitives_.getSimpleLines(), [this](const TRGrSimpleLine& line, Value& entry) {
        Value points(rapidjson::kArrayType);
        PushPosition(points, line.GetStartPoint(), allocator_);
        PushPosition(points, line.GetEndPoint(), allocator_);
        JsonUtilities::AddMember(entry, kPointsKey, points, allocator_);
        JsonUtilities::AddMember(entry, kPointIdsKey, {line.GetStartPointId(), line.GetEndPointId()}, allocator_);
    });
    AddArray(container, kLinesKey, lines);
}

void GraphicConverter::ConvertEdges(Value& container, Allocator& allocator)
{
    EntryWriter(allocator).ConvertEdges(container);
}

void GraphicConverter::ConvertLines(Value& container, Allocator& allocator)
{
    EntryWriter(allocator).ConvertLines(container);
}

}  // namespace Tarvel

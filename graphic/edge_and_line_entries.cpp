// The "edges" and "lines" arrays: point lists with the ids of their points.
#include "graphic/container_writer.h"

namespace Tarvel {

using namespace GraphicJson;

namespace {

// Coordinates go out as one flat array, so point i starts at element 3 * i. A coordinate that is
// not finite still takes its place, as null, and the later points keep their offsets.
void WritePositions(GraphicJsonWriter& writer, const TRGrPositionList& primitive)
{
    writer.Key(kPointsKey);
    writer.StartArray();
    const int count = primitive.GetNofPositions();
    for (int index = 0; index < count; ++index) {
        const TRGrPosition p = primitive.GetPositionAt(index);
        writer.Number(p.x);
        writer.Number(p.y);
        writer.Number(p.z);
    }
    writer.EndArray();
}

// The whole points of a simple edge's coordinate list; a trailing remainder of one or two
// coordinates is no point and is left out.
void WriteWholePoints(GraphicJsonWriter& writer, const TRGrSimpleEdge& edge)
{
    const std::vector<double>& coordinates = edge.GetPoints();
    writer.Key(kPointsKey);
    writer.StartArray();
    // Comparing k + 2 with the size, rather than k with size() - 2, keeps the unsigned arithmetic
    // from wrapping on an empty list. With 7 coordinates, k = 0 and k = 3 are written and k = 6
    // stops the loop, since 8 < 7 is false.
    for (std::size_t k = 0; k + 2 < coordinates.size(); k += 3) {
        writer.Number(coordinates[k]);
        writer.Number(coordinates[k + 1]);
        writer.Number(coordinates[k + 2]);
    }
    writer.EndArray();
}

void WritePointIds(GraphicJsonWriter& writer, int32_t start, int32_t end)
{
    writer.Key(kPointIdsKey);
    writer.Ints({start, end});
}

} // namespace

// Both kinds of edge share one array, tessellated ones first, so the empty flag holds only when
// both lists are empty.
void ContainerWriter::ConvertEdges()
{
    const auto& edges = primitives_.getEdges();
    const auto& simpleEdges = primitives_.getSimpleEdges();
    WriteArray(kEdgesKey, edges.empty() && simpleEdges.empty(), [&] {
        WriteEntries(edges, [this](const TRGrTessEdges& edge) {
            WritePositions(writer_, edge);
            // A tessellated edge has one selection id, which stands for both ends: id 7 gives [7,
            // 7].
            WritePointIds(writer_, SelectionId(edge), SelectionId(edge));
        });
        WriteEntries(simpleEdges, [this](const TRGrSimpleEdge& edge) {
            WriteWholePoints(writer_, edge);
            WritePointIds(writer_, edge.GetStartPointId(), edge.GetEndPointId());
        });
    });
}

void ContainerWriter::ConvertLines()
{
    const auto& lines = primitives_.getLines();
    const auto& simpleLines = primitives_.getSimpleLines();
    WriteArray(kLinesKey, lines.empty() && simpleLines.empty(), [&] {
        WriteEntries(lines, [this](const TRGrLine& line) {
            WritePositions(writer_, line);
            writer_.Key(kPointIdsKey);
            writer_.StartArray();
            // One id per position, unlike the start and end pair of the other entries: a line of
            // three positions with id 7 gives [7, 7, 7].
            for (int index = 0; index < line.GetNofPositions(); ++index) {
                writer_.Int(SelectionId(line));
            }
            writer_.EndArray();
        });
        WriteEntries(simpleLines, [this](const TRGrSimpleLine& line) {
            const TRGrPosition start = line.GetStartPoint();
            const TRGrPosition end = line.GetEndPoint();
            writer_.Key(kPointsKey);
            writer_.Numbers({start.x, start.y, start.z, end.x, end.y, end.z});
            WritePointIds(writer_, line.GetStartPointId(), line.GetEndPointId());
        });
    });
}

} // namespace Tarvel

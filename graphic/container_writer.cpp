/*
 * Turns one visible graphic into one JSON container: ids first, then common properties, then an
 * array per primitive kind. The sort visitor is the shared state: SortedPrimitives fills it for
 * the length of the conversion, and ContainerWriter's steps read it through a reference. The
 * rounding factor is set outside the writer, so it has to be switched around the step that needs
 * other precision.
 */
#include "graphic/container_writer.h"

#include "graphic/sorted_primitives.h"
#include "json/json_utilities.h"

namespace Tarvel {

using namespace GraphicJson;

namespace {

// Decimal places of the graphic JSON: arcs need more, since a viewer rebuilds their curve from
// centre, frame and angle.
constexpr double kDigits = 6.0;
constexpr double kArcDigits = 10.0;

} // namespace

void ConvertGraphic(ContainerText& containers, GraphicPrimitiveSortVisitor& sortVisitor, const ContainerOwner& owner,
                    TRGraphicInfo& graphicInfo, bool includeInvisible, GrObjectModificationType modificationType,
                    GraphicFormat format)
{
    if (graphicInfo.GetVisible() == 0 && !includeInvisible) {
        return;
    }
    // Set anew for every graphic, because an exception while arcs are written would leave the
    // factor at 10.
    JsonUtilities::SetRoundFactor(kDigits);
    containers.Append([&](GraphicJsonWriter& writer) {
        ContainerWriter container(writer, sortVisitor, format);
        writer.StartObject();
        writer.Key(kIdKey);
        writer.Int(owner.id);
        writer.Key(kOwnerKey);
        writer.Int(owner.owner);
        writer.Key(kTypeKey);
        writer.Int(owner.type);
        container.ConvertCommonData(graphicInfo, modificationType);
        if (modificationType != GrObjectMaterialModified) {
            // Must outlive every step below, which read the visitor it fills. The container, built
            // earlier, sees these primitives because it holds a reference, not a copy.
            const SortedPrimitives sorted(sortVisitor, graphicInfo);
            container.ConvertMeshes();
            container.ConvertEdges();
            container.ConvertLines();
            container.ConvertVertices();
            container.ConvertNamedPoints();
            container.ConvertNamedAxes();
            JsonUtilities::SetRoundFactor(kArcDigits);
            container.ConvertCirclesAndCircularArcs();
            JsonUtilities::SetRoundFactor(kDigits);
            container.ConvertCones();
            container.ConvertText();
            container.ConvertCoordinateSystems();
        }
        writer.EndObject();
    });
}

ContainerWriter::ContainerWriter(GraphicJsonWriter& writer, const GraphicPrimitiveSortVisitor& primitives,
                                 GraphicFormat format)
    : writer_(writer), primitives_(primitives), format_(format)
{
}

int32_t ContainerWriter::SelectionId(const TRGraphicPrimitive& primitive)
{
    return primitive.GetSelInfo()->GetId();
}

} // namespace Tarvel

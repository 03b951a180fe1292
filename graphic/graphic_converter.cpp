#include "graphic/graphic_converter.h"

#include "graphic/graphic_keys.h"
#include "graphic/primitive_entry_writer.h"
#include "graphic/sorted_primitives.h"
#include "json/json_utilities.h"

namespace Tarvel {

using namespace GraphicJson;

namespace {

// Decimal places of the graphic JSON: arcs need more, since a viewer rebuilds their curve from
// centre, frame and angle.
constexpr double kDigits = 6.0;
constexpr double kArcDigits = 10.0;

}  // namespace

const int GraphicConverter::VERSION_V = 11;

GraphicConverter::GraphicConverter() { document.SetObject(); }

GraphicConverter::~GraphicConverter() = default;

void GraphicConverter::SetOwnerId(long id) { ownerId = static_cast<int32_t>(id); }

void GraphicConverter::SetTROwnerId(long id) { trOwnerId = static_cast<int32_t>(id); }

void GraphicConverter::SetOwnerType(int type) { ownerType = type; }

void GraphicConverter::Convert(TRGraphicInfo& graphicInfo, bool includeInvisible,
                               GrObjectModificationType modificationType)
{
    if (graphicInfo.GetVisible() == 0 && !includeInvisible) {
        return;
    }
    JsonUtilities::SetRoundFactor(kDigits);
    Allocator& allocator = document.GetAllocator();
    Value container(rapidjson::kObjectType);
    JsonUtilities::AddMember(container, kIdKey, ownerId, allocator);
    JsonUtilities::AddMember(container, kOwnerKey, trOwnerId, allocator);
    JsonUtilities::AddMember(container, kTypeKey, ownerType, allocator);
    ConvertCommonData(graphicInfo, container, allocator, modificationType);
    if (modificationType != GrObjectMaterialModified) {
        ConvertPrimitives(graphicInfo, container, allocator);
    }
    AppendContainer(container);
}

void GraphicConverter::ConvertPrimitives(TRGraphicInfo& graphicInfo, Value& container, Allocator& allocator)
{
    const SortedPrimitives sorted(sortVisitor, graphicInfo);
    ConvertMeshes(container, allocator);
    ConvertEdges(container, allocator);
    ConvertLines(container, allocator);
    ConvertVertices(container, allocator);
    ConvertNamedPoints(container, allocator);
    ConvertNamedAxes(container, allocator);
    JsonUtilities::SetRoundFactor(kArcDigits);
    ConvertCirclesAndCircularArcs(container, allocator);
    JsonUtilities::SetRoundFactor(kDigits);
    ConvertCones(container, allocator);
    ConvertText(container, allocator);
    ConvertCoordinateSystems(container, allocator);
}

void GraphicConverter::AppendContainer(Value& container)
{
    Allocator& allocator = document.GetAllocator();
    if (document.ObjectEmpty()) {
        Value containers(rapidjson::kArrayType);
        containers.PushBack(container, allocator);
        JsonUtilities::AddMember(document, kContainersKey, containers, allocator);
        return;
    }
    document[kContainersKey.c_str()].PushBack(container, allocator);
}

PrimitiveEntryWriter GraphicConverter::EntryWriter(Allocator& allocator) const
{
    return PrimitiveEntryWriter(sortVisitor, allocator,
                                [this](const TRGraphicPrimitive& primitive, Value& entry, Allocator& entryAllocator) {
                                    ConvertCommonProps(primitive, entry, entryAllocator);
                                });
}

}  // namespace Tarvel

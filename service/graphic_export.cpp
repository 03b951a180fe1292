// The graphic export: which converter a script asks for, which graphic objects it gets to see,
// and with which owner data.
#include "service/graphic_export.h"

#include <sstream>
#include <utility>

#include "graphic/draco_converter.h"
#include "graphic/graphic_converter.h"
#include "graphic/hybrid_converter.h"
#include "host/objects.h"
#include "host/services.h"
#include "service/quillet.h"

namespace Tarvel {

namespace {

// The kind of CAD entity whose owner may sit in a sketch.
constexpr int kSketchableEntityType = 2;
constexpr char kSketchClass[] = "TR_Sketch";
// IsA with base classes.
constexpr int kIsAWithBases = 1;

// A kind-2 entity whose owning object is owned by a sketch. An owner id that names no object
// keeps the entity's graphic: the kernel is expected to keep owner ids valid, and losing graphic
// is the worse failure.
bool IsSketchGraphic(const AbstractCADEntity& entity)
{
    if (entity.GetEntityType() != kSketchableEntityType) {
        return false;
    }
    const UnknownPTR<TRId> ownerId = entity.GetOwnerId();
    if (ownerId->IsNullId()) {
        return false;
    }
    const TRObject* owner = ownerId->GetTRObject(false, false);
    return owner != nullptr && Vesh_Service::Get()->IsA(owner->GetOwnerId(), kSketchClass, kIsAWithBases);
}

// The script's converter types.
constexpr int kDracoConverterType = 1;
constexpr int kHybridConverterType = 2;

} // namespace

std::unique_ptr<GraphicConverterInterface> MakeGraphicConverter(int converterType)
{
    switch (converterType) {
    case kDracoConverterType:
        return std::make_unique<DracoConverter>();
    case kHybridConverterType:
        return std::make_unique<HybridConverter>();
    default:
        return std::make_unique<GraphicConverter>();
    }
}

void Quillet::ExportJSONGraphic(TRGrObject* object, GraphicConverterInterface* converter,
                                const GraphicConverterOptions& options)
{
    if (object == nullptr) {
        return;
    }
    AbstractCADEntity* entity = dynamic_cast<AbstractCADEntity*>(object);
    if (entity == nullptr && !options.enableTRGraphic) {
        return;
    }
    TRGraphicInfo* graphicInfo = object->GetGraphicInfo();
    if (graphicInfo->GetVisible() == 0 && !options.enableInvisibleGraphic) {
        return;
    }
    if (entity != nullptr && IsSketchGraphic(*entity) && !options.enableSketchGraphic) {
        return;
    }
    if (options.modificationType != GrObjectMaterialModified) {
        object->PrepareGraphic();
    }
    if (!object->HasGraphic()) {
        return;
    }
    converter->SetOwnerId(object->GetTRDbId());
    converter->SetOwnerType(0);
    if (entity != nullptr) {
        converter->SetOwnerType(entity->GetEntityType());
        converter->SetTROwnerId(entity->GetOwnerId()->GetTRId());
    } else {
        converter->SetTROwnerId(object->GetTRDbId());
    }
    converter->Convert(*graphicInfo, options.enableInvisibleGraphic, options.modificationType);
    if (options.onConverted) {
        options.onConverted(entity);
    }
}

std::string Quillet::ExportJSONGraphicStr(const std::vector<UnknownPTR<TRId>>& ids,
                                          GraphicConverterInterface* converter,
                                          const GraphicConverterOptions& options)
{
    for (const UnknownPTR<TRId>& id : ids) {
        ExportJSONGraphic(id->GetTRGrObject(false, false), converter, options);
    }
    std::ostringstream text;
    converter->GetConvertedObjects(text);
    return std::move(text).str();
}

} // namespace Tarvel

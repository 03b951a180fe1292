// The out-filer's info blocks: object info, coordinate systems, points and vectors, graphic info,
// materials, CAD objects, and the type, class and referenced ids of a database reference.
#include "filer/document_values.h"
#include "filer/json_out_filer_visitor.h"
#include "filer/object_file_keys.h"
#include "host/graphic.h"
#include "host/services.h"

namespace Tarvel {

using namespace ObjectFile;

namespace {

// The file version from which graphic-info blocks carry the tolerances.
constexpr int kTolerancesVersion = 11;
// The material-info version above which material blocks carry the context.
constexpr int kContextMaterialVersion = 2;
// GetGeometryAsText's format and encoding of the kernel's plain text, and what the entry records of them.
constexpr int kGeometryFormat = 0;
constexpr int kGeometryEncoding = 1;

// The object's graphic, or a new one for an object that has none, so that its block holds what a
// new graphic holds.
UnknownPTR<TRGraphicInfo> GraphicOf(const TRGrObject& graphicObject)
{
    // The object is not given the new graphic: it is handed to the returned holder alone, and the
    // object still has none afterwards.
    TRGraphicInfo* graphic = graphicObject.GetGraphicInfo();
    return UnknownPTR<TRGraphicInfo>(AllUnknown(graphic != nullptr ? graphic : new TRGraphicInfo()));
}

// The reference kind's entry type and class; -1 and "" for a kind the format does not know.
std::pair<long, const std::string*> TypeAndClassOf(const TRDbReference* reference)
{
    // Static because the default case returns its address, which must stay valid after the call.
    static const std::string kNoClass;
    // The null test comes before GetKind, so a null reference is switched on as -1 instead of
    // being dereferenced.
    switch (reference != nullptr ? reference->GetKind() : -1) {
    case TRDbReference::VertexKind:
        return {kTRDbVertexRefTyp, &kVertexRefClass};
    case TRDbReference::EdgeKind:
        return {kTRDbEdgeRefTyp, &kEdgeRefClass};
    case TRDbReference::FaceKind:
        return {kTRDbFaceRefTyp, &kFaceRefClass};
    default:
        return {-1, &kNoClass};
    }
}

} // namespace

JSON::ObjectWrapper* JSONOutFilerVisitor::CoordinatesBlock(const TRCoordinates& coordinates)
{
    JSON::ObjectWrapper* block = Document().NewObjectWrapper();
    AddFiniteNumber(*block, kXKey, coordinates.GetX());
    AddFiniteNumber(*block, kYKey, coordinates.GetY());
    AddFiniteNumber(*block, kZKey, coordinates.GetZ());
    return block;
}

JSON::ObjectWrapper* JSONOutFilerVisitor::MakePointObject(UnknownPTR<TRPoint3d> point)
{
    return CoordinatesBlock(*point);
}

JSON::ObjectWrapper* JSONOutFilerVisitor::MakeVectorObject(UnknownPTR<TRVector3d> vector)
{
    return CoordinatesBlock(*vector);
}

JSON::ObjectWrapper* JSONOutFilerVisitor::MakeCoordinateSystemObject(const UnknownPTR<TRMatrix3d>& matrix)
{
    JSON::ObjectWrapper* block = Document().NewObjectWrapper();
    const UnknownPTR<TRVector3d> xAxis(kTRVector3dTyp);
    const UnknownPTR<TRVector3d> yAxis(kTRVector3dTyp);
    const UnknownPTR<TRVector3d> zAxis(kTRVector3dTyp);
    const UnknownPTR<TRPoint3d> origin(kTRPoint3dTyp);
    matrix->GetOriginAndAxes(origin, xAxis, yAxis, zAxis);
    // The order is part of the format: the in-filer takes origin and axes from the first four
    // pairs by their place, not by key. Moving or inserting a pair here would swap or shift the
    // axes on reading.
    JSON::AddWrapped(*block, kPointKey, *MakePointObject(origin));
    JSON::AddWrapped(*block, kVectorXKey, *MakeVectorObject(xAxis));
    JSON::AddWrapped(*block, kVectorYKey, *MakeVectorObject(yAxis));
    JSON::AddWrapped(*block, kVectorZKey, *MakeVectorObject(zAxis));
    return block;
}

JSON::ObjectWrapper* JSONOutFilerVisitor::MakeObjectInfoObject(TRObject* object)
{
    JSON::ObjectWrapper* block = Document().NewObjectWrapper();
    JSON::AddNumber(*block, kFlagsKey, object->GetFlags());
    JSON::AddWrapped(*block, kCoordinateSystemKey, *MakeCoordinateSystemObject(object->GetCoordSystem()));
    JSON::AddWrapped(*block, kGraphicInfoKey, *MakeGraphicInfoObject(object));
    return block;
}

JSON::ObjectWrapper* JSONOutFilerVisitor::MakeGraphicInfoObject(TRGrObject* graphicObject)
{
    JSON::ObjectWrapper* block = Document().NewObjectWrapper();
    // Keeps the graphic alive while the reference below is used; for an object without one it is
    // the sole holder of the new graphic.
    const UnknownPTR<TRGraphicInfo> held = GraphicOf(*graphicObject);
    const TRGraphicInfo& graphic = *held;
    JSON::AddNumber(*block, kVisibleKey, static_cast<uint32_t>(graphic.GetVisible()));
    JSON::AddNumber(*block, kSelectableKey, static_cast<uint32_t>(graphic.GetSelectable()));
    JSON::AddNumber(*block, kFileGraphicsKey, graphic.GetFileGraphics() ? 1 : 0);
    JSON::AddNumber(*block, kHighlightingStyleKey, graphic.GetHighlightingStyle());
    // Version 10 leaves both tolerances out, version 11 and later write them.
    if (GetVersion() >= kTolerancesVersion) {
        AddFiniteNumber(*block, kChordHeightTolKey, graphic.GetChordHeightTol());
        AddFiniteNumber(*block, kAngleTolKey, graphic.GetAngleTol());
    }
    // The material is asked of the object itself, not of the held graphic, so an object without a
    // graphic gets a new graphic's values above but no material block.
    if (JSON::ObjectWrapper* material = MakeMaterialInfoObject(graphicObject)) {
        JSON::AddWrapped(*block, kMaterialInfoKey, *material);
    }
    return block;
}

JSON::ObjectWrapper* JSONOutFilerVisitor::MakeMaterialInfoObject(TRGrObject* graphicObject)
{
    const TRGraphicInfo* graphic = graphicObject->GetGraphicInfo();
    const TRMaterialInfo* material = graphic != nullptr ? graphic->GetMaterialInfo() : nullptr;
    // Null tells MakeGraphicInfoObject to leave the key out, so the block is made only after this
    // test.
    if (material == nullptr) {
        return nullptr;
    }
    JSON::ObjectWrapper* block = Document().NewObjectWrapper();
    const long type = material->GetType();
    JSON::AddNumber(*block, kVersionKey, materialInfoVersion);
    JSON::AddNumber(*block, kTypeKey, static_cast<int32_t>(type));
    JSON::AddText(*block, kLayerKey, material->GetLayer());
    // The test is strictly greater: version 2 writes no context, 3 does. The same version stands
    // in the block above, so a reader can tell which layout it has.
    if (materialInfoVersion > kContextMaterialVersion) {
        JSON::AddNumber(*block, kContextKey, static_cast<int32_t>(material->GetContext()));
    }
    // The type decides the extra keys: colour and transparency, the line values, or the texture. A
    // type outside these three is written with the common keys alone.
    if (type == kTRColorMatInfoTyp) {
        JSON::AddNumber(*block, kColorKey, static_cast<uint32_t>(material->GetColor()));
        AddFiniteNumber(*block, kTransparencyKey, material->GetTransparency());
    }
    if (type == kTRLinetypeMatInfoTyp) {
        AddFiniteNumber(*block, kLineWidthKey, material->GetLineWidth());
        JSON::AddNumber(*block, kLineTypeKey, material->GetLinetype());
        JSON::AddText(*block, kLineTypenameKey, material->GetLinetypeName());
    } else if (type == kTRTextureMatInfoTyp) {
        JSON::AddText(*block, kTextureKey, material->GetTexture());
    }
    return block;
}

JSON::ArrayWrapper* JSONOutFilerVisitor::MakeCadObjectsArray(TRObject* object)
{
    JSON::ArrayWrapper* array = Document().NewArrayWrapper();
    const int count = object->GetNofCADObjects();
    // Each CAD object gives one entry, even one whose id is nulled, so the array has as many
    // entries as the object counts.
    for (int index = 0; index < count; ++index) {
        JSON::ObjectWrapper* entry = Document().NewObjectWrapper();
        JSON::AddNumber(*entry, kTypeKey, kCadEntityTyp);
        UnknownPTR<TRId> id = object->GetCADObjectId(index, true);
        const TRDbObject* named = id->ObjExists(false) ? id->GetTRDbObject(false, false) : nullptr;
        // An id whose object does not exist, cannot be fetched or is marked goes out as the null
        // id instead of its number.
        if (named == nullptr || named->GetMark()) {
            // The null id; the object's own list keeps its id.
            id = id->GetCopy();
            id->SetTRId(0, 0);
        }
        JSON::AddNumber(*entry, kIdKey, GetWrittenId(id));
        // Asked of the id as it now stands, which may be the nulled copy. Without an entity the
        // entry holds just type and id.
        if (AbstractCADEntity* entity = id->GetCADEntity(false, false)) {
            JSON::AddWrapped(*entry, kGraphicInfoKey, *MakeGraphicInfoObject(entity));
            if ((GetFilerOptions() & kKernelGeometry) != 0) {
                std::string text;
                int kernelType = -1;
                // The context is passed on only while ids are renumbered; otherwise the call gets
                // null.
                RenumberContext* context = IsRenumberIds() ? GetRenumberContext() : nullptr;
                // Two conditions have to hold: the call succeeds and it has replaced the starting
                // -1. A success that leaves kernelType at -1 writes none of the geometry keys, so
                // the text does not appear without its type.
                if (entity->GetGeometryAsText(text, kernelType, kGeometryFormat, kGeometryEncoding, context) &&
                    kernelType != -1) {
                    JSON::AddNumber(*entry, kKernelIdKey, Grundklasse::GetKernelId());
                    JSON::AddNumber(*entry, kKernelTypeKey, kernelType);
                    JSON::AddNumber(*entry, kFormatKey, kGeometryFormat);
                    JSON::AddNumber(*entry, kEncodingKey, kGeometryEncoding);
                    JSON::AddText(*entry, kValueKey, text);
                }
            }
        }
        JSON::AppendWrapped(*array, *entry);
    }
    return array;
}

void JSONOutFilerVisitor::WriteDbReferenceTypeAndClass(TRDbReference* reference)
{
    // An unknown kind still writes both keys, with -1 and the empty class. They go to
    // currentWrapper, so the caller must have made its entry current first.
    const auto [type, className] = TypeAndClassOf(reference);
    JSON::AddNumber(*currentWrapper, kTypeKey, static_cast<int32_t>(type));
    JSON::AddText(*currentWrapper, kClassKey, *className);
}

void JSONOutFilerVisitor::WriteRefIdsArray(TRDbReference* reference)
{
    JSON::ArrayWrapper* array = Document().NewArrayWrapper();
    const int32_t* ids = nullptr;
    int count = 0;
    // Sets the pointer and the count; nothing is freed here. With a count of 0 the loop is skipped
    // and an empty array is still written under the key.
    reference->GetRefIds(ids, count);
    for (int index = 0; index < count; ++index) {
        array->value->add(new pellow::JDouble(static_cast<int32_t>(RenumberId(ids[index]))));
    }
    JSON::AddWrapped(*currentWrapper, kRefIdsArrayKey, *array);
}

} // namespace Tarvel

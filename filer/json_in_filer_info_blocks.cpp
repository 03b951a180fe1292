// The in-filer's reading of the blocks that describe an object: object info, coordinate system,
// graphic info, material, points and vectors, and the CAD objects.
#include <array>

#include "filer/json_in_filer_visitor.h"
#include "filer/object_file_keys.h"
#include "filer/object_file_values.h"
#include "host/graphic.h"
#include "host/materials.h"
#include "host/services.h"

namespace Tarvel {

using namespace ObjectFile;

namespace {

// The pairs of a coordinate-system block that hold its origin and its three axes.
constexpr std::size_t kCoordinateSystemPairs = 4;

// A new material of the registry number, null for a number of no material.
TRMaterialInfo* NewMaterial(int type)
{
    switch (type) {
    case kTRMaterialInfoTyp:
        return new TRMaterialInfo();
    case kTRTextureMatInfoTyp:
        return new TRTextureMatInfo();
    case kTRColorMatInfoTyp:
        return new TRColorMatInfo();
    case kTRLinetypeMatInfoTyp:
        return new TRLinetypeMatInfo();
    default:
        return nullptr;
    }
}

// "x", "y" and "z" of a point or vector block, pairs in order; 0.0 for one the block lacks.
std::array<double, 3> Coordinates(pellow::JObject* block, ReadLocation& location)
{
    // The order of the keys matches the order in xyz, so one index serves both.
    static const std::wstring* const axes[] = {&kXKey, &kYKey, &kZKey};
    std::array<double, 3> xyz = {0.0, 0.0, 0.0};
    // Pairs with other keys are passed over, and if a key occurs twice the later pair wins. A
    // block with only x = 2 and z = 5 gives 2, 0, 5.
    for (std::size_t index = 0; index < block->size(); ++index) {
        const auto& [key, value] = block->get(index);
        for (std::size_t axis = 0; axis < xyz.size() && value != nullptr; ++axis) {
            if (key == *axes[axis]) {
                const auto inPair = location.Pair(*block, index);
                xyz[axis] = AsNumber(value, location);
            }
        }
    }
    return xyz;
}

} // namespace

// Applies the block's flags, coordinate system and graphic info in the order of its pairs; null
// values and other keys are skipped.
void JSONInFilerVisitor::ReadObjectInfo(TRObject* object, pellow::JObject* block)
{
    // Cleared first, so that a block without flags leaves the object with 0 and not with what it
    // had before.
    object->SetFlags(0);
    for (std::size_t index = 0; index < block->size(); ++index) {
        const auto& [key, value] = block->get(index);
        if (value == nullptr) {
            continue;
        }
        const auto inPair = location.Pair(*block, index);
        if (key == kFlagsKey) {
            object->SetFlags(AsInteger(value, location));
        } else if (key == kCoordinateSystemKey) {
            ReadObjectCoordinateSystem(object, AsObject(value, location));
        } else if (key == kGraphicInfoKey) {
            ReadGraphicInfo(object, AsObject(value, location));
        }
    }
}

// Reads the block into a new matrix and gives the object both that matrix and the one derived from
// it. The object is touched only after both exist, so a failure in either step leaves its
// coordinate systems as they were.
void JSONInFilerVisitor::ReadObjectCoordinateSystem(TRObject* object, pellow::JObject* block)
{
    UnknownPTR<TRMatrix3d> matrix(AllUnknown(UnknownRegistry::Generate(kTRMatrix3dTyp, true)));
    ReadCoordinateSystem(matrix, block);
    // Must come before the moves below: once matrix has been handed to the object, this handle can
    // no longer be relied on to derive from.
    UnknownPTR<TRMatrix3d> derived = AtPlace([&] { return matrix->GetDerivedMatrix(); }, location);
    // The handles go to the object: matrices that no one else holds, which the kernel may keep as
    // they are rather than copy them.
    object->SetCoordSystem(std::move(matrix));
    object->SetDerivedCoordSystem(std::move(derived));
}

// Fills the matrix from the first four pairs of the block: origin, x axis, y axis, z axis. The
// matrix is set in one call at the end, after all four have been read without error.
void JSONInFilerVisitor::ReadCoordinateSystem(UnknownPTR<TRMatrix3d>& matrix, pellow::JObject* block)
{
    const UnknownPTR<TRVector3d> xAxis(AllUnknown(UnknownRegistry::Generate(kTRVector3dTyp, true)));
    const UnknownPTR<TRVector3d> yAxis(AllUnknown(UnknownRegistry::Generate(kTRVector3dTyp, true)));
    const UnknownPTR<TRVector3d> zAxis(AllUnknown(UnknownRegistry::Generate(kTRVector3dTyp, true)));
    const UnknownPTR<TRPoint3d> origin(kTRPoint3dTyp);
    // Checked before the loop, which takes pairs 0 to 3 without asking whether they exist. Further
    // pairs are allowed and ignored.
    if (block->size() < kCoordinateSystemPairs) {
        ThrowUnexpected(std::to_string(block->size()) + " pair(s)",
                        "a coordinate system of four pairs (origin, x axis, y axis, z axis)", location);
    }
    // By place, whatever the keys say.
    for (std::size_t index = 0; index < kCoordinateSystemPairs; ++index) {
        const auto inPair = location.Pair(*block, index);
        pellow::JObject* value = AsObject(block->get(index).second, location);
        // Pair 0 is the origin, a point; pairs 1, 2 and 3 are the x, y and z axes, read as
        // vectors.
        if (index == 0) {
            ReadPoint(origin, value);
        } else {
            ReadVector(index == 1 ? xAxis : index == 2 ? yAxis : zAxis, value);
        }
    }
    matrix->SetOriginAndAxes(*origin, *xAxis, *yAxis, *zAxis);
}

// Sets all three coordinates at once, so one that the block lacks becomes 0.0 and does not keep
// its former value. The positional read of a point calls this as well, with the cursor's object as
// the block.
void JSONInFilerVisitor::ReadPoint(UnknownPTR<TRPoint3d> point, pellow::JObject* block)
{
    const std::array<double, 3> xyz = Coordinates(block, location);
    point->Set(xyz[0], xyz[1], xyz[2]);
}

// The counterpart of ReadPoint for vectors, with the same treatment of missing coordinates; it
// serves the axes here and the positional read of a vector.
void JSONInFilerVisitor::ReadVector(UnknownPTR<TRVector3d> vector, pellow::JObject* block)
{
    const std::array<double, 3> xyz = Coordinates(block, location);
    vector->Set(xyz[0], xyz[1], xyz[2]);
}

// Applies a graphic-info block to anything that has a TRGraphicInfo: ReadObjectInfo calls it for
// objects, ReadCadObjects for CAD entities.
void JSONInFilerVisitor::ReadGraphicInfo(TRGrObject* graphicObject, pellow::JObject* block)
{
    TRGraphicInfo* graphic = graphicObject->GetGraphicInfo();
    // Both tolerances are collected first because the kernel takes them in one call. One that the
    // block does not give is passed as -1.0, and the call is made even for an empty block.
    double chordHeightTol = -1.0;
    double angleTol = -1.0;
    for (std::size_t index = 0; index < block->size(); ++index) {
        const auto& [key, value] = block->get(index);
        if (value == nullptr) {
            continue;
        }
        const auto inPair = location.Pair(*block, index);
        if (key == kVisibleKey) {
            // The visibility goes on as the number itself, while the two settings below are true
            // for exactly 1: a 2 there reads as false.
            graphic->SetVisible(AsInteger(value, location));
        } else if (key == kSelectableKey) {
            graphic->SetSelectable(AsInteger(value, location) == 1);
        } else if (key == kFileGraphicsKey) {
            graphic->SetFileGraphics(AsInteger(value, location) == 1);
        } else if (key == kHighlightingStyleKey) {
            graphic->SetHighlightingStyle(AsInteger(value, location));
        } else if (key == kChordHeightTolKey) {
            chordHeightTol = AsNumber(value, location);
        } else if (key == kAngleTolKey) {
            angleTol = AsNumber(value, location);
        } else if (key == kMaterialInfoKey) {
            ReadMaterialInfo(graphicObject, AsObject(value, location));
        }
    }
    graphic->SetChordHeightAndAngleTol(chordHeightTol, angleTol);
}

// Builds the material named by the block's "type" and gives it to the graphic. Without a "type",
// or with one that NewMaterial does not know, the graphic keeps the material it has.
void JSONInFilerVisitor::ReadMaterialInfo(TRGrObject* graphicObject, pellow::JObject* block)
{
    TRGraphicInfo* graphic = graphicObject->GetGraphicInfo();
    pellow::JValue* typeValue = nullptr;
    if (!Find(block, kTypeKey, typeValue)) {
        return;
    }
    // Looked up ahead of the other pairs, wherever it stands in the block, because it decides
    // which class is made and which keys count.
    const int type = AsInteger(typeValue, location, &kTypeKey);
    TRMaterialInfo* material = NewMaterial(type);
    if (material == nullptr) {
        return;
    }
    // Held until the graphic takes it, so that a read that fails before then releases it.
    const AllUnknown held(material);
    // Layer and context apply to every material. The other keys count only for the type they
    // belong to, so a color in a texture material's block is ignored.
    for (std::size_t index = 0; index < block->size(); ++index) {
        const auto& [key, value] = block->get(index);
        if (value == nullptr) {
            continue;
        }
        const auto inPair = location.Pair(*block, index);
        if (key == kLayerKey) {
            material->SetLayer(AsText(value, location));
        } else if (key == kContextKey) {
            material->SetContext(static_cast<Context>(AsInteger(value, location)));
        } else if (key == kColorKey && type == kTRColorMatInfoTyp) {
            // The file's integer is signed and the color is not; the cast keeps the 32 bits, so -1
            // becomes 4294967295.
            material->SetColor(static_cast<uint32_t>(AsInteger(value, location)));
        } else if (key == kTransparencyKey && type == kTRColorMatInfoTyp) {
            material->SetTransparency(AsNumber(value, location));
        } else if (key == kLineWidthKey && type == kTRLinetypeMatInfoTyp) {
            material->SetLineWidth(AsNumber(value, location));
        } else if (key == kLineTypeKey && type == kTRLinetypeMatInfoTyp) {
            material->SetLinetype(static_cast<long>(AsInteger(value, location)));
        } else if (key == kTextureKey && type == kTRTextureMatInfoTyp) {
            material->SetTexture(AsText(value, location));
        }
    }
    // Handed over only after every pair has been read, so a bad value leaves the graphic's former
    // material in place.
    graphic->SetMaterialInfo(material);
}

// Records the id of each CAD object in the list with the object and, for a positive id, makes the
// entity, adds it to the database, sets its owner and reads its graphic info and geometry.
void JSONInFilerVisitor::ReadCadObjects(TRObject* object, pellow::JArray* list)
{
    for (std::size_t index = 0; index < list->size(); ++index) {
        const auto inEntry = location.Index(index);
        pellow::JObject* entry = AsObject(list->get(index), location);
        pellow::JValue* value = nullptr;
        const int32_t databaseId = targetDatabase->GetDatabaseId();
        // A missing "id" counts as 0, the same as an explicit 0.
        const int number = Find(entry, kIdKey, value) ? AsInteger(value, location, &kIdKey) : 0;
        // A negative number is a marker, not an id: no entity could answer to it, and the
        // object would hold an id that names nothing.
        if (number < 0) {
            ThrowUnexpected(KindOf(value), "a CAD object's id (a positive number, or 0 for none)", location, &kIdKey);
        }
        const UnknownPTR<TRId> id(kTRIdTyp);
        id->SetTRId(number, databaseId);
        // Done for 0 as well, before the entity is made: an entry without an entity still gives
        // the object an id. The number is the file's own, untranslated.
        object->AddCADObjectId(id, true);
        if (number == 0) {
            continue;
        }
        const AllUnknown made(UnknownRegistry::Generate(kCadEntityTyp, true));
        auto* entity = dynamic_cast<AbstractCADEntity*>(made.GetUnknown());
        if (entity == nullptr) {
            continue;
        }
        // Adding comes first, so an id that is already taken ends the read before the entity gets
        // an owner or a graphic.
        AddToDatabase(entity, number, &kIdKey);
        entity->SetOwnerId(object->GetId());
        // The number is 0 while the entry's "id" pair has not been read, as when the CAD objects
        // stand before it. VisitTRObject sets the owner again once the object has been added.
        if (object->GetTRDbId() == 0) {
            // The owner id is the kernel's copy, made before the object has its number.
            awaitingOwner.push_back(entity);
        }
        pellow::JValue* text = nullptr;
        pellow::JValue* kernelId = nullptr;
        pellow::JValue* kernelType = nullptr;
        // The three results are kept apart from value, which the search for the graphic info below
        // uses again.
        const bool hasText = Find(entry, kValueKey, text);
        const bool hasKernelId = Find(entry, kKernelIdKey, kernelId);
        const bool hasKernelType = Find(entry, kKernelTypeKey, kernelType);
        if (Find(entry, kGraphicInfoKey, value)) {
            const auto inGraphic = location.Key(kGraphicInfoKey);
            ReadGraphicInfo(entity, AsObject(value, location));
        }
        // Geometry needs text, kernel id and kernel type together. If one is missing, the entity
        // stays without geometry but keeps the graphic info read above.
        if (!hasText || !hasKernelId || !hasKernelType) {
            continue;
        }
        // All five values are converted before the decision on the geometry, so one of the wrong
        // kind is refused even if the geometry would be passed over.
        const std::string geometry = AsText(text, location, &kValueKey);
        const int type = AsInteger(kernelType, location, &kKernelTypeKey);
        const int kernel = AsInteger(kernelId, location, &kKernelIdKey);
        // Without their keys, the format is 0 and the encoding 1.
        const int format = Find(entry, kFormatKey, value) ? AsInteger(value, location, &kFormatKey) : 0;
        const int encoding = Find(entry, kEncodingKey, value) ? AsInteger(value, location, &kEncodingKey) : 1;
        // Geometry of another kernel, or without the option, is passed over.
        if ((GetFilerOptions() & kKernelGeometry) != 0 && kernel == Grundklasse::GetKernelId() &&
            !entity->SetGeometryFromText(geometry, type, format, encoding)) {
            // Reached only when the geometry option is set and the kernel ids agree, but the
            // entity could not take the text; this ends the whole read.
            throw _Tr("String could not be interpreted by SMLib.");
        }
    }
}

} // namespace Tarvel

/*
 * Adds product-structure ids to the entries of an export, choosing the keys by the kernel class of
 * each object. ExtendObject handles one object at a time: for the export's root it first scans the
 * direct children into the id fields and the two seen flags, then it dispatches to the assembly,
 * part or product-reference writer. ExtendDocument writes the id fields out, so it has to come
 * after the root's ExtendObject call. Visible solids, found through operation references or below
 * sketch sets, end in PushGraphicBearingIds, which appends them to one "solids" array per entry.
 */
#include "structure/base_modeling_writer_extension.h"

#include "host/graphic.h"
#include "host/services.h"
#include "structure/child_objects.h"
#include "structure/structure_keys.h"
#include "json/structure_members.h"

namespace Tarvel {

// Objects that operations reference hold their solids in children of this class.
constexpr char kEntityClassName[] = "TR_Entity";

namespace {

// Kernel classes and member names of the product structure.
constexpr char kAssemblyRootClass[] = "TR_AssemblyRoot";
constexpr char kAssemblyClass[] = "TR_Assembly";
constexpr char kPartClass[] = "TR_Part";
constexpr char kSheetPartClass[] = "TR_SheetPart";
constexpr char kProductReferenceClass[] = "I_ProductReference";
constexpr char kManagerClass[] = "BM_Manager";
constexpr char kAssemblyBuilderClass[] = "BM_AssemblyBuilder";
constexpr char kDataContainerClass[] = "FennickDataContainer";
constexpr char kDimensionSetClass[] = "TR_DimensionSet";
constexpr char kExpressionSetClass[] = "TR_ExpressionSet";
constexpr char kOperationSequenceClass[] = "TR_OperationSequence";
constexpr char kGeometrySetClass[] = "TR_GeometrySet";
constexpr char kSketchSetClass[] = "TR_SketchSet";
constexpr char kBendingClass[] = "TR_Bending";
constexpr char kSignatureContainerClass[] = "TR_SignatureContainer";
constexpr char kContainerClass[] = "TR_Container";
constexpr char kCurrentProductMember[] = "currentProduct";
constexpr char kCurrentInstanceMember[] = "currentInstance";
constexpr char kRefObjMember[] = "refObj";
constexpr char kProductIdMember[] = "productId";

constexpr int kDerivedClassesPass = 1;

// The kernel's class test: derived classes and interfaces pass as the kernel decides.
bool IsKindOf(const UnknownPTR<TRId>& id, const char* className)
{
    return Vesh_Service::Get()->IsA(id, className, kDerivedClassesPass);
}

bool IsKindOf(const TRObject& object, const char* className)
{
    return IsKindOf(object.GetId(), className);
}

// The number of the id that the object's id member of that name holds; `target` stays as it
// is when the object has no such member or it holds no id.
void ReadIdMember(const TRObject& object, const char* memberName, int32_t& target)
{
    Members* member = object.GetMember(memberName);
    const AId* id = member != nullptr ? member->GetAsAId(false) : nullptr;
    if (id != nullptr) {
        target = id->GetId()->GetTRId();
    }
}

// Goes through the current drawing at each call instead of keeping a pointer, so the result
// follows a change of drawing. An open drawing is a precondition.
TRDatabase& Database()
{
    return *Grundklasse::GetZeichnung()->GetDatabase();
}

// Lists a reference before descending into it, which gives the pre-order. With children 5 and 9,
// where 5 holds 7, the nested result is 5, 7, 9 and the flat one 5, 9. A child that is no product
// reference is passed over together with whatever hangs below it.
void CollectReferences(TRObject& object, Value& array, Allocator& allocator, bool nested, ObjectPath& path)
{
    // Keeps the object on the path until this call returns. A reference that leads back to one of
    // its ancestors throws here instead of recursing without end, while an object reached through
    // two separate branches is accepted and listed twice.
    const ObjectPath::Step onPath(path, object);
    ForEachChild(object, [&](const ChildObject& child) {
        if (child.object == nullptr || !IsKindOf(*child.object, kProductReferenceClass)) {
            return;
        }
        array.PushBack(child.object->GetTRDbId(), allocator);
        if (nested) {
            CollectReferences(*child.object, array, allocator, nested, path);
        }
    });
}

// Descends through children of other classes until it meets a signature container, bending or
// container, takes the CAD objects of that one and does not look below it. The names are compared
// exactly, so a derived class counts as an ordinary level and is searched further.
void CollectSketchSolids(TRObject& object, Value& entry, Allocator& allocator, ObjectPath& path)
{
    const ObjectPath::Step onPath(path, object);
    ForEachChild(object, [&](const ChildObject& child) {
        if (child.object == nullptr) {
            return;
        }
        const std::string className = child.object->GetClassName();
        if (className == kSignatureContainerClass || className == kBendingClass || className == kContainerClass) {
            BaseModelingWriterExtension::PushGraphicBearingIds(child.object, entry, allocator);
        } else {
            CollectSketchSolids(*child.object, entry, allocator, path);
        }
    });
}

} // namespace

void BaseModelingWriterExtension::ExtendObject(TRObject* object, Value& entry, Allocator& allocator, bool isRoot)
{
    // The scan has to run before the dispatch: when the root itself is a part, WritePartKeys
    // already reads assemblyRootSeen for it.
    if (isRoot) {
        ScanRootChildren(object);
    }
    const UnknownPTR<TRId> id = object->GetId();
    // The first matching test decides, so an object gets the keys of one kind at most; one that
    // matches none leaves the entry unchanged.
    if (IsKindOf(id, kAssemblyClass)) {
        WriteAssemblyKeys(object, entry, allocator);
    } else if (IsKindOf(id, kPartClass)) {
        WritePartKeys(object, entry, allocator);
    } else if (IsKindOf(id, kProductReferenceClass)) {
        WriteProductReferenceKeys(object, entry, allocator);
    }
}

// An id that the scan did not find is passed on as 0 rather than left out.
void BaseModelingWriterExtension::ExtendDocument(Document& document)
{
    Allocator& allocator = document.GetAllocator();
    AddIntMember(document, kRootKey, rootId, allocator);
    AddIntMember(document, kCurrentProductKey, currentProductId, allocator);
    AddIntMember(document, kCurrentInstanceKey, currentInstanceId, allocator);
    AddIntMember(document, kTestRootKey, testRootId, allocator);
}

// Later children overwrite earlier ones: with an assembly root 12 followed by a part 20, rootId
// ends as 20 while assemblyRootSeen stays true. Nothing is reset at the start, so values from an
// earlier call persist; the fields suit one export per instance.
void BaseModelingWriterExtension::ScanRootChildren(TRObject* top)
{
    ForEachChild(*top, [this](const ChildObject& child) {
        if (child.object == nullptr) {
            return;
        }
        const TRObject& object = *child.object;
        const std::string className = object.GetClassName();
        if (className == kAssemblyRootClass) {
            assemblyRootSeen = true;
            rootSeen = true;
            rootId = object.GetTRDbId();
        } else if (IsKindOf(object, kPartClass)) {
            rootSeen = true;
            rootId = object.GetTRDbId();
        } else if (IsKindOf(object, kManagerClass)) {
            ReadIdMember(object, kCurrentProductMember, currentProductId);
        } else if (IsKindOf(object, kAssemblyBuilderClass)) {
            ReadIdMember(object, kCurrentInstanceMember, currentInstanceId);
        } else if (className == kDataContainerClass) {
            testRootId = object.GetTRDbId();
        }
    });
    // Without an assembly root or part among the children, the export's own root stands in, as
    // when a single part with no such child is exported.
    if (!rootSeen) {
        rootId = top->GetTRDbId();
    }
}

// Both instance arrays are added even when the assembly has no references, so a reader finds empty
// arrays rather than missing keys.
void BaseModelingWriterExtension::WriteAssemblyKeys(TRObject* assembly, Value& entry, Allocator& allocator)
{
    Value instances(rapidjson::kArrayType);
    CollectProductReferenceIds(assembly, instances, allocator, false);
    AddKeyedMember(entry, kInstancesKey, instances, allocator);
    Value instancesNested(rapidjson::kArrayType);
    CollectProductReferenceIds(assembly, instancesNested, allocator, true);
    AddKeyedMember(entry, kInstancesNestedKey, instancesNested, allocator);
    ForEachChild(*assembly, [&](const ChildObject& child) {
        if (child.object != nullptr && child.object->GetClassName() == kDimensionSetClass) {
            CollectDimensionIds(child.object, entry, allocator);
        }
    });
    // Called for its effect alone: an assembly without a dimension set gets an empty array here,
    // while a member already present is left as it is. WritePartKeys has no such step, so a part
    // without a dimension set gets no "dimensions" member.
    GetOrAddArrayMember(kDimensionsKey, entry, allocator);
}

void BaseModelingWriterExtension::WritePartKeys(TRObject* part, Value& entry, Allocator& allocator)
{
    // Compares the exact name: a class derived from the sheet part does not count here, although
    // ExtendObject admits derived classes as parts.
    const bool sheetPart = part->GetClassName() == kSheetPartClass;
    ForEachChild(*part, [&](const ChildObject& child) {
        if (child.object == nullptr) {
            return;
        }
        const std::string className = child.object->GetClassName();
        if (className == kExpressionSetClass) {
            AddIntMember(entry, kExpressionSetKey, child.object->GetTRDbId(), allocator);
        } else if (className == kOperationSequenceClass) {
            CollectOperationSequenceSolids(child.object, entry, allocator);
        } else if (className == kDimensionSetClass) {
            CollectDimensionIds(child.object, entry, allocator);
        } else if (className == kGeometrySetClass) {
            AddIntMember(entry, kGeometrySetKey, child.object->GetTRDbId(), allocator);
        } else if (className == kSketchSetClass && sheetPart && !assemblyRootSeen) {
            // Reached only for a sheet part in an export whose root has no assembly root among its
            // children; otherwise sketch sets add nothing. These solids join those of an operation
            // sequence in the same array, in child order.
            CollectSketchSetSolids(child.object, entry, allocator);
        }
    });
}

void BaseModelingWriterExtension::WriteProductReferenceKeys(TRObject* reference, Value& entry, Allocator& allocator)
{
    VectorIterator next(reference, false);
    for (Members* member = next(); member != nullptr; member = next()) {
        if (member->GetName() != kProductIdMember || !member->IsA(kAIdTyp)) {
            continue;
        }
        // Only the first id member of that name counts, whether it names a part or not.
        if (const AId* product = member->GetAsAId(false)) {
            const UnknownPTR<TRId> productId = product->GetId();
            // An id that names no part leaves the entry without a link key. The test takes the id
            // itself, so no object is fetched from the database here.
            if (IsKindOf(productId, kPartClass)) {
                AddIntMember(entry, kLinkKey, productId->GetTRId(), allocator);
            }
        }
        return;
    }
}

void BaseModelingWriterExtension::CollectProductReferenceIds(TRObject* object, Value& array, Allocator& allocator,
                                                             bool nested)
{
    // The path starts empty and the object itself becomes its first step, so in a nested walk a
    // reference back to the starting object is caught too.
    ObjectPath path;
    CollectReferences(*object, array, allocator, nested, path);
}

void BaseModelingWriterExtension::CollectDimensionIds(TRObject* dimensionSet, Value& entry, Allocator& allocator)
{
    // Flattens two levels into one array: if one child holds 10 and 11 and the next holds 12, the
    // result is 10, 11, 12. A grandchild whose object is missing from the database is still
    // listed, but a missing child drops its whole group.
    Value dimensions(rapidjson::kArrayType);
    ForEachChild(*dimensionSet, [&](const ChildObject& child) {
        if (child.object == nullptr) {
            return;
        }
        // The grandchildren are listed by the numbers their members hold, not looked up.
        ForEachChild(*child.object,
                     [&](const ChildObject& grandchild) { dimensions.PushBack(grandchild.idNumber, allocator); });
    });
    AddKeyedMember(entry, kDimensionsKey, dimensions, allocator);
}

void BaseModelingWriterExtension::CollectOperationSequenceSolids(TRObject* operationSequence, Value& entry,
                                                                 Allocator& allocator)
{
    // Adds the array up front, so the entry has "solids" even if no operation yields a visible
    // object.
    GetOrAddArrayMember(kSolidsKey, entry, allocator);
    ForEachChild(*operationSequence, [&](const ChildObject& operation) {
        if (operation.object == nullptr) {
            return;
        }
        VectorIterator next(operation.object, false);
        // Each matching member is followed, unlike in WriteProductReferenceKeys, which stops at
        // the first. Nothing filters duplicates: an object that two operations reference has its
        // solids listed twice.
        for (Members* member = next(); member != nullptr; member = next()) {
            if (member->GetName() != kRefObjMember || !member->IsA(kAIdTyp)) {
                continue;
            }
            const AId* reference = member->GetAsAId(false);
            TRObject* referenced = reference != nullptr ? Database().GetObject(reference->GetId()) : nullptr;
            if (referenced == nullptr) {
                continue;
            }
            ForEachChild(*referenced, [&](const ChildObject& child) {
                if (child.object != nullptr && IsKindOf(*child.object, kEntityClassName)) {
                    PushGraphicBearingIds(child.object, entry, allocator);
                }
            });
        }
    });
}

void BaseModelingWriterExtension::CollectSketchSetSolids(TRObject* object, Value& entry, Allocator& allocator)
{
    GetOrAddArrayMember(kSolidsKey, entry, allocator);
    ObjectPath path;
    CollectSketchSolids(*object, entry, allocator, path);
}

void BaseModelingWriterExtension::PushGraphicBearingIds(TRObject* object, Value& entry, Allocator& allocator)
{
    // The reference stays good through the loop because the loop appends to the array and adds no
    // member to the entry; a new member could move the entry's storage.
    Value& solids = GetOrAddArrayMember(kSolidsKey, entry, allocator);
    for (int index = 0; index < object->GetNofCADObjects(); ++index) {
        const UnknownPTR<TRId> cadObjectId = object->GetCADObjectId(index);
        const TRGrObject* graphicObject = cadObjectId->GetTRGrObject();
        const TRGraphicInfo* graphic = graphicObject != nullptr ? graphicObject->GetGraphicInfo() : nullptr;
        // Of CAD objects 31 (visible), 32 (hidden) and 33 (without a graphic), 31 alone is
        // appended.
        if (graphic != nullptr && graphic->GetVisible()) {
            solids.PushBack(cadObjectId->GetTRId(), allocator);
        }
    }
}

// The returned reference holds until the entry gets another member, so do not keep it across such
// an addition. An existing member is returned whatever its type; the key has to belong to an
// array.
Value& GetOrAddArrayMember(std::string key, Value& entry, Allocator& allocator)
{
    if (!entry.HasMember(key.c_str())) {
        Value array(rapidjson::kArrayType);
        AddKeyedMember(entry, key, array, allocator);
    }
    return entry[key.c_str()];
}

} // namespace Tarvel

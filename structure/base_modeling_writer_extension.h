#pragma once
#include <cstdint>
#include <string>

#include "structure/writer_extension_interface.h"

namespace Tarvel {

// Adds the product structure of a model to the hashmap: the product's root, current product,
// current instance and test root at document level; the product references and dimensions of
// assemblies; the expression set, geometry set, dimensions and visible solids of parts; the
// part that a product reference links to. Every value is an id number or an array of them.
class BaseModelingWriterExtension : public WriterExtensionInterface {
public:
    BaseModelingWriterExtension() = default;
    ~BaseModelingWriterExtension() override = default;

    void ExtendObject(TRObject* object, Value& entry, Allocator& allocator, bool isRoot) override;
    void ExtendDocument(Document& document) override;

    // Sets the six fields from the direct children of the export's root.
    void ScanRootChildren(TRObject* top);

    static void WriteAssemblyKeys(TRObject* assembly, Value& entry, Allocator& allocator);
    void WritePartKeys(TRObject* part, Value& entry, Allocator& allocator);
    static void WriteProductReferenceKeys(TRObject* reference, Value& entry, Allocator& allocator);

    // Appends the id numbers of the object's product-reference children, with `nested` also
    // those below them, in pre-order.
    static void CollectProductReferenceIds(TRObject* object, Value& array, Allocator& allocator, bool nested);
    // Adds one "dimensions" member: the ids of the children of the dimension set's children.
    static void CollectDimensionIds(TRObject* dimensionSet, Value& entry, Allocator& allocator);
    // Appends to "solids" the visible CAD objects of the entities that the sequence's
    // operations reference.
    static void CollectOperationSequenceSolids(TRObject* operationSequence, Value& entry, Allocator& allocator);
    // Appends to "solids" the visible CAD objects of the signature containers, bendings and
    // containers below the object.
    static void CollectSketchSetSolids(TRObject* object, Value& entry, Allocator& allocator);
    // Appends to "solids" the object's CAD objects whose graphic is visible.
    static void PushGraphicBearingIds(TRObject* object, Value& entry, Allocator& allocator);

private:
    bool assemblyRootSeen = false;
    bool rootSeen = false;
    int32_t rootId = 0;
    int32_t testRootId = 0;
    int32_t currentProductId = 0;
    int32_t currentInstanceId = 0;
};

// The entry's array member of that key, added empty when the entry has none.
Value& GetOrAddArrayMember(std::string key, Value& entry, Allocator& allocator);

} // namespace Tarvel

#pragma once
#include "host/objects.h"
#include "json/rapidjson.h"

namespace Tarvel {

// The hashmap writer's hook: adds keys of its own to the entry of every written object and once
// to the document.
class WriterExtensionInterface {
public:
    virtual ~WriterExtensionInterface() = default;

    // Called for every object that has a class record, before its header properties; `isRoot`
    // only for the root of the export, which comes first. `allocator` is not the document's but
    // the entry's own scratch pool: what is built with it lives until the entry is written and is
    // released then, entry by entry. So add to `entry` only, and keep no value built with it
    // beyond the call (a kept value would point into released memory): what later calls need is
    // kept as plain data, numbers and texts.
    virtual void ExtendObject(TRObject* object, Value& entry, Allocator& allocator, bool isRoot) = 0;
    // Called once, with a document of its own, for the keys that stand before "tree": right after
    // ExtendObject of the root (before any object below it, since the text is written as the walk
    // goes), or at the end when the root has no class record.
    virtual void ExtendDocument(Document& document) = 0;
};

} // namespace Tarvel

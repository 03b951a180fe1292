#pragma once
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "host/objects.h"
#include "structure/child_objects.h"
#include "structure/filter_config.h"
#include "structure/object_header.h"
#include "structure/writer_extension_interface.h"
#include "json/rapidjson.h"

namespace Tarvel {

class JsonEmitter;
class ScratchPool;
struct HashmapLevel;

// Writes the object structure below a root object as one flat JSON document: every object that
// the filter file admits is one entry of "tree", keyed by its id number, naming its parent and
// children by number; an extension may add keys to the entries and the document.
class RapidJsonHashmapWriter {
public:
    // `out` is borrowed: it must outlive every Write. The writer owns the extension, which may
    // be null.
    RapidJsonHashmapWriter(std::ostream* out, std::string configPath, bool pretty,
                           std::unique_ptr<WriterExtensionInterface> extension);
    virtual ~RapidJsonHashmapWriter();
    RapidJsonHashmapWriter(const RapidJsonHashmapWriter&) = delete;
    RapidJsonHashmapWriter& operator=(const RapidJsonHashmapWriter&) = delete;

    // Writes the hashmap document of the structure below `root` to `out`, without a line break
    // at the end, piece by piece as the walk goes (in pieces of a fixed size, the last one
    // smaller): the whole text is never held. When the export fails, `out` may have received
    // the first pieces of it.
    virtual void Write(UnknownPTR<TRId> root);

private:
    // Writes the entry of the object after the entries of the objects below it: the extension's
    // keys first, built in the scratch pool of the entry's depth, which keeps them while the
    // objects below are written; then the rest of the entry value by value as the kernel gives
    // them. The root's entry, extended first, writes the document's head.
    void WriteObject(TRObject* object, JsonEmitter& emitter, std::size_t depth, bool isRoot,
                     const FilterConfigList& filterList);
    // The extension's document keys, then "tree" opened.
    void WriteHead(JsonEmitter& emitter);
    void WriteObjectHeader(TRObject* object, JsonEmitter& emitter, const FilterConfigClass& classRecord);
    // The members of the entry, of the class record or of its wildcard record.
    static void WriteMembers(TRObject* object, JsonEmitter& emitter, const FilterConfigClass& classRecord);
    HashmapLevel& LevelAt(std::size_t depth);

    std::ostream* out_;
    std::string configPath_;
    bool pretty_;
    std::unique_ptr<WriterExtensionInterface> extension_;
    // The objects from the root down to the one being written, and what each depth keeps while
    // the entries below it are written, during one Write.
    ObjectPath path_;
    std::vector<std::unique_ptr<HashmapLevel>> levels_;
    ObjectHeaderWriter header_{ObjectHeaderWriter::Frame::Global};
    bool headWritten_ = false;
};

} // namespace Tarvel

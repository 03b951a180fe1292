#pragma once
#include <ostream>
#include <string>

#include "host/objects.h"
#include "structure/child_objects.h"
#include "structure/filter_config.h"
#include "structure/object_header.h"

namespace Tarvel {

class JsonEmitter;

// Writes the object structure below a root object as one nested JSON tree, filtered and keyed
// by the filter file; in create mode it records every class and member it meets instead and
// writes them as the filter file.
class RapidJsonTreeWriter {
public:
    // `out` is borrowed: it must outlive every Write. `configPath` is the filter file's path.
    RapidJsonTreeWriter(std::wostream* out, std::string configPath, bool pretty);
    virtual ~RapidJsonTreeWriter();
    RapidJsonTreeWriter(const RapidJsonTreeWriter&) = delete;
    RapidJsonTreeWriter& operator=(const RapidJsonTreeWriter&) = delete;

    // Writes the tree below `root` to `out`, each byte of its UTF-8 text as one wide character,
    // followed by one line break, piece by piece as the walk goes (in pieces of a fixed size, the
    // last one smaller): the whole text is never held. When the export fails, `out` may have
    // received the first pieces of it. Create mode starts from an empty filter list and writes
    // the list it recorded to the filter file, after the text.
    virtual void Write(UnknownPTR<TRId> root, bool createFilterConfig);

private:
    // Writes the node of the object, and through it the subtree below, into `emitter`, value by
    // value as the kernel gives them. In create mode the filter list already holds a record for
    // every class and member.
    void WriteObjectTree(TRObject* object, JsonEmitter& emitter, bool isRoot, const FilterConfigList& filterList);
    void WriteObjectHeader(TRObject* object, JsonEmitter& emitter, const FilterConfigClass& classRecord);

    std::wostream* out_;
    std::string configPath_;
    bool pretty_;
    // The objects from the root down to the one being written, during one Write.
    ObjectPath path_;
    ObjectHeaderWriter header_{ObjectHeaderWriter::Frame::Own};
};

} // namespace Tarvel

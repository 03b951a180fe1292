#include "structure/hashmap_writer.h"

#include "structure/filter_config_file.h"
#include "structure/json_emitter.h"
#include "structure/member_value_writer.h"
#include "structure/object_header.h"
#include "structure/scratch_pool.h"
#include "structure/stream_sink.h"
#include "structure/structure_keys.h"

namespace Tarvel {

// What one depth of the walk keeps while the entries below it are written: the pool of the
// extension's keys of its entry and the numbers of the entry's children.
struct HashmapLevel {
    ScratchPool pool;
    std::vector<int32_t> children;
};

RapidJsonHashmapWriter::RapidJsonHashmapWriter(std::ostream* out, std::string configPath, bool pretty,
                                               std::unique_ptr<WriterExtensionInterface> extension)
    : out_(out), configPath_(std::move(configPath)), pretty_(pretty), extension_(std::move(extension))
{
}

RapidJsonHashmapWriter::~RapidJsonHashmapWriter() = default;

void RapidJsonHashmapWriter::Write(UnknownPTR<TRId> root)
{
    const std::unique_ptr<FilterConfigList> filterList = ReadFilterConfig(configPath_);
    TRObject* rootObject = RootObjectOf(root);
    path_.Clear();
    JsonEmitter emitter(pretty_, NarrowStreamSink(*out_));
    // The entries are written as the walk finishes them, behind the document's head, which the
    // walk writes once the root's entry is extended; a root without a class record gets none.
    emitter.StartObject();
    headWritten_ = false;
    WriteObject(rootObject, emitter, 0, true, *filterList);
    if (!headWritten_) {
        WriteHead(emitter);
    }
    emitter.EndObject();
    emitter.EndObject();
    emitter.Finish();
}

void RapidJsonHashmapWriter::WriteHead(JsonEmitter& emitter)
{
    Document document;
    document.SetObject();
    if (extension_ != nullptr) {
        extension_->ExtendDocument(document);
    }
    emitter.WriteMembers(document);
    emitter.Key(kTreeKey);
    emitter.StartObject();
    headWritten_ = true;
}

HashmapLevel& RapidJsonHashmapWriter::LevelAt(std::size_t depth)
{
    while (levels_.size() <= depth) {
        levels_.push_back(std::make_unique<HashmapLevel>());
    }
    return *levels_[depth];
}

void RapidJsonHashmapWriter::WriteObject(TRObject* object, JsonEmitter& emitter, std::size_t depth, bool isRoot,
                                         const FilterConfigList& filterList)
{
    const FilterConfigClass* classRecord = filterList.FindClass(object->GetClassName());
    if (classRecord == nullptr) {
        return;
    }
    const ObjectPath::Step onPath(path_, *object);
    HashmapLevel& level = LevelAt(depth);
    Value extended(rapidjson::kObjectType);
    if (extension_ != nullptr) {
        extension_->ExtendObject(object, extended, level.pool.Get(), isRoot);
    }
    if (isRoot) {
        WriteHead(emitter);
    }

    // The entries of the objects below come first. Each child's number stays in "children", also
    // for a child that gets no entry of its own: one without a class record, or one that the
    // drawing does not hold.
    level.children.clear();
    ForEachChild(*object, [&](const ChildObject& child) {
        level.children.push_back(child.idNumber);
        if (child.object != nullptr) {
            WriteObject(child.object, emitter, depth + 1, false, filterList);
        }
    });
    const bool childMet = !level.children.empty();

    emitter.NumberKey(object->GetTRDbId());
    emitter.StartObject();
    emitter.WriteMembers(extended);
    level.pool.Clear();
    WriteObjectHeader(object, emitter, *classRecord);
    emitter.Key(kParentKey);
    if (isRoot) {
        emitter.Null();
    } else {
        emitter.Int(object->parentId->GetTRId());
    }
    WriteMembers(object, emitter, *classRecord);
    if (childMet) {
        emitter.Key(kChildrenKey);
        emitter.StartArray();
        for (const int32_t number : level.children) {
            emitter.Int(number);
        }
        emitter.EndArray();
    }
    emitter.EndObject();
}

void RapidJsonHashmapWriter::WriteMembers(TRObject* object, JsonEmitter& emitter, const FilterConfigClass& classRecord)
{
    // A wildcard record writes every member under its own name; the other records then do not
    // count.
    const FilterConfigMember* wildcard = classRecord.FindMember(kWildcardMemberName);
    WriteMembersBlock(
        *object, emitter,
        [&](const Members& member) {
            return wildcard != nullptr ? wildcard : classRecord.FindMember(member.GetName());
        },
        wildcard == nullptr);
}

void RapidJsonHashmapWriter::WriteObjectHeader(TRObject* object, JsonEmitter& emitter,
                                               const FilterConfigClass& classRecord)
{
    header_.Write(object, emitter, classRecord);
}

} // namespace Tarvel

#include "structure/hashmap_writer.h"

#include "structure/filter_config_file.h"
#include "structure/json_emitter.h"
#include "structure/member_value_writer.h"
#include "structure/object_header.h"
#include "structure/scratch_pool.h"
#include "structure/structure_keys.h"
#include "json/structure_members.h"

namespace Tarvel {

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
    JsonEmitter emitter(pretty_, [this](std::string_view piece) {
        out_->write(piece.data(), static_cast<std::streamsize>(piece.size()));
    });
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

ScratchPool& RapidJsonHashmapWriter::PoolAt(std::size_t depth)
{
    while (pools_.size() <= depth) {
        pools_.push_back(std::make_unique<ScratchPool>());
    }
    return *pools_[depth];
}

void RapidJsonHashmapWriter::WriteObject(TRObject* object, JsonEmitter& emitter, std::size_t depth, bool isRoot,
                                         const FilterConfigList& filterList)
{
    const FilterConfigClass* classRecord = filterList.FindClass(object->GetClassName());
    if (classRecord == nullptr) {
        return;
    }
    const ObjectPath::Step onPath(path_, *object);
    ScratchPool& pool = PoolAt(depth);
    Allocator& allocator = pool.Get();
    Value entry(rapidjson::kObjectType);
    if (extension_ != nullptr) {
        extension_->ExtendObject(object, entry, allocator, isRoot);
    }
    if (isRoot) {
        WriteHead(emitter);
    }
    WriteObjectHeader(object, allocator, entry, *classRecord);

    // A wildcard record writes every member under its own name; the other records then do not
    // count.
    const FilterConfigMember* wildcard = classRecord->FindMember(kWildcardMemberName);
    Value members(rapidjson::kObjectType);
    Value children(rapidjson::kArrayType);
    bool memberWritten = false;
    bool childMet = false;
    VectorIterator next(object, false);
    for (Members* member = next(); member != nullptr; member = next()) {
        if (member->IsA(kObjectMemTyp)) {
            childMet = true;
            // The number stays in "children" also for a child that gets no entry of its own:
            // one without a class record, or one that the drawing does not hold.
            const ChildObject child = ChildOf(*member);
            children.PushBack(child.idNumber, allocator);
            if (child.object != nullptr) {
                WriteObject(child.object, emitter, depth + 1, false, filterList);
            }
            continue;
        }
        if (wildcard != nullptr) {
            memberWritten = true;
            WriteMember(member, allocator, members, *wildcard, false);
            continue;
        }
        const FilterConfigMember* memberRecord = classRecord->FindMember(member->GetName());
        if (memberRecord != nullptr) {
            memberWritten = true;
            WriteMember(member, allocator, members, *memberRecord, true);
        }
    }

    Value parent;
    if (!isRoot) {
        parent.SetInt(object->GetParentId()->GetTRId());
    }
    AddKeyedMember(entry, kParentKey, parent, allocator);
    if (memberWritten) {
        AddKeyedMember(entry, kMembersKey, members, allocator);
    }
    if (childMet) {
        AddKeyedMember(entry, kChildrenKey, children, allocator);
    }
    emitter.Key(std::to_string(object->GetTRDbId()));
    emitter.Write(entry);
    pool.Clear();
}

void RapidJsonHashmapWriter::WriteObjectHeader(TRObject* object, Allocator& allocator, Value& entry,
                                               const FilterConfigClass& classRecord)
{
    WriteHeaderProperties(object, allocator, entry, classRecord, &WriteGlobalCoordinateSystem);
}

} // namespace Tarvel

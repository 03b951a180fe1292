#include "structure/hashmap_writer.h"

#include "structure/filter_config_file.h"
#include "structure/json_emitter.h"
#include "structure/member_value_writer.h"
#include "structure/object_header.h"
#include "structure/scratch_pool.h"
#include "structure/structure_keys.h"
#include "json/structure_members.h"

namespace Tarvel {

namespace {

// The value of the single member of `{"tree": ...}`, as the emitter laid it out at that depth.
std::string_view TreeValue(std::string_view wrapped, bool pretty)
{
    const std::string_view prefix = pretty ? "{\n    \"tree\": " : "{\"tree\":";
    const std::string_view suffix = pretty ? "\n}" : "}";
    return wrapped.substr(prefix.size(), wrapped.size() - prefix.size() - suffix.size());
}

} // namespace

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

    // The entries are written as the walk finishes them, into a document of their own whose one
    // member is "tree": the extension's document keys, which come first, are known only after.
    JsonEmitter tree(pretty_);
    tree.StartObject();
    tree.Key(kTreeKey);
    tree.StartObject();
    WriteObject(rootObject, tree, 0, true, *filterList);
    tree.EndObject();
    tree.EndObject();

    Document document;
    document.SetObject();
    if (extension_ != nullptr) {
        extension_->ExtendDocument(document);
    }
    // The document laid out with a one-character stand-in for the tree's value, which then takes
    // its place.
    JsonEmitter head(pretty_);
    head.StartObject();
    head.WriteMembers(document);
    head.Key(kTreeKey);
    head.Raw("0", rapidjson::kObjectType);
    const std::size_t standIn = head.Text().size() - 1;
    head.EndObject();
    const std::string_view layout = head.Text();
    const std::string_view treeValue = TreeValue(tree.Text(), pretty_);
    std::string text;
    text.reserve(layout.size() - 1 + treeValue.size());
    text.append(layout.substr(0, standIn)).append(treeValue).append(layout.substr(standIn + 1));
    out_->write(text.data(), static_cast<std::streamsize>(text.size()));
}

ScratchPool& RapidJsonHashmapWriter::PoolAt(std::size_t depth)
{
    while (pools_.size() <= depth) {
        pools_.push_back(std::make_unique<ScratchPool>());
    }
    return *pools_[depth];
}

void RapidJsonHashmapWriter::WriteObject(TRObject* object, JsonEmitter& tree, std::size_t depth, bool isRoot,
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
                WriteObject(child.object, tree, depth + 1, false, filterList);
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
    tree.Key(std::to_string(object->GetTRDbId()));
    tree.Write(entry);
    pool.Clear();
}

void RapidJsonHashmapWriter::WriteObjectHeader(TRObject* object, Allocator& allocator, Value& entry,
                                               const FilterConfigClass& classRecord)
{
    WriteHeaderProperties(object, allocator, entry, classRecord, &WriteGlobalCoordinateSystem);
}

} // namespace Tarvel

#include "structure/tree_writer.h"

#include "byte_text.h"

#include <vector>

#include "structure/filter_config_file.h"
#include "structure/json_emitter.h"
#include "structure/member_value_writer.h"
#include "structure/object_header.h"
#include "structure/scratch_pool.h"
#include "structure/structure_keys.h"
#include "json/structure_members.h"
#include "json/json_utilities.h"

namespace Tarvel {

namespace {

// Create mode: records every class and member of the structure below the object in the order
// the walk meets them, a child's subtree where its child-object member stands, so that the
// filter file lists them so; the text, which writes "members" before "children", follows with
// the records complete.
void RecordClassesAndMembers(TRObject& object, FilterConfigList& filterList, ObjectPath& path)
{
    const std::string className = object.GetClassName();
    FilterConfigClass* classRecord = filterList.FindClass(className);
    if (classRecord == nullptr) {
        classRecord = &filterList.AddClass(FilterConfigClass::MakeDefault(className));
    }
    const ObjectPath::Step onPath(path, object);
    VectorIterator next(&object, false);
    for (Members* member = next(); member != nullptr; member = next()) {
        if (member->IsA(kObjectMemTyp)) {
            if (TRObject* child = ChildOf(*member).object) {
                RecordClassesAndMembers(*child, filterList, path);
            }
            continue;
        }
        const std::string memberName = member->GetName();
        if (classRecord->FindMember(memberName) == nullptr) {
            classRecord->AddMember(FilterConfigMember::MakeDefault(memberName));
        }
    }
}

} // namespace

RapidJsonTreeWriter::RapidJsonTreeWriter(std::wostream* out, std::string configPath, bool pretty)
    : out_(out), configPath_(std::move(configPath)), pretty_(pretty)
{
}

RapidJsonTreeWriter::~RapidJsonTreeWriter() = default;

void RapidJsonTreeWriter::Write(UnknownPTR<TRId> root, bool createFilterConfig)
{
    const std::unique_ptr<FilterConfigList> filterList =
        createFilterConfig ? std::make_unique<FilterConfigList>() : ReadFilterConfig(configPath_);
    TRObject* rootObject = RootObjectOf(root);
    path_.Clear();
    if (createFilterConfig) {
        RecordClassesAndMembers(*rootObject, *filterList, path_);
    }
    // Each byte of the UTF-8 text as the wide character of the same value, as the kernel's wide
    // streams take narrow text; widening through the stream's locale would turn bytes above 0x7F
    // into errors.
    JsonEmitter emitter(pretty_, [this](std::string_view piece) {
        const std::wstring wide = WidenBytes(piece);
        out_->write(wide.data(), static_cast<std::streamsize>(wide.size()));
    });
    ScratchPool scratch;
    WriteObjectTree(rootObject, emitter, scratch, true, *filterList);
    emitter.Finish();
    *out_ << L'\n';
    if (createFilterConfig) {
        WriteFilterConfig(configPath_, *filterList);
    }
}

void RapidJsonTreeWriter::WriteObjectTree(TRObject* object, JsonEmitter& emitter, ScratchPool& scratch, bool isRoot,
                                          const FilterConfigList& filterList)
{
    Allocator& allocator = scratch.Get();
    Value node(rapidjson::kObjectType);
    if (isRoot) {
        JsonUtilities::AddMember(node, kFullNameKey, object->GetFullName(), allocator);
    }
    const FilterConfigClass* classRecord = filterList.FindClass(object->GetClassName());
    if (classRecord == nullptr) {
        // Left out with its whole subtree; the root keeps its full name.
        if (isRoot) {
            emitter.Write(node);
        }
        scratch.Clear();
        return;
    }
    const ObjectPath::Step onPath(path_, *object);
    WriteObjectHeader(object, allocator, node, *classRecord);

    // The members first, then the children: each in member order.
    Value members(rapidjson::kObjectType);
    bool memberWritten = false;
    std::vector<Members*> children;
    VectorIterator next(object, false);
    for (Members* member = next(); member != nullptr; member = next()) {
        if (member->IsA(kObjectMemTyp)) {
            children.push_back(member);
            continue;
        }
        const FilterConfigMember* memberRecord = classRecord->FindMember(member->GetName());
        if (memberRecord == nullptr) {
            continue;
        }
        memberWritten = true;
        WriteMember(member, allocator, members, *memberRecord, true);
    }
    if (memberWritten) {
        AddKeyedMember(node, kMembersKey, members, allocator);
    }
    emitter.StartObject();
    emitter.WriteMembers(node);
    scratch.Clear();

    if (!children.empty()) {
        emitter.Key(kChildrenKey);
        emitter.StartArray();
        for (Members* member : children) {
            // A child id that names no object of the drawing leaves nothing to write.
            if (TRObject* child = ChildOf(*member).object) {
                WriteObjectTree(child, emitter, scratch, false, filterList);
            }
        }
        emitter.EndArray();
    }
    emitter.EndObject();
}

void RapidJsonTreeWriter::WriteObjectHeader(TRObject* object, Allocator& allocator, Value& node,
                                            const FilterConfigClass& classRecord)
{
    WriteHeaderProperties(object, allocator, node, classRecord, &WriteCoordinateSystem);
}

} // namespace Tarvel

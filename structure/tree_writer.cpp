#include "structure/tree_writer.h"

#include <vector>

#include "structure/filter_config_file.h"
#include "structure/json_emitter.h"
#include "structure/member_value_writer.h"
#include "structure/object_header.h"
#include "structure/stream_sink.h"
#include "structure/structure_keys.h"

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
    JsonEmitter emitter(pretty_, WideStreamSink(*out_));
    WriteObjectTree(rootObject, emitter, true, *filterList);
    emitter.Finish();
    *out_ << L'\n';
    if (createFilterConfig) {
        WriteFilterConfig(configPath_, *filterList);
    }
}

void RapidJsonTreeWriter::WriteObjectTree(TRObject* object, JsonEmitter& emitter, bool isRoot,
                                          const FilterConfigList& filterList)
{
    if (isRoot) {
        emitter.StartObject();
        emitter.Key(kFullNameKey);
        emitter.String(object->GetFullName());
    }
    const FilterConfigClass* classRecord = filterList.FindClass(object->GetClassName());
    if (classRecord == nullptr) {
        // Left out with its whole subtree; the root keeps its full name.
        if (isRoot) {
            emitter.EndObject();
        }
        return;
    }
    const ObjectPath::Step onPath(path_, *object);
    if (!isRoot) {
        emitter.StartObject();
    }
    WriteObjectHeader(object, emitter, *classRecord);

    // The members first, then the children: each in member order.
    const bool childMet = WriteMembersBlock(
        *object, emitter, [&](const Members& member) { return classRecord->FindMember(member.GetName()); }, true);

    if (childMet) {
        emitter.Key(kChildrenKey);
        emitter.StartArray();
        // A child id that names no object of the drawing leaves nothing to write.
        ForEachChild(*object, [&](const ChildObject& child) {
            if (child.object != nullptr) {
                WriteObjectTree(child.object, emitter, false, filterList);
            }
        });
        emitter.EndArray();
    }
    emitter.EndObject();
}

void RapidJsonTreeWriter::WriteObjectHeader(TRObject* object, JsonEmitter& emitter,
                                            const FilterConfigClass& classRecord)
{
    header_.Write(object, emitter, classRecord);
}

} // namespace Tarvel

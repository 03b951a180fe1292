// The out-filer's object and database-reference entries, and the rule by which it writes ids.
#include "filer/document_values.h"
#include "filer/error_texts.h"
#include "filer/json_out_filer_visitor.h"
#include "filer/object_file_keys.h"

namespace Tarvel {

using namespace ObjectFile;

int32_t JSONOutFilerVisitor::GetWrittenId(UnknownPTR<TRId> id)
{
    auto number = static_cast<int32_t>(GetOverwriteId(id->GetHashVal()));
    // With checkDb on, an id of another database, or one whose object is not found, is written
    // from 0. Number 57 of a foreign database becomes 0, while with checkDb off it stays 57;
    // RenumberId then gets the result either way, zero included.
    if (checkDb && number != 0 &&
        (id->GetDatabaseId() != ownerDatabaseId || id->GetTRDbObject(false, false) == nullptr)) {
        number = 0;
    }
    return static_cast<int32_t>(RenumberId(number));
}

void JSONOutFilerVisitor::VisitTRObject(TRObject* object)
{
    objectFlag = true;
    const SwitchSetting place(place_, {.object = object});
    JSON::Wrapper* saved = currentWrapper;
    try {
        JSON::ObjectWrapper* entry = Document().NewObjectWrapper();
        currentWrapper = entry;
        if (checkDb) {
            // Comes before the ids are written, because GetWrittenId compares their database with
            // ownerDatabaseId.
            SetOwnerDb(object);
        }
        JSON::AddNumber(*entry, kTypeKey, kTRObjectTyp);
        JSON::AddText(*entry, kClassKey, object->GetClassName());
        JSON::AddText(*entry, kNameKey, object->GetName());
        JSON::AddNumber(*entry, kIdKey, GetWrittenId(object->GetId()));
        JSON::AddNumber(*entry, kParentIdKey, GetWrittenId(object->GetParentId(false)));
        JSON::AddWrapped(*entry, kObjectInfoKey, *MakeObjectInfoObject(object));
        if (object->GetNofCADObjects() != 0) {
            JSON::AddWrapped(*entry, kCadObjectsKey, *MakeCadObjectsArray(object));
        }
        // The block makers above may have moved currentWrapper; the members have to land in this
        // entry.
        currentWrapper = entry;
        SetCurrentPath(object);
        WriteMembersArray(object->GetMembers());
        // Appended last: a _com_error thrown earlier leaves the unfinished entry out of the
        // document and goes to the error list, and the objects after it can still be written.
        JSON::AppendWrapped(*saved, *entry);
    } catch (const _com_error& error) {
        GetErrorList().Add("Writing object " + NameForMessage(*object) + " failed. " + DescriptionOf(error));
    }
    currentWrapper = saved;
}

void JSONOutFilerVisitor::VisitTRDbReference(TRDbReference* reference)
{
    JSON::Wrapper* saved = currentWrapper;
    JSON::ObjectWrapper* entry = Document().NewObjectWrapper();
    currentWrapper = entry;
    try {
        WriteDbReferenceTypeAndClass(reference);
        JSON::AddNumber(*entry, kIdKey, GetWrittenId(reference->GetId()));
        // Operation, part and split parent come as plain numbers, not as ids with a database, so
        // they are renumbered without GetWrittenId's owner check. Label and indices go out
        // unchanged.
        JSON::AddNumber(*entry, kOperationIdKey, static_cast<int32_t>(RenumberId(reference->GetOperationId())));
        JSON::AddNumber(*entry, kLabelKey, reference->GetLabel());
        JSON::AddNumber(*entry, kPartIdKey, static_cast<int32_t>(RenumberId(reference->GetPartId())));
        JSON::AddNumber(*entry, kSplitIndexKey, reference->GetSplitIndex());
        JSON::AddNumber(*entry, kSplitParentIdKey, static_cast<int32_t>(RenumberId(reference->GetSplitParentId())));
        JSON::AddNumber(*entry, kSolidIndexKey, reference->solidIndex);
        WriteRefIdsArray(reference);
        // Reached only when the fields above were written; a std::string thrown before it discards
        // the whole reference.
        JSON::AppendWrapped(*saved, *entry);
    } catch (const std::string& text) {
        GetErrorList().Add(_Tr("Exception while writing object ") + GetCurrentPath() + _Tr(". Object discarded. ") +
                           text);
    }
    currentWrapper = saved;
}

} // namespace Tarvel

// The in-filer's lifecycle, its read operations, the walk over the document and its object and
// database-reference entries.
#include <algorithm>
#include <cwchar>
#include <istream>
#include <memory>
#include <sstream>
#include <unordered_map>

#include "filer/json_in_filer_visitor.h"
#include "filer/normalize_path_separators.h"
#include "filer/object_file_keys.h"
#include "filer/object_file_values.h"
#include "host/member_ptr.h"
#include "host/services.h"

namespace Tarvel {

using namespace ObjectFile;

namespace {

// The registry numbers of the entries of "objects".
constexpr long kDbReferenceTyps[] = {kTRDbFaceRefTyp, kTRDbEdgeRefTyp, kTRDbVertexRefTyp};

// The root of a parsed document as the object it must be; anything else is released and refused.
pellow::JObject* DocumentRoot(pellow::JValue* root, const ReadLocation& where)
{
    // The guard covers only the check: when AsObject throws, the tree is deleted here. On success
    // release() lets go of it, and ReadObjectsArray takes the returned pointer into a guard of its
    // own.
    std::unique_ptr<pellow::JValue> owned(root);
    pellow::JObject* object = AsObject(root, where);
    owned.release();
    return object;
}

} // namespace

// Puts the state of one walk back to empty, so that the next read starts without the last
// document's pointers. The target database is not among what is reset.
JSONInFilerVisitor::ReadEnd::~ReadEnd()
{
    filer_.cursor = nullptr;
    filer_.documentParser = nullptr;
    filer_.cursorStack = CursorStack();
    filer_.iterateChildren = false;
    filer_.addedObjects.clear();
    filer_.idEntries.clear();
    // Null entries also turn off the duplicate check in AddToDatabase, which needs the array to
    // find the first holder of a number.
    filer_.entries = nullptr;
    filer_.awaitingOwner.clear();
}

JSONInFilerVisitor::JSONInFilerVisitor() = default;
JSONInFilerVisitor::~JSONInFilerVisitor() = default;

int JSONInFilerVisitor::GetOpenMode()
{
    return 34;
}

// Parses the file and walks its "objects" into the database. The parser is a local of this method
// because Find goes through it until the walk ends; it has to outlive ReadObjectsArray.
void JSONInFilerVisitor::ReadFromFile(std::string path, TRDatabase* database)
{
    targetDatabase = database;
    path = NormalizePathSeparators(path);
    pellow::JFile file;
    pellow::JValue* root = nullptr;
    file.read(path, &root);
    ReadObjectsArray(&file, DocumentRoot(root, location));
}

void JSONInFilerVisitor::ReadFromStream(std::wistream& stream, TRDatabase* database)
{
    targetDatabase = database;
    std::wostringstream copy;
    // Takes what is left of the stream, from its current position to its end. A stream with
    // nothing left gives an empty text, which passes the null check below and goes to the parser
    // as it is.
    copy << stream.rdbuf();
    const std::wstring text = copy.str();
    // The parser reads up to the first null character; a text that holds one would be cut there.
    if (const std::size_t end = std::wcslen(text.c_str()); end != text.size()) {
        // The offset counts wide characters from where reading began: for "ab", a null and "c",
        // the size is 4 and the first null stands at 2, so 2 is reported. The thrown value is a
        // std::string.
        throw "The object file holds a null character at offset " + std::to_string(end) +
            " of the stream where only JSON text is expected.";
    }
    pellow::JFile file;
    pellow::JValue* root = nullptr;
    file.readStream(text.c_str(), &root);
    ReadObjectsArray(&file, DocumentRoot(root, location));
}

void JSONInFilerVisitor::RejectNarrowStream(std::istream&, TRDatabase*)
{
    throw Grundklasse::Message(_Tr("JSONInFilerVisitor does only support wide characters!"), 15);
}

// Usable only during a walk: documentParser is set by ReadObjectsArray and is null again once
// ReadEnd has run.
bool JSONInFilerVisitor::Find(pellow::JObject* object, const std::wstring& key, pellow::JValue*& value) const
{
    return documentParser->find(object, key, &value);
}

// Takes ownership of root and drives the whole read: each entry in file order, then the check of
// the parent ids. A root without "objects" is accepted and adds nothing.
void JSONInFilerVisitor::ReadObjectsArray(pellow::JFile* file, pellow::JObject* root)
{
    // Declared before the ReadEnd guard, so it is destroyed after it: the filer drops its pointers
    // into the tree while the tree still exists.
    const std::unique_ptr<pellow::JObject> document(root);
    // Whatever a read leaves of its state when it ends, by return or by exception, points into
    // its document, which goes with it.
    const ReadEnd forget(*this);
    documentParser = file;
    pellow::JValue* objects = nullptr;
    if (!Find(root, kObjectsKey, objects)) {
        return;
    }
    const auto inObjects = location.Key(kObjectsKey);
    entries = AsArray(objects, location);
    idEntries.reserve(entries->size());
    // The index is a member, not a local, because AddToDatabase and VisitTRObject record it as the
    // place of what they add.
    for (entryIndex = 0; entryIndex < entries->size(); ++entryIndex) {
        const auto inEntry = location.Index(entryIndex);
        ReadEntry(AsObject(entries->get(entryIndex), location));
    }
    // Only possible after the loop, since an entry may name a parent that stands further down in
    // the file.
    CheckParentChains();
}

// Makes the kernel object that an entry describes and has it filled by the matching Visit method.
// An entry without "type" counts as a TRObject; a type that is neither that nor one of the three
// reference types ends the read with an exception.
void JSONInFilerVisitor::ReadEntry(pellow::JObject* entry)
{
    pellow::JValue* typeValue = nullptr;
    const int type =
        Find(entry, kTypeKey, typeValue) ? AsInteger(typeValue, location, &kTypeKey) : static_cast<int>(kTRObjectTyp);
    // Both Visit methods take their entry from the cursor, so it must be set before either is
    // called.
    cursor = entry;
    if (type == kTRObjectTyp) {
        const AllUnknown made(UnknownRegistry::Generate(kTRObjectTyp, true));
        if (auto* object = dynamic_cast<TRObject*>(made.GetUnknown())) {
            VisitTRObject(object);
        }
        return;
    }
    if (std::find(std::begin(kDbReferenceTyps), std::end(kDbReferenceTyps), type) == std::end(kDbReferenceTyps)) {
        throw _Tr("neues Objekt konnte nicht angelegt werden");
    }
    // The type number from the file reaches the registry only after it has matched the list above.
    // If the registry's product is no TRDbReference, the entry is passed over without an error.
    const AllUnknown made(UnknownRegistry::Generate(type, true));
    auto* reference = dynamic_cast<TRDbReference*>(made.GetUnknown());
    if (reference == nullptr) {
        return;
    }
    VisitTRDbReference(reference);
    // A face reference of label 0 holds the marker -1, whatever the file lists.
    if (type == kTRDbFaceRefTyp && reference->GetLabel() == 0) {
        const int32_t marker[] = {-1};
        reference->SetRefIds(marker, 1);
    }
}

// Adds the object and settles which number it has. A state restore keeps the file's number;
// otherwise the database picks one and IDToTranslate notes the pair, say 12 in the file and 57 in
// the database, for CheckParentChains to look up. The key serves only to describe the place in a
// message; it is null when location already stands on the pair.
void JSONInFilerVisitor::AddToDatabase(TRDbObject* object, int32_t fileNumber, const std::wstring* key)
{
    // 0 and negative numbers name nothing (a null id, a marker): two entries may give them. Only
    // the walk over a document has entries to tell apart.
    if (fileNumber > 0 && entries != nullptr) {
        // try_emplace leaves an existing record alone, so first->second is still the entry that
        // gave the number first. If entries 2 and 5 both give 7, the second call gets 2 here while
        // entryIndex is 5.
        if (const auto [first, isNew] = idEntries.try_emplace(fileNumber, entryIndex); !isNew) {
            ThrowIdGivenTwice(fileNumber, first->second, key);
        }
    }
    AtPlace(
        [&] {
            if (IsStateRestore()) {
                targetDatabase->AddObjectWithId(object, fileNumber);
            } else {
                IDToTranslate(fileNumber, targetDatabase->AddObject(object));
            }
        },
        location, key);
}

// Only the index of the first entry was recorded, so this searches that entry again for the exact
// place of the number, then throws a message naming both places.
void JSONInFilerVisitor::ThrowIdGivenTwice(int32_t number, std::size_t first, const std::wstring* key) const
{
    // A separate location, because the member one still stands on the second occurrence and is
    // needed for the end of the message.
    ReadLocation place;
    const auto inObjects = place.Key(kObjectsKey);
    const auto inEntry = place.Index(first);
    pellow::JObject* entry = AsObject(entries->get(first), place);
    // The first "id" of the entry that gives the number, in the order in which the walk added:
    // an object entry's pairs in order ("id", and the "id" of each of its CAD objects), else the
    // reference's "id". The walk has read them all, so each holds what it must.
    const auto firstPlace = [&]() {
        pellow::JValue* value = nullptr;
        const bool isObject = !Find(entry, kTypeKey, value) || AsInteger(value, place) == kTRObjectTyp;
        // For a reference the condition is false from the start, and the search falls through to
        // the return below, which names the entry's "id".
        for (std::size_t index = 0; isObject && index < entry->size(); ++index) {
            const auto& [pairKey, pairValue] = entry->get(index);
            const auto inPair = place.Pair(*entry, index);
            if (pairValue != nullptr && pairKey == kIdKey && AsInteger(pairValue, place) == number) {
                return place.Describe();
            }
            pellow::JArray* cadObjects =
                pairValue != nullptr && pairKey == kCadObjectsKey ? AsArray(pairValue, place) : nullptr;
            for (std::size_t element = 0; cadObjects != nullptr && element < cadObjects->size(); ++element) {
                const auto inElement = place.Index(element);
                if (Find(AsObject(cadObjects->get(element), place), kIdKey, value) &&
                    AsInteger(value, place) == number) {
                    return place.Describe(&kIdKey);
                }
            }
        }
        return place.Describe(&kIdKey);
    };
    throw "The object file holds the id " + std::to_string(number) + " at " + firstPlace() + " and again at " +
        location.Describe(key) + ", where every entry needs an id of its own.";
}

// For an entry that gives no "id". The database picks the number even in a state restore, and
// nothing goes into the translation map.
void JSONInFilerVisitor::AddWithoutFileNumber(TRDbObject* object)
{
    AtPlace([&] { targetDatabase->AddObject(object); }, location);
}

// Stores the number as the file gives it, without translating it, together with the id of the
// target database.
void JSONInFilerVisitor::SetReadId(UnknownPTR<TRId> id, long number)
{
    id->SetTRId(number, targetDatabase->GetDatabaseId());
}

// Fills the object pair by pair in file order, then makes up for what that order left open: an
// object whose "id" never came is added now, and CAD objects read before the object had its number
// get their owner id.
void JSONInFilerVisitor::VisitTRObject(TRObject* object)
{
    object->BeginRead(true, 0);
    // Kept in a local so that the loop does not depend on where the cursor stands later.
    pellow::JObject* entry = cursor;
    for (std::size_t index = 0; index < entry->size(); ++index) {
        const pellow::JPair& pair = entry->get(index);
        if (pair.second != nullptr) {
            const auto inPair = location.Pair(*entry, index);
            ReadObjectPair(object, pair);
        }
    }
    // An entry without "id" is imported all the same; the file's numbers just cannot name it.
    if (addedObjects.empty() || addedObjects.back().object != object) {
        AddWithoutFileNumber(object);
        addedObjects.push_back({object, entryIndex, 0});
    }
    // Runs after the object has surely been added. If the CAD objects come before "id" in the
    // entry, their first owner id was taken while the object's number was 0; this second
    // SetOwnerId replaces it.
    for (AbstractCADEntity* entity : awaitingOwner) {
        entity->SetOwnerId(object->GetId());
    }
    awaitingOwner.clear();
}

// Applies one pair to the object; keys not listed here are ignored. The caller has already
// excluded null values and moved location to the pair, which is why the conversions are given no
// key.
void JSONInFilerVisitor::ReadObjectPair(TRObject* object, const pellow::JPair& pair)
{
    const pellow::JText& key = pair.first;
    pellow::JValue* value = pair.second;
    if (key == kClassKey) {
        object->SetClassName(AsText(value, location));
    } else if (key == kNameKey) {
        object->SetName(AsText(value, location));
    } else if (key == kIdKey) {
        const int number = AsInteger(value, location);
        // Adding comes first: if the number is a duplicate, the exception leaves no record in
        // addedObjects. The record is also how VisitTRObject knows that the object has been added.
        AddToDatabase(object, number);
        addedObjects.push_back({object, entryIndex, number});
    } else if (key == kParentIdKey) {
        // The parent's number stays the file's own here, as the parent may not have been read yet.
        // CheckParentChains does the translation when it compares.
        object->GetParentId(false)->SetTRId(AsInteger(value, location), targetDatabase->GetDatabaseId());
    } else if (key == kObjectInfoKey) {
        ReadObjectInfo(object, AsObject(value, location));
    } else if (key == kCadObjectsKey) {
        ReadCadObjects(object, AsArray(value, location));
    } else if (key == kMembersKey) {
        // The members are read into a temporary array and handed over afterwards, so a read that
        // fails in the middle of the list adds none of them to the object.
        const MemberPTR<ArrayMem> members(AllMemb(new ArrayMem("")));
        ReadMembersArray(members->GetAsArray(false), AsArray(value, location));
        for (int element = 0; element < members->NofElements(); ++element) {
            object->AddMember(members->GetMember(element));
        }
    }
}

// Reads by key, not in pair order as VisitTRObject does. A key that is missing leaves the
// reference's value untouched, except for solidIndex, which is always written.
void JSONInFilerVisitor::VisitTRDbReference(TRDbReference* reference)
{
    pellow::JObject* entry = cursor;
    pellow::JValue* value = nullptr;
    // Converts whatever the last Find put into value, so it must be called straight after the Find
    // for the same key.
    const auto integer = [&](const std::wstring& key) { return AsInteger(value, location, &key); };
    if (Find(entry, kIdKey, value)) {
        AddToDatabase(reference, integer(kIdKey), &kIdKey);
    } else {
        AddWithoutFileNumber(reference);
    }
    if (Find(entry, kOperationIdKey, value)) {
        reference->SetOperationId(integer(kOperationIdKey));
    }
    if (Find(entry, kLabelKey, value)) {
        reference->SetLabel(integer(kLabelKey));
    }
    if (Find(entry, kPartIdKey, value)) {
        reference->SetPartId(integer(kPartIdKey));
    }
    if (Find(entry, kSplitIndexKey, value)) {
        reference->SetSplitIndex(integer(kSplitIndexKey));
    }
    if (Find(entry, kSplitParentIdKey, value)) {
        reference->SetSplitParentId(integer(kSplitParentIdKey));
    }
    reference->solidIndex = Find(entry, kSolidIndexKey, value) ? integer(kSolidIndexKey) : 0;
    if (Find(entry, kRefIdsArrayKey, value)) {
        const auto inIds = location.Key(kRefIdsArrayKey);
        const pellow::JArray* list = AsArray(value, location);
        // The whole list is converted before the reference sees it, so a bad element changes
        // nothing in its ids. An empty list is still passed on, with a count of 0; a missing one
        // is not.
        std::vector<int32_t> ids(list->size());
        for (std::size_t index = 0; index < ids.size(); ++index) {
            const auto inId = location.Index(index);
            ids[index] = AsInteger(list->get(index), location);
        }
        reference->SetRefIds(ids.data(), static_cast<int>(ids.size()));
    }
}

// Builds the message for a ring of parent ids. The ring holds indices into addedObjects, while the
// text shows each object's index in the file's "objects" and its number there.
void JSONInFilerVisitor::ThrowRing(const std::vector<std::size_t>& ring) const
{
    std::string names;
    for (std::size_t at = 0; at < ring.size(); ++at) {
        const AddedObject& added = addedObjects[ring[at]];
        // Separators by position: nothing before the first name, " and " before the last, ", "
        // before the others. Three names read "A, B and C", two read "A and B".
        names += (at == 0                 ? ""
                  : at + 1 == ring.size() ? " and "
                                          : ", ") +
                 std::string("objects[") + std::to_string(added.entry) + "] (\"" + added.object->GetName() + "\", id " +
                 std::to_string(added.fileNumber) + ")";
    }
    if (ring.size() == 1) {
        throw "The parent id of the object file's " + names +
            " names the object itself: no object of the drawing would hold it.";
    }
    throw "The parent ids of the object file's " + names +
        " form a ring: each would hang below another of them, and no object of the drawing would hold them.";
}

// Follows the parent ids of all objects added by this read and throws if they run in a circle. An
// object has one parent at most, so each walk is a single chain, and the states let every object
// be walked only once.
void JSONInFilerVisitor::CheckParentChains() const
{
    // Keyed by the number the database holds, not the file's, because parentOf arrives at such a
    // number after translating.
    std::unordered_map<int32_t, std::size_t> byNumber;
    for (std::size_t added = 0; added < addedObjects.size(); ++added) {
        byNumber.emplace(addedObjects[added].object->GetTRDbId(), added);
    }
    // The added object that one hangs below by its parent id (read in the file's numbers), or
    // none; 0 and negative numbers are no ids.
    const auto parentOf = [&](std::size_t added) -> std::ptrdiff_t {
        int32_t number = addedObjects[added].object->GetParentId()->GetTRId();
        if (number <= 0) {
            return -1;
        }
        // In a state restore both numbers are the same. Otherwise file number 4 may translate to
        // 31, and 31 is then looked up in byNumber; a number without a translation ends the chain.
        if (!IsStateRestore()) {
            const auto translated = GetIDTranslationMap().find(number);
            if (translated == GetIDTranslationMap().end()) {
                return -1;
            }
            number = translated->second;
        }
        const auto found = byNumber.find(number);
        // A parent that is not a TRObject of this read, for instance a database reference, is not
        // in the map and ends the chain too.
        return found != byNumber.end() ? static_cast<std::ptrdiff_t>(found->second) : -1;
    };
    // OnPath marks the walk in progress, Settled an object from a finished walk that met no ring.
    // Reaching a Settled object therefore ends a walk without a finding.
    enum : char { Unseen, OnPath, Settled };
    std::vector<char> state(addedObjects.size(), Unseen);
    std::vector<std::size_t> path;
    for (std::size_t start = 0; start < addedObjects.size(); ++start) {
        path.clear();
        std::ptrdiff_t at = static_cast<std::ptrdiff_t>(start);
        while (at >= 0 && state[static_cast<std::size_t>(at)] == Unseen) {
            state[static_cast<std::size_t>(at)] = OnPath;
            path.push_back(static_cast<std::size_t>(at));
            at = parentOf(static_cast<std::size_t>(at));
        }
        // The walk has come back to itself. With parents 0 to 1, 1 to 2 and 2 to 1, the path is 0,
        // 1, 2 and at is 1: the ring is cut out from 1 on, and 0, which only hangs below it, is
        // not named.
        if (at >= 0 && state[static_cast<std::size_t>(at)] == OnPath) {
            const auto first = std::find(path.begin(), path.end(), static_cast<std::size_t>(at));
            ThrowRing(std::vector<std::size_t>(first, path.end()));
        }
        for (const std::size_t settled : path) {
            state[settled] = Settled;
        }
    }
}

} // namespace Tarvel

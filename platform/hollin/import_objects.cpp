// The drawing's import of objects through an in-filer: the read, the translation of the file's
// numbers, the name filter and the placement below the owner, all or nothing.
#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "host/db_reference.h"
#include "host/in_filer_visitor.h"
#include "host/member_kinds.h"
#include "host/member_ptr.h"
#include "host/objects.h"
#include "kernel_state.h"

namespace Tarvel {

namespace {

// Replaces, in what the objects and references that an import added hold, every number of the
// file that the filer's record knows. An entity's owner id is no number of the file: the reader
// gives it the id its object has in the drawing. Each id instance is translated once, so that an
// instance two holders share is not translated twice.
class FileNumberTranslation {
public:
    explicit FileNumberTranslation(const std::map<int32_t, int32_t>& record) : record_(record) {}

    // Translates what the added object, entity or reference holds.

    void Translate(TRDbObject& added)
    {
        if (auto* object = dynamic_cast<TRObject*>(&added)) {
            Id(object->parentId);
            for (Members* member : object->GetMembers()) {
                Member(*member);
            }
            for (UnknownPTR<TRId>& id : object->cadObjects) {
                Id(id);
            }
        } else if (auto* reference = dynamic_cast<TRDbReference*>(&added)) {
            reference->SetPartId(Number(reference->GetPartId()));
            reference->SetOperationId(Number(reference->GetOperationId()));
            reference->SetSplitParentId(Number(reference->GetSplitParentId()));
            const int32_t* ids = nullptr;
            int count = 0;
            reference->GetRefIds(ids, count);
            std::vector<int32_t> translated(ids, ids + count);
            std::transform(translated.begin(), translated.end(), translated.begin(),
                           [this](int32_t number) { return Number(number); });
            reference->SetRefIds(translated.data(), count);
        }
    }

private:
    // Only ids are translated: 0 is the null id and negative numbers are markers.
    int32_t Number(int32_t number) const
    {
        const auto found = number > 0 ? record_.find(number) : record_.end();
        return found != record_.end() ? found->second : number;
    }

    void Id(const UnknownPTR<TRId>& id)
    {
        TRId* held = id.Get();
        if (held != nullptr && translated_.insert(held).second) {
            held->SetTRId(Number(held->GetTRId()));
        }
    }

    // The member's own ids, the ids it holds, and those of an array's elements (a stack, so that
    // arrays of any depth are walked).
    void Member(Members& top)
    {
        std::vector<Members*> pending = {&top};
        while (!pending.empty()) {
            Members* member = pending.back();
            pending.pop_back();
            Id(member->parentId);
            Id(member->createdById);
            if (AId* id = member->GetAsAId(false)) {
                Id(id->id);
            } else if (ObjectMem* child = member->GetAsObjectMem(false)) {
                Id(child->id);
            } else if (auto* reference = dynamic_cast<ReferenceMem*>(member)) {
                if (TRReference* held = reference->reference.Get()) {
                    Id(held->referencedId);
                }
            } else if (ArrayMem* array = member->GetAsArray(false)) {
                pending.insert(pending.end(), array->GetMembers().begin(), array->GetMembers().end());
            }
        }
    }

    const std::map<int32_t, int32_t>& record_;
    std::unordered_set<const TRId*> translated_;
};

// The objects, entities and references an import added, in file order, and which of them each
// hangs below: an object below its parent, an entity below its owner, a reference below its part.
// Parents and parts are read in the file's numbers before they are translated, so that a number
// from outside the file that happens to equal a new number is not taken for the new object; an
// owner is the drawing's number of the entity's object already.
class AddedObjects {
public:
    AddedObjects(const TRDatabase& database, std::vector<int32_t> numbers, const std::map<int32_t, int32_t>& record)
        : numbers_(std::move(numbers))
    {
        // The file's number of each added one: its recorded number, or its own when it kept the
        // file's (state restore).
        const std::unordered_set<int32_t> added(numbers_.begin(), numbers_.end());
        std::unordered_map<int32_t, int32_t> byFileNumber;
        std::unordered_set<int32_t> recorded;
        for (const auto& [fileNumber, newNumber] : record) {
            if (added.count(newNumber) != 0) {
                byFileNumber.emplace(fileNumber, newNumber);
                recorded.insert(newNumber);
            }
        }
        for (const int32_t number : numbers_) {
            if (recorded.count(number) == 0) {
                byFileNumber.emplace(number, number);
            }
        }
        for (const int32_t number : numbers_) {
            const int32_t holder = HolderOf(*database.GetDbObject(number), added, byFileNumber);
            if (holder != 0) {
                hanging_[holder].push_back(number);
                held_.insert(number);
            }
        }
    }

    const std::vector<int32_t>& Numbers() const { return numbers_; }

    // The added objects that hang below none of the added ones, in file order.
    std::vector<TRObject*> TopLevel(const TRDatabase& database) const
    {
        std::vector<TRObject*> top;
        for (const int32_t number : numbers_) {
            auto* object = dynamic_cast<TRObject*>(database.GetDbObject(number));
            if (object != nullptr && held_.count(number) == 0) {
                top.push_back(object);
            }
        }
        return top;
    }

    // The numbers of the objects given and of everything added that hangs below them.
    std::unordered_set<int32_t> Below(const std::vector<TRObject*>& tops) const
    {
        std::unordered_set<int32_t> below;
        std::vector<int32_t> pending;
        for (const TRObject* top : tops) {
            pending.push_back(top->GetTRDbId());
        }
        while (!pending.empty()) {
            const int32_t number = pending.back();
            pending.pop_back();
            if (!below.insert(number).second) {
                continue;
            }
            const auto found = hanging_.find(number);
            if (found != hanging_.end()) {
                pending.insert(pending.end(), found->second.begin(), found->second.end());
            }
        }
        return below;
    }

private:
    // The new number of the added one that `one` hangs below, 0 for none.
    static int32_t HolderOf(const TRDbObject& one, const std::unordered_set<int32_t>& added,
                            const std::unordered_map<int32_t, int32_t>& byFileNumber)
    {
        // 0 and negative numbers name nothing, as for the translation.
        const auto byFile = [&byFileNumber](int32_t fileNumber) {
            const auto found = fileNumber > 0 ? byFileNumber.find(fileNumber) : byFileNumber.end();
            return found != byFileNumber.end() ? found->second : 0;
        };
        if (const auto* object = dynamic_cast<const TRObject*>(&one)) {
            return byFile(object->GetParentId()->GetTRId());
        }
        if (const auto* entity = dynamic_cast<const AbstractCADEntity*>(&one)) {
            const int32_t owner = entity->GetOwnerId().IsNull() ? 0 : entity->GetOwnerId()->GetTRId();
            return added.count(owner) != 0 ? owner : 0;
        }
        if (const auto* reference = dynamic_cast<const TRDbReference*>(&one)) {
            return byFile(reference->GetPartId());
        }
        return 0;
    }

    std::vector<int32_t> numbers_;
    // New number of a holder -> the new numbers of what hangs below it.
    std::unordered_map<int32_t, std::vector<int32_t>> hanging_;
    // The new numbers that hang below an added one.
    std::unordered_set<int32_t> held_;
};

// The state of the kernel while an import's filer reads: the database records the numbers it
// adds, and members added to objects keep the parent ids of the file.
class ReadingImport {
public:
    // `additions` is the database's record of added numbers, pointed at `numbers` meanwhile.
    ReadingImport(std::vector<int32_t>*& additions, std::vector<int32_t>& numbers)
        : additions_(additions), outer_(std::exchange(additions, &numbers))
    {
        State().importReading = true;
    }
    ~ReadingImport()
    {
        State().importReading = false;
        additions_ = outer_;
    }
    ReadingImport(const ReadingImport&) = delete;
    ReadingImport& operator=(const ReadingImport&) = delete;

private:
    std::vector<int32_t>*& additions_;
    std::vector<int32_t>* outer_;
};

// The object's id for each of its members that the file gave no parent id.
void GiveParentIds(TRObject& object)
{
    for (Members* member : object.GetMembers()) {
        if (member->GetParentId()->IsNullId()) {
            member->SetParentId(object.GetId());
        }
    }
}

std::unordered_set<std::string> NamesOf(const MemberPTR<ArrayMem>& objectNames)
{
    std::unordered_set<std::string> names;
    if (!objectNames.IsNull()) {
        for (const Members* name : objectNames->GetMembers()) {
            names.insert(name->GetAllAsString());
        }
    }
    return names;
}

} // namespace

AllMemb TRZeichnung::ImportObjects(UnknownPTR<TRId> owner, std::string path, MemberPTR<ArrayMem> objectNames,
                                   InFilerVisitor* filer, MemberPTR<ArrayMem>, int)
{
    if (filer == nullptr) {
        throw new TRException("An import needs an in-filer, and none was given.");
    }
    TRObject* ownerObject = owner.Get() != nullptr ? owner->GetTRObject() : nullptr;
    if (ownerObject == nullptr) {
        throw new TRException(
            "The import's owner " +
            (owner.Get() != nullptr ? "#" + std::to_string(owner->GetTRId()) : std::string("(none)")) +
            " names no object of the drawing.");
    }
    TRDatabase& database = *GetDatabase();

    std::vector<int32_t> numbers;
    {
        const ReadingImport reading(database.additions_, numbers);
        try {
            filer->ReadFromFile(path, &database);
        } catch (...) {
            for (const int32_t number : numbers) {
                database.RemoveObject(number);
            }
            throw;
        }
    }
    const AddedObjects added(database, std::move(numbers), filer->GetIDTranslationMap());

    FileNumberTranslation translation(filer->GetIDTranslationMap());
    for (const int32_t number : added.Numbers()) {
        TRDbObject& one = *database.GetDbObject(number);
        translation.Translate(one);
        if (auto* object = dynamic_cast<TRObject*>(&one)) {
            GiveParentIds(*object);
        }
    }

    std::vector<TRObject*> tops = added.TopLevel(database);
    const std::unordered_set<std::string> names = NamesOf(objectNames);
    if (!names.empty()) {
        std::vector<TRObject*> unlisted;
        for (TRObject* top : tops) {
            if (names.count(top->GetName()) == 0) {
                unlisted.push_back(top);
            }
        }
        std::erase_if(tops, [&names](const TRObject* top) { return names.count(top->GetName()) == 0; });
        const std::unordered_set<int32_t> dropped = added.Below(unlisted);
        for (const int32_t number : added.Numbers()) {
            if (dropped.count(number) != 0) {
                database.RemoveObject(number);
            }
        }
    }

    auto* imported = new ArrayMem("");
    const AllMemb result(imported);
    for (TRObject* top : tops) {
        top->GetParentId()->SetTRId(ownerObject->GetTRDbId(), ownerObject->GetId()->GetDatabaseId());
        ownerObject->AddMember(new ObjectMem(top->GetId(), top->GetName().c_str()));
        imported->InsertMember(new AId(top->GetId()));
    }
    return result;
}

} // namespace Tarvel

// The drawing's import of objects through an in-filer: the read, the translation of the file's
// numbers, the name filter and the placement below the owner, all or nothing.
#include <algorithm>
#include <unordered_set>
#include <utility>
#include <vector>

#include "database_store.h"
#include "host/db_reference.h"
#include "host/in_filer_visitor.h"
#include "host/member_kinds.h"
#include "host/member_ptr.h"
#include "host/objects.h"
#include "kernel_state.h"

namespace Tarvel {

namespace {

// Numbers that stand for numbers, in one sorted vector: made once per import, looked up by
// halving, so that an import of many objects costs no node per number.
class NumberTable {
public:
    using Pair = std::pair<int32_t, int32_t>;

    NumberTable() = default;
    // Of the first pair of each key.
    explicit NumberTable(std::vector<Pair> pairs) : pairs_(std::move(pairs))
    {
        std::stable_sort(pairs_.begin(), pairs_.end(), [](const Pair& a, const Pair& b) { return a.first < b.first; });
        pairs_.erase(
            std::unique(pairs_.begin(), pairs_.end(), [](const Pair& a, const Pair& b) { return a.first == b.first; }),
            pairs_.end());
    }
    // The number `key` stands for, or `absent`.
    int32_t Find(int32_t key, int32_t absent) const
    {
        const auto found = std::lower_bound(pairs_.begin(), pairs_.end(), key,
                                            [](const Pair& pair, int32_t wanted) { return pair.first < wanted; });
        return found != pairs_.end() && found->first == key ? found->second : absent;
    }

private:
    std::vector<Pair> pairs_;
};

// Replaces, in what the objects and references that an import added hold, every number of the
// file that the filer's record knows. An entity's owner id is no number of the file: the reader
// gives it the id its object has in the drawing. Each id instance is translated once, so that an
// instance two holders share is not translated twice.
class FileNumberTranslation {
public:
    explicit FileNumberTranslation(const std::map<int32_t, int32_t>& record)
        : record_(std::vector<NumberTable::Pair>(record.begin(), record.end()))
    {
    }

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
    int32_t Number(int32_t number) const { return number > 0 ? record_.Find(number, number) : number; }

    void Id(const UnknownPTR<TRId>& id)
    {
        TRId* held = id.Get();
        // An instance that only this holder holds (the handle's one reference) needs no record.
        if (held != nullptr && (StandIn::ReferenceCount(*held) == 1 || translated_.insert(held).second)) {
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

    NumberTable record_;
    std::unordered_set<const TRId*> translated_;
};

// The objects, entities and references an import added, in file order, and which of them each
// hangs below: an object below its parent when that is a new object (a new entity or reference
// holds no objects), an entity below its owner, a reference below its part. Parents and parts are
// read in the file's numbers before they are translated, so that a number from outside the file
// that happens to equal a new number is not taken for the new object; an owner is the drawing's
// number of the entity's object already.
class AddedObjects {
public:
    // `keepsFileNumbers`: the filer added under the file's numbers (state restore), so that a new
    // one that the record does not know has its own number in the file; otherwise such a one (an
    // entry without a number of the file) has none.
    AddedObjects(const TRDatabase& database, std::vector<int32_t> numbers, const std::map<int32_t, int32_t>& record,
                 bool keepsFileNumbers)
        : numbers_(std::move(numbers)), sorted_(numbers_), held_(numbers_.size(), false)
    {
        std::sort(sorted_.begin(), sorted_.end());
        std::vector<NumberTable::Pair> byFile;
        std::vector<int32_t> recorded;
        for (const auto& [fileNumber, newNumber] : record) {
            if (IsAdded(newNumber)) {
                byFile.emplace_back(fileNumber, newNumber);
                recorded.push_back(newNumber);
            }
        }
        std::sort(recorded.begin(), recorded.end());
        for (const int32_t number : numbers_) {
            if (keepsFileNumbers && !std::binary_search(recorded.begin(), recorded.end(), number)) {
                byFile.emplace_back(number, number);
            }
        }
        const NumberTable byFileNumber(std::move(byFile));
        for (std::size_t index = 0; index < numbers_.size(); ++index) {
            const int32_t holder = HolderOf(database, *database.GetDbObject(numbers_[index]), byFileNumber);
            if (holder != 0) {
                hanging_.emplace_back(holder, numbers_[index]);
                held_[index] = true;
            }
        }
        std::stable_sort(hanging_.begin(), hanging_.end(),
                         [](const NumberTable::Pair& a, const NumberTable::Pair& b) { return a.first < b.first; });
    }

    const std::vector<int32_t>& Numbers() const { return numbers_; }

    // The added objects that hang below none of the added ones, in file order.
    std::vector<TRObject*> TopLevel(const TRDatabase& database) const
    {
        std::vector<TRObject*> top;
        for (std::size_t index = 0; index < numbers_.size(); ++index) {
            auto* object = dynamic_cast<TRObject*>(database.GetDbObject(numbers_[index]));
            if (object != nullptr && !held_[index]) {
                top.push_back(object);
            }
        }
        return top;
    }

    // Each added object that hangs below an added object, as (parent, child) by parent, the
    // children of one parent in file order.
    std::vector<NumberTable::Pair> ChildObjects(const TRDatabase& database) const
    {
        std::vector<NumberTable::Pair> children;
        for (const NumberTable::Pair& hanging : hanging_) {
            if (dynamic_cast<const TRObject*>(database.GetDbObject(hanging.second)) != nullptr) {
                children.push_back(hanging);
            }
        }
        return children;
    }

    // The numbers of the objects given and of everything added that hangs below them, sorted.
    std::vector<int32_t> Below(const std::vector<TRObject*>& tops) const
    {
        std::vector<int32_t> below;
        std::vector<int32_t> pending;
        for (const TRObject* top : tops) {
            pending.push_back(top->GetTRDbId());
        }
        std::vector<bool> seen(numbers_.size(), false);
        while (!pending.empty()) {
            const int32_t number = pending.back();
            pending.pop_back();
            const std::size_t at = IndexOf(number);
            if (seen[at]) {
                continue;
            }
            seen[at] = true;
            below.push_back(number);
            const auto [first, last] = std::equal_range(
                hanging_.begin(), hanging_.end(), NumberTable::Pair{number, 0},
                [](const NumberTable::Pair& a, const NumberTable::Pair& b) { return a.first < b.first; });
            for (auto hanging = first; hanging != last; ++hanging) {
                pending.push_back(hanging->second);
            }
        }
        std::sort(below.begin(), below.end());
        return below;
    }

private:
    bool IsAdded(int32_t number) const { return std::binary_search(sorted_.begin(), sorted_.end(), number); }
    // The place of an added number among the sorted ones.
    std::size_t IndexOf(int32_t number) const
    {
        return static_cast<std::size_t>(std::lower_bound(sorted_.begin(), sorted_.end(), number) - sorted_.begin());
    }

    // The new number of the added one that `one` hangs below, 0 for none.
    int32_t HolderOf(const TRDatabase& database, const TRDbObject& one, const NumberTable& byFileNumber) const
    {
        // 0 and negative numbers name nothing, as for the translation.
        const auto byFile = [&byFileNumber](int32_t fileNumber) {
            return fileNumber > 0 ? byFileNumber.Find(fileNumber, 0) : 0;
        };
        if (const auto* object = dynamic_cast<const TRObject*>(&one)) {
            const int32_t parent = byFile(object->GetParentId()->GetTRId());
            return dynamic_cast<const TRObject*>(database.GetDbObject(parent)) != nullptr ? parent : 0;
        }
        if (const auto* entity = dynamic_cast<const AbstractCADEntity*>(&one)) {
            const int32_t owner = entity->GetOwnerId().IsNull() ? 0 : entity->GetOwnerId()->GetTRId();
            return IsAdded(owner) ? owner : 0;
        }
        if (const auto* reference = dynamic_cast<const TRDbReference*>(&one)) {
            return byFile(reference->GetPartId());
        }
        return 0;
    }

    std::vector<int32_t> numbers_;
    std::vector<int32_t> sorted_;
    // New number of a holder with the new number of what hangs below it, by holder.
    std::vector<NumberTable::Pair> hanging_;
    // Per added one (in file order), whether it hangs below an added one.
    std::vector<bool> held_;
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

// Places `child` below `parent`: its parent id names the parent, and the parent holds it by a
// child-object member named after it, through which every walk of the tree reaches it.
void PlaceBelow(TRObject& parent, TRObject& child)
{
    child.GetParentId()->SetTRId(parent.GetTRDbId(), parent.GetId()->GetDatabaseId());
    parent.AddMember(new ObjectMem(child.GetId(), child.GetName().c_str()));
}

// A new object below a new parent that holds no child-object member of its number (the file gave
// it none) is placed below that parent, as a top-level object is below the owner. `children` is
// as AddedObjects::ChildObjects gives it; a pair of which the name filter took one out is passed.
void HoldByParents(const TRDatabase& database, const std::vector<NumberTable::Pair>& children)
{
    // The numbers that the parent's child-object members hold, sorted; one vector for all.
    std::vector<int32_t> held;
    for (auto first = children.begin(); first != children.end();) {
        const auto last =
            std::find_if(first, children.end(), [&](const auto& pair) { return pair.first != first->first; });
        if (auto* parent = dynamic_cast<TRObject*>(database.GetDbObject(first->first))) {
            held.clear();
            for (Members* member : parent->GetMembers()) {
                if (const ObjectMem* child = member->GetAsObjectMem(false);
                    child != nullptr && !child->GetId().IsNull()) {
                    held.push_back(child->GetId()->GetTRId());
                }
            }
            std::sort(held.begin(), held.end());
            for (auto pair = first; pair != last; ++pair) {
                auto* child = dynamic_cast<TRObject*>(database.GetDbObject(pair->second));
                if (child != nullptr && !std::binary_search(held.begin(), held.end(), pair->second)) {
                    PlaceBelow(*parent, *child);
                }
            }
        }
        first = last;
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
    TRDatabase::Store& store = TRDatabase::Store::Of(database);

    std::vector<int32_t> numbers;
    {
        const ReadingImport reading(store.additions, numbers);
        try {
            filer->ReadFromFile(path, &database);
        } catch (...) {
            for (const int32_t number : numbers) {
                store.Remove(number);
            }
            throw;
        }
    }
    const auto* independent = dynamic_cast<const IndependentInFilerVisitor*>(filer);
    const AddedObjects added(database, std::move(numbers), filer->GetIDTranslationMap(),
                             independent != nullptr && independent->IsStateRestore());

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
        for (const int32_t number : added.Below(unlisted)) {
            store.Remove(number);
        }
    }

    HoldByParents(database, added.ChildObjects(database));
    auto* imported = new ArrayMem("");
    const AllMemb result(imported);
    for (TRObject* top : tops) {
        PlaceBelow(*ownerObject, *top);
        imported->InsertMember(new AId(top->GetId()));
    }
    return result;
}

} // namespace Tarvel

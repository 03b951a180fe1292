#pragma once
// The records of the filter file "filterconfig.json", which decides what the tree and hashmap
// exports write and under which keys.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Tarvel {

// Records by name, looked up with any text of the name (a std::string_view needs no copy). A few
// records, as most classes have members, are searched in a short list that lies together in
// memory; more are hashed.
template <class Record> class NameIndex {
public:
    // Adds the record under the name unless a record of that name is there already: the first
    // one is the one that counts.
    void Add(std::string_view name, Record* record)
    {
        if (hashed_.empty() && few_.size() < kFew) {
            if (Find(name) == nullptr) {
                few_.push_back({std::string(name), record});
            }
            return;
        }
        for (Entry& entry : few_) {
            hashed_.try_emplace(std::move(entry.name), entry.record);
        }
        few_.clear();
        hashed_.try_emplace(std::string(name), record);
    }
    // The first record of the name, or null.
    Record* Find(std::string_view name) const
    {
        if (hashed_.empty()) {
            for (const Entry& entry : few_) {
                if (entry.name == name) {
                    return entry.record;
                }
            }
            return nullptr;
        }
        const auto found = hashed_.find(name);
        return found != hashed_.end() ? found->second : nullptr;
    }

private:
    static constexpr std::size_t kFew = 8;

    struct Entry {
        std::string name;
        Record* record;
    };
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
    };
    std::vector<Entry> few_;
    std::unordered_map<std::string, Record*, Hash, std::equal_to<>> hashed_;
};

// One member entry of a class entry: under which key a member's value object is written, the
// member's data type ("boolean" writes a real as a JSON boolean) and the optional entries of
// the value object ("visible", "expression").
struct FilterConfigMember {
    std::string memberName;
    std::string name;
    std::string dataType;
    std::vector<std::string> doWrite;

    // The record create mode makes for a member met for the first time.
    static FilterConfigMember MakeDefault(const std::string& memberName);
};

// One class entry: the output keys of an object's header properties (empty: not written) and
// the member records in file order. Member records are found by exact name, first match; the
// index keeps that rule however long the list is.
class FilterConfigClass {
public:
    FilterConfigClass() = default;
    FilterConfigClass(const FilterConfigClass&) = delete;
    FilterConfigClass& operator=(const FilterConfigClass&) = delete;

    // The record create mode makes for a class met for the first time.
    static std::unique_ptr<FilterConfigClass> MakeDefault(const std::string& className);

    // Appends a member record. The returned reference, like every record of this class, stays
    // valid as long as the class record.
    FilterConfigMember& AddMember(FilterConfigMember record);
    // The first member record of that member name, or null.
    const FilterConfigMember* FindMember(std::string_view memberName) const;
    const std::deque<FilterConfigMember>& GetMembers() const { return members_; }

    std::string className;
    std::string nameKey;
    std::string classKey;
    std::string idKey;
    std::string flagsKey;
    std::string coordinateSystemKey;
    std::string geometryIdListKey;

private:
    std::deque<FilterConfigMember> members_;
    NameIndex<const FilterConfigMember> index_;
};

// The filter list: the class records in file order, owned, found by exact class name with the
// first-match rule. A record's className must not change once it is in the list.
class FilterConfigList {
public:
    // Appends the record and returns it; it lives as long as the list.
    FilterConfigClass& AddClass(std::unique_ptr<FilterConfigClass> record);
    // The first class record of that class name, or null.
    FilterConfigClass* FindClass(std::string_view className) const;
    const std::vector<std::unique_ptr<FilterConfigClass>>& GetClasses() const { return classes_; }

private:
    std::vector<std::unique_ptr<FilterConfigClass>> classes_;
    NameIndex<FilterConfigClass> index_;
};

} // namespace Tarvel

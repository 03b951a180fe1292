/*
 * Makes the default filter records and keeps records in file order beside a name index. Adding
 * appends the record first and indexes it second, so a duplicate name stays in the list while
 * lookups go on returning the earlier record.
 */
#include "structure/filter_config.h"

#include "structure/structure_keys.h"

namespace Tarvel {

FilterConfigMember FilterConfigMember::MakeDefault(const std::string& memberName)
{
    return {memberName, memberName, kUndefinedDataType, {kVisibleKey, kExpressionKey}};
}

std::unique_ptr<FilterConfigClass> FilterConfigClass::MakeDefault(const std::string& className)
{
    auto record = std::make_unique<FilterConfigClass>();
    record->className = className;
    record->nameKey = kDefaultNameKey;
    record->classKey = kDefaultClassKey;
    record->idKey = kDefaultIdKey;
    record->flagsKey = kDefaultFlagsKey;
    record->coordinateSystemKey = kDefaultCoordinateSystemKey;
    record->geometryIdListKey = kDefaultGeometryIdListKey;
    return record;
}

FilterConfigMember& FilterConfigClass::AddMember(FilterConfigMember record)
{
    // A deque does not move its elements when it grows at the end, so the pointer put into the
    // index stays valid.
    FilterConfigMember& added = members_.emplace_back(std::move(record));
    // The index keeps an earlier record of the same name: the first one is the one that counts.
    index_.Add(added.memberName, &added);
    return added;
}

const FilterConfigMember* FilterConfigClass::FindMember(std::string_view memberName) const
{
    return index_.Find(memberName);
}

FilterConfigClass& FilterConfigList::AddClass(std::unique_ptr<FilterConfigClass> record)
{
    // Growth of the vector moves the owning pointers, not the records, so indexed addresses hold.
    FilterConfigClass& added = *classes_.emplace_back(std::move(record));
    index_.Add(added.className, &added);
    return added;
}

FilterConfigClass* FilterConfigList::FindClass(std::string_view className) const
{
    return index_.Find(className);
}

} // namespace Tarvel

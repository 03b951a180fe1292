/*
 * Fills pellow objects and arrays that the wrappers' constructors allocate and no code here frees,
 * so a value that was refused stays with the caller.
 */
#include "filer/json_wrappers.h"

namespace Tarvel::JSON {

ObjectWrapper::ObjectWrapper() : value(new pellow::JObject()) {}

bool ObjectWrapper::AddValue(pellow::JValue*)
{
    // AppendWrapped then leaves the child's `held` as it was.
    return false;
}

bool ObjectWrapper::AddMember(const std::pair<std::wstring, pellow::JValue*>& member)
{
    value->add(member.first, member.second);
    return true;
}

ArrayWrapper::ArrayWrapper() : value(new pellow::JArray()) {}

bool ArrayWrapper::AddValue(pellow::JValue* element)
{
    value->add(element);
    return true;
}

bool ArrayWrapper::AddMember(const std::pair<std::wstring, pellow::JValue*>& member)
{
    ObjectWrapper element;
    element.AddMember(member);
    return AddValue(element.value);
}

} // namespace Tarvel::JSON

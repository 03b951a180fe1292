// The out-filer's user-member object and the primitive entries a user member's Save writes into
// it: one key per value, in the order saved.
#include <memory>

#include "filer/document_values.h"
#include "filer/json_out_filer_visitor.h"
#include "filer/member_kind.h"
#include "filer/object_file_keys.h"

namespace Tarvel {

using namespace ObjectFile;

namespace {

// {"value": value} under `key` in `to`, the object made through `helper`.
void AddValueEntry(JSON::JSONHelper& helper, JSON::Wrapper& to, const std::wstring& key,
                   std::unique_ptr<pellow::JValue> value)
{
    JSON::ObjectWrapper* entry = helper.NewObjectWrapper();
    JSON::AddValueUnder(*entry, kValueKey, std::move(value));
    JSON::AddWrapped(to, key, *entry);
}

} // namespace

void JSONOutFilerVisitor::WriteUserMemberHeader(AllMemb member)
{
    if (Members* held = member.GetMember(); held != nullptr && MemberOfKind<UserMember>(held) != nullptr) {
        JSON::ObjectWrapper* object = Document().NewObjectWrapper();
        userMemberWrapper = object;
        currentWrapper = object;
        JSON::AddNumber(*object, kTypeKey, static_cast<int32_t>(held->GetClassFilerTyp()));
        JSON::AddText(*object, kNameKey, held->GetName());
    }
    member->Accept(*this);
}

void JSONOutFilerVisitor::_WFDS(int& value)
{
    AddValueEntry(Document(), *currentWrapper, kIntKey, std::make_unique<pellow::JDouble>(value));
}

void JSONOutFilerVisitor::_WFDS(unsigned int& value)
{
    // The bits as the signed int they read as: 4294967295 is written as -1.
    int bits = static_cast<int>(value);
    _WFDS(bits);
}

void JSONOutFilerVisitor::_WFDS(long& value)
{
    AddValueEntry(Document(), *currentWrapper, kLongKey,
                  std::make_unique<pellow::JDouble>(static_cast<int32_t>(value)));
}

void JSONOutFilerVisitor::_WFDS(unsigned long& value)
{
    // The kernel's 32 bits of it, read as signed, as for the unsigned int.
    long bits = static_cast<int32_t>(static_cast<uint32_t>(value));
    _WFDS(bits);
}

void JSONOutFilerVisitor::_WFDS(double& value)
{
    AddValueEntry(Document(), *currentWrapper, kDoubleKey,
                  std::make_unique<pellow::JDouble>(FiniteNumber(value, kDoubleKey)));
}

void JSONOutFilerVisitor::_WFDS(bool& value)
{
    AddValueEntry(Document(), *currentWrapper, kIntKey, JSON::MakeLiteral(value));
}

void JSONOutFilerVisitor::_WFDS(const char* text)
{
    AddValueEntry(Document(), *currentWrapper, kStringKey,
                  std::make_unique<pellow::JString>(text != nullptr ? text : ""));
}

void JSONOutFilerVisitor::_WFDS(UnknownPTR<TRVector3d> vector)
{
    JSON::AddWrapped(*currentWrapper, kVectorKey, *MakeVectorObject(vector));
}

void JSONOutFilerVisitor::_WFDS(UnknownPTR<TRPoint3d> point)
{
    JSON::AddWrapped(*currentWrapper, kPointKey, *MakePointObject(point));
}

} // namespace Tarvel

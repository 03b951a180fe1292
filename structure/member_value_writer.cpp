#include "structure/member_value_writer.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "host/database.h"
#include "structure/structure_keys.h"
#include "json/json_keys.h"
#include "json/structure_members.h"

namespace Tarvel {

namespace {

// How one value object is written. Elements of an array never take the "boolean" data type
// and carry no "type" when they are arrays themselves.
struct ValueStyle {
    bool realAsBoolean;
    bool isElement;
    bool writeVisible;
    bool writeExpression;
};

// The arrays being written, outermost first; an array that holds itself would never end.
using ArrayPath = std::vector<const Members*>;

// The type texts are this module's constants, referenced like the keys.
template <std::size_t N> void AddType(Value& valueObject, const char (&type)[N], Allocator& allocator)
{
    Value text(rapidjson::StringRef(type));
    AddKeyedMember(valueObject, kTypeKey, text, allocator);
}

void AddElements(Members& arrayMember, Value& valueObject, const ValueStyle& style, Allocator& allocator,
                 ArrayPath& arrays);

void AddPoint(const Punkt& point, Value& valueObject, Allocator& allocator)
{
    const UnknownPTR<TRPoint3d> held = point.GetADSP();
    const TRPoint3d& coordinates = *held;
    Value value(rapidjson::kObjectType);
    AddRawDoubleMember(value, kPointXKey, coordinates.GetX(), allocator);
    AddRawDoubleMember(value, kPointYKey, coordinates.GetY(), allocator);
    AddRawDoubleMember(value, kPointZKey, coordinates.GetZ(), allocator);
    AddKeyedMember(valueObject, kValueKey, value, allocator);
}

// "value" and "type" by the member's kind; a kind outside the table, or a member whose view
// of its own kind is missing, adds neither.
void AddValueAndType(Members& member, Value& valueObject, const ValueStyle& style, Allocator& allocator,
                     ArrayPath& arrays)
{
    switch (member.GetTyp()) {
    case kStringTyp:
        if (const String* text = member.GetAsString(false)) {
            AddTextMember(valueObject, kValueKey, text->GetVal(), allocator);
            AddType(valueObject, kStringTypeText, allocator);
        }
        break;
    case kPunktTyp:
        if (const Punkt* point = member.GetAsPoint(false)) {
            AddPoint(*point, valueObject, allocator);
            AddType(valueObject, kPointTypeText, allocator);
        }
        break;
    case kRealTyp:
        if (const Real* real = member.GetAsReal(false)) {
            const double value = real->GetVal();
            if (style.realAsBoolean) {
                Value flag(value != 0.0);
                AddKeyedMember(valueObject, kValueKey, flag, allocator);
                AddType(valueObject, kBooleanTypeText, allocator);
            } else {
                AddRawDoubleMember(valueObject, kValueKey, value, allocator);
                AddType(valueObject, kRealTypeText, allocator);
            }
        }
        break;
    case kArrayMemTyp:
        AddElements(member, valueObject, style, allocator, arrays);
        if (!style.isElement) {
            AddType(valueObject, kArrayTypeText, allocator);
        }
        break;
    case kAIdTyp:
        if (const AId* id = member.GetAsAId(false)) {
            AddIntMember(valueObject, kValueKey, id->GetId()->GetTRId(), allocator);
            AddType(valueObject, kIdTypeText, allocator);
        }
        break;
    default:
        break;
    }
    if (style.writeVisible) {
        AddIntMember(valueObject, kVisibleKey, member.GetVisible(), allocator);
    }
    if (style.writeExpression) {
        AddTextMember(valueObject, kExpressionKey, member.GetExpression(), allocator);
    }
}

void AddElements(Members& arrayMember, Value& valueObject, const ValueStyle& style, Allocator& allocator,
                 ArrayPath& arrays)
{
    if (std::find(arrays.begin(), arrays.end(), &arrayMember) != arrays.end()) {
        throw std::runtime_error("The array member \"" + arrays.front()->GetName() +
                                 "\" holds itself among its elements: its value has no end.");
    }
    arrays.push_back(&arrayMember);
    const ValueStyle elementStyle{false, true, style.writeVisible, style.writeExpression};
    Value elements(rapidjson::kArrayType);
    if (const ArrayMem* array = arrayMember.GetAsArray(false)) {
        // The count is asked anew before every element.
        for (int index = 0; index < array->NofElements(); ++index) {
            Value elementObject(rapidjson::kObjectType);
            AddValueAndType(*array->GetMember(index), elementObject, elementStyle, allocator, arrays);
            elements.PushBack(elementObject, allocator);
        }
    }
    AddKeyedMember(valueObject, kMembersKey, elements, allocator);
    arrays.pop_back();
}

bool Holds(const std::vector<std::string>& texts, std::string_view text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

} // namespace

void WriteMember(Members* member, Allocator& allocator, Value& membersObject, const FilterConfigMember& memberRecord,
                 bool useFilterName)
{
    const ValueStyle style{memberRecord.dataType == kBooleanDataType, false, Holds(memberRecord.doWrite, kVisibleKey),
                           Holds(memberRecord.doWrite, kExpressionKey)};
    Value valueObject(rapidjson::kObjectType);
    ArrayPath arrays;
    AddValueAndType(*member, valueObject, style, allocator, arrays);
    AddKeyedMember(membersObject, useFilterName ? memberRecord.name : member->GetName(), valueObject, allocator);
}

void WriteArrayMember(Members* arrayMember, Value& valueObject, bool writeVisible, bool writeExpression,
                      Allocator& allocator)
{
    ArrayPath arrays;
    AddElements(*arrayMember, valueObject, {false, false, writeVisible, writeExpression}, allocator, arrays);
}

} // namespace Tarvel

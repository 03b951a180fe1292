#include "structure/member_value_writer.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "host/database.h"
#include "structure/json_emitter.h"
#include "structure/structure_keys.h"
#include "json/json_keys.h"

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

// The arrays being written, each a link to the one it stands in (the outermost's is null): an
// array that holds itself would never end. The links live on the stack of the nested calls.
struct ArrayPath {
    const Members* array;
    const ArrayPath* outer;

    bool Holds(const Members* member) const
    {
        for (const ArrayPath* link = this; link != nullptr; link = link->outer) {
            if (link->array == member) {
                return true;
            }
        }
        return false;
    }
    const Members& Outermost() const { return outer != nullptr ? outer->Outermost() : *array; }
};

template <std::size_t N> void WriteType(JsonEmitter& emitter, const char (&type)[N])
{
    emitter.Key(kTypeKey);
    emitter.String(type);
}

void WriteElements(Members& arrayMember, JsonEmitter& emitter, const ValueStyle& style, const ArrayPath* arrays);

void WritePoint(const Punkt& point, JsonEmitter& emitter)
{
    // The stored point itself, read without a copy of its handle.
    const TRPoint3d& coordinates = *point.point;
    emitter.Key(kValueKey);
    emitter.StartObject();
    emitter.Key(kPointXKey);
    emitter.Double(coordinates.GetX());
    emitter.Key(kPointYKey);
    emitter.Double(coordinates.GetY());
    emitter.Key(kPointZKey);
    emitter.Double(coordinates.GetZ());
    emitter.EndObject();
}

// The value object's members: "value" and "type" by the member's kind (a kind outside the
// table, or a member whose view of its own kind is missing, writes neither), then "visible" and
// "expression" as the style asks.
void WriteValueAndType(Members& member, JsonEmitter& emitter, const ValueStyle& style, const ArrayPath* arrays)
{
    switch (member.GetTyp()) {
    case kStringTyp:
        if (const String* text = member.GetAsString(false)) {
            emitter.Key(kValueKey);
            emitter.String(text->GetString());
            WriteType(emitter, kStringTypeText);
        }
        break;
    case kPunktTyp:
        if (const Punkt* point = member.GetAsPoint(false)) {
            WritePoint(*point, emitter);
            WriteType(emitter, kPointTypeText);
        }
        break;
    case kRealTyp:
        if (const Real* real = member.GetAsReal(false)) {
            const double value = real->GetVal();
            emitter.Key(kValueKey);
            if (style.realAsBoolean) {
                emitter.Bool(value != 0.0);
                WriteType(emitter, kBooleanTypeText);
            } else {
                emitter.Double(value);
                WriteType(emitter, kRealTypeText);
            }
        }
        break;
    case kArrayMemTyp:
        WriteElements(member, emitter, style, arrays);
        if (!style.isElement) {
            WriteType(emitter, kArrayTypeText);
        }
        break;
    case kAIdTyp:
        if (const AId* id = member.GetAsAId(false)) {
            const int32_t number = id->id->GetTRId();
            emitter.Key(kValueKey);
            emitter.Int(number);
            WriteType(emitter, kIdTypeText);
        }
        break;
    default:
        break;
    }
    if (style.writeVisible) {
        emitter.Key(kVisibleKey);
        emitter.Int(member.GetVisible());
    }
    if (style.writeExpression) {
        emitter.Key(kExpressionKey);
        emitter.String(member.GetExpression());
    }
}

void WriteElements(Members& arrayMember, JsonEmitter& emitter, const ValueStyle& style, const ArrayPath* arrays)
{
    if (arrays != nullptr && arrays->Holds(&arrayMember)) {
        throw std::runtime_error("The array member \"" + arrays->Outermost().GetName() +
                                 "\" holds itself among its elements: its value has no end.");
    }
    const ArrayPath path{&arrayMember, arrays};
    const ValueStyle elementStyle{false, true, style.writeVisible, style.writeExpression};
    emitter.Key(kMembersKey);
    emitter.StartArray();
    if (const ArrayMem* array = arrayMember.GetAsArray(false)) {
        // The count is asked anew before every element.
        for (int index = 0; index < array->NofElements(); ++index) {
            emitter.StartObject();
            WriteValueAndType(*array->GetMember(index), emitter, elementStyle, &path);
            emitter.EndObject();
        }
    }
    emitter.EndArray();
}

bool Holds(const std::vector<std::string>& texts, std::string_view text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

} // namespace

void WriteMember(Members* member, JsonEmitter& emitter, const FilterConfigMember& memberRecord, bool useFilterName)
{
    const ValueStyle style{memberRecord.dataType == kBooleanDataType, false, Holds(memberRecord.doWrite, kVisibleKey),
                           Holds(memberRecord.doWrite, kExpressionKey)};
    if (useFilterName) {
        emitter.Key(memberRecord.name);
    } else {
        emitter.Key(member->GetName());
    }
    emitter.StartObject();
    WriteValueAndType(*member, emitter, style, nullptr);
    emitter.EndObject();
}

void WriteArrayMember(Members* arrayMember, JsonEmitter& emitter, bool writeVisible, bool writeExpression)
{
    WriteElements(*arrayMember, emitter, {false, false, writeVisible, writeExpression}, nullptr);
}

} // namespace Tarvel

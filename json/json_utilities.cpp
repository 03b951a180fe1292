/*
 * Converts between JSON values and kernel members in both directions, and builds JSON objects and
 * arrays through helpers that copy keys and round doubles. JSON comes in through
 * TranspileJsonToMembers, which checks the nesting before MemberOf and ArrayMemberOf call each
 * other down the value; JsonOf and ArrayJsonOf do the same for members on the way out. The
 * rounding factor is static, so one SetRoundFactor call affects the later AddMember and PushBack
 * calls for doubles, but not the conversions of members. Copied texts and containers live in the
 * caller's allocator, which must outlast the values built with it.
 */
#include "json/json_utilities.h"

#include <cmath>
#include <stdexcept>

#include "host/database.h"
#include "json/json_keys.h"
#include "json/json_limits.h"
#include "json/json_number.h"

namespace Tarvel {

// Ten to the power of the decimal places kept; 1.0 rounds to whole numbers until SetRoundFactor is
// called.
double JsonUtilities::roundFactor = 1.0;

namespace {

// Keys and texts are copied up to their first NUL, as the kernel's own texts end there.
Value CopiedText(const std::string& text, Allocator& allocator)
{
    return Value(text.c_str(), allocator);
}

// AddMember takes the value over and leaves the caller's variable null. It does not look for an
// existing member of that name, so adding a key twice gives two members, of which FindMember
// returns the first.
void Append(Value& object, const std::string& key, Value& value, Allocator& allocator)
{
    Value name = CopiedText(key, allocator);
    object.AddMember(name, value, allocator);
}

void Append(Value& object, const std::string& key, Value&& value, Allocator& allocator)
{
    // Inside this function the named parameter is an lvalue, so this calls the overload above and
    // not itself.
    Append(object, key, value, allocator);
}

// The first member of that name when it is a number; null when it is missing or of another kind.
const Value* Coordinate(const Value& object, const char* key)
{
    const auto found = object.FindMember(key);
    return found != object.MemberEnd() && found->value.IsNumber() ? &found->value : nullptr;
}

AllMemb PointMemberOf(const Value& object)
{
    const Value* x = Coordinate(object, kPointXKey);
    const Value* y = Coordinate(object, kPointYKey);
    const Value* z = Coordinate(object, kPointZKey);
    // Three numeric coordinates are enough to make a point; other members are ignored, so
    // {"x":1,"y":2,"z":3,"w":4} becomes the point (1, 2, 3) and loses w.
    if (x == nullptr || y == nullptr || z == nullptr) {
        throw std::runtime_error("API parameter can not be an arbitrary JSON object. It needs to be convertable to a "
                                 "Tarvel Member. Your parameter looks like: " +
                                 JsonUtilities::Serialize(object));
    }
    return AllMemb(new Punkt(x->GetDouble(), y->GetDouble(), z->GetDouble()));
}

AllMemb MemberOf(const Value& value);

AllMemb ArrayMemberOf(const Value& array)
{
    // Held by its handle while it fills, so an element that cannot be converted releases it.
    MemberPTR<ArrayMem> members(AllMemb(new ArrayMem("")));
    for (const Value& element : array.GetArray()) {
        // The temporary handle lives until InsertMember has returned, so the new member is still
        // held while the array takes it.
        members->InsertMember(MemberOf(element).GetMember());
    }
    return members;
}

// Recurses once per array level and relies on the caller having run CheckNesting. For example,
// [true, [2]] becomes an ArrayMem holding Real(1) and a second ArrayMem with Real(2).
AllMemb MemberOf(const Value& value)
{
    switch (value.GetType()) {
    case rapidjson::kNullType:
        return AllMemb(NullMem::GetInstance());
    case rapidjson::kFalseType:
        // Booleans become numbers, so the way back through JsonOf gives 0 or 1 and not false or
        // true.
        return AllMemb(new Real(0));
    case rapidjson::kTrueType:
        return AllMemb(new Real(1));
    case rapidjson::kObjectType:
        return PointMemberOf(value);
    case rapidjson::kArrayType:
        return ArrayMemberOf(value);
    case rapidjson::kStringType:
        if (HoldsNullCharacter(value)) {
            throw std::runtime_error(std::string(kNullTextRefusal) +
                                     " Your parameter looks like: " + JsonUtilities::Serialize(value));
        }
        return AllMemb(new String("", value.GetString()));
    case rapidjson::kNumberType:
        break;
    }
    // Integers are converted to double too, so those beyond 2^53 can lose their last digits:
    // 9007199254740993 becomes 9007199254740992.
    return AllMemb(new Real(value.GetDouble()));
}

Value JsonOf(const AllMemb& handle, Allocator& allocator);

// Coordinates are written unrounded. One that is not finite becomes null, and PointMemberOf would
// refuse such an object on the way back.
Value PointJsonOf(Punkt& member, Allocator& allocator)
{
    const UnknownPTR<TRPoint3d> point = member.GetADSP();
    Value object(rapidjson::kObjectType);
    object.AddMember(rapidjson::StringRef(kPointXKey), JsonNumber(point->GetX()), allocator);
    object.AddMember(rapidjson::StringRef(kPointYKey), JsonNumber(point->GetY()), allocator);
    object.AddMember(rapidjson::StringRef(kPointZKey), JsonNumber(point->GetZ()), allocator);
    return object;
}

Value ArrayJsonOf(ArrayMem& member, Allocator& allocator)
{
    Value array(rapidjson::kArrayType);
    for (int i = 0; i < member.NofElements(); ++i) {
        const AllMemb element(member.GetMember(i));
        // An empty element is written as null instead of being skipped, so the later elements keep
        // their positions.
        array.PushBack(JsonOf(element, allocator), allocator);
    }
    return array;
}

// The typed view of a member of that registry number; null only for a member that claims a
// number but is not of that kind, which then falls back to its text.
Value JsonOf(Members& member, Allocator& allocator)
{
    switch (member.GetTyp()) {
    case kStringTyp:
        if (String* text = member.GetAsString(false)) {
            return Value(text->GetString(), allocator);
        }
        break;
    case kPunktTyp:
        if (Punkt* point = member.GetAsPoint(false)) {
            return PointJsonOf(*point, allocator);
        }
        break;
    case kRealTyp:
        if (Real* number = member.GetAsReal(false)) {
            return JsonNumber(number->GetDouble());
        }
        break;
    case kArrayMemTyp:
        if (ArrayMem* array = member.GetAsArray(false)) {
            return ArrayJsonOf(*array, allocator);
        }
        break;
    case kAIdTyp:
        if (AId* id = member.GetAsAId(false)) {
            // Just the id's number is written; MemberOf would read it back as a Real, not as an
            // AId.
            return Value(id->GetId()->GetTRId());
        }
        break;
    default:
        break;
    }
    // Types without a case of their own are written as text, not refused.
    return CopiedText(member.GetAllAsString(), allocator);
}

Value JsonOf(const AllMemb& handle, Allocator& allocator)
{
    Members* member = handle.GetMember();
    return member != nullptr ? JsonOf(*member, allocator) : Value();
}

} // namespace

JsonUtilities& JsonUtilities::operator=(const JsonUtilities&)
{
    // Leaves the target as it is; the rounding factor is static and needs no copying.
    return *this;
}

JsonUtilities& JsonUtilities::operator=(JsonUtilities&&)
{
    return *this;
}

void JsonUtilities::AddBoolMember(Value& object, const std::string& key, bool value, Allocator& allocator)
{
    Append(object, key, Value(value), allocator);
}

void JsonUtilities::AddMember(Value& object, const std::string& key, Value& value, Allocator& allocator)
{
    Append(object, key, value, allocator);
}

void JsonUtilities::AddMember(Value& object, const std::string& key, const std::string& value, Allocator& allocator)
{
    Append(object, key, CopiedText(value, allocator), allocator);
}

void JsonUtilities::AddMember(Value& object, const std::string& key, const int& value, Allocator& allocator)
{
    Append(object, key, Value(value), allocator);
}

// The kernel's long is 32 bits wide; so is what the JSON holds.
void JsonUtilities::AddMember(Value& object, const std::string& key, const long& value, Allocator& allocator)
{
    Append(object, key, Value(static_cast<int32_t>(value)), allocator);
}

void JsonUtilities::AddMember(Value& object, const std::string& key, const unsigned int& value, Allocator& allocator)
{
    Append(object, key, Value(value), allocator);
}

void JsonUtilities::AddMember(Value& object, const std::string& key, const double& value, Allocator& allocator)
{
    // Round hands NaN and infinity through unchanged, and JsonNumber then turns them into null.
    Append(object, key, JsonNumber(Round(value)), allocator);
}

void JsonUtilities::AddMember(Value& object, const std::string& key, std::initializer_list<int> values,
                              Allocator& allocator)
{
    Value array(rapidjson::kArrayType);
    // The array is filled first, because Append moves it into the object and leaves this variable
    // null.
    PushBack(array, values, allocator);
    Append(object, key, array, allocator);
}

void JsonUtilities::AddMember(Value& object, const std::string& key, std::initializer_list<double> values,
                              Allocator& allocator)
{
    Value array(rapidjson::kArrayType);
    PushBack(array, values, allocator);
    Append(object, key, array, allocator);
}

void JsonUtilities::PushBack(Value& array, std::initializer_list<int> values, Allocator& allocator)
{
    for (const int value : values) {
        array.PushBack(Value(value), allocator);
    }
}

void JsonUtilities::PushBack(Value& array, std::initializer_list<long> values, Allocator& allocator)
{
    for (const long value : values) {
        array.PushBack(Value(static_cast<int32_t>(value)), allocator);
    }
}

void JsonUtilities::PushBack(Value& array, std::initializer_list<double> values, Allocator& allocator)
{
    for (const double value : values) {
        array.PushBack(JsonNumber(Round(value)), allocator);
    }
}

void JsonUtilities::SetRoundFactor(double digits)
{
    // Two digits give the factor 100; a negative count rounds before the decimal point, as -1
    // gives 0.1 and so rounds to tens.
    roundFactor = std::pow(10.0, digits);
}

// Halves round up, towards positive infinity, for negative numbers too.
double JsonUtilities::Round(double x)
{
    const double scaled = x * roundFactor;
    // A number too large to scale has no decimal places left to round; scaling would only
    // overflow it to infinity.
    if (!std::isfinite(scaled)) {
        return x;
    }
    // With the factor 100, 2.346 scales to 234.6, floor(235.1) is 235 and the result 2.35. With
    // the factor 1, -2.5 gives floor(-2.0), so -2.
    return std::floor(scaled + 0.5) / roundFactor;
}

std::string JsonUtilities::Serialize(const Value& value)
{
    // Must come before Accept, which recurses through the value. The error paths of MemberOf also
    // get here, with a part of a value that has already passed this check.
    CheckNesting(value);
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    // The writer stops at NaN or infinity, so doubles have to enter the value through JsonNumber
    // for the text to be complete.
    value.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

long JsonUtilities::CastToValidLong(long value)
{
    return value;
}

void JsonUtilities::TranspileJsonToMembers(const Value& value, const MemberPTR<ArrayMem>& out)
{
    // An empty `out` fails before anything is made.
    ArrayMem* target = out.operator->();
    // Checked before the first member is made, so a value nested too deeply leaves the target
    // unchanged.
    CheckNesting(value);
    // Appends exactly one member: [1, 2] arrives as a single nested ArrayMem, not as two numbers.
    // The conversion finishes before the insertion, so one that throws adds nothing.
    target->InsertMember(MemberOf(value).GetMember());
}

void JsonUtilities::TranspileMembersToJson(const AllMemb& member, Value& out, Allocator& allocator)
{
    // Replaces whatever `out` held; an empty handle gives null.
    out = JsonOf(member, allocator);
}

} // namespace Tarvel

#pragma once
#include <initializer_list>
#include <string>

#include "host/member_ptr.h"
#include "module/quillet_export.h"
#include "json/rapidjson.h"

namespace Tarvel {

class GraphicJsonWriter;

// Every operation that adds something copies keys and texts into the given allocator, which must
// be the allocator of the document that owns the target value; keys and texts end at their first
// NUL. Members are always appended, also when the object already has one of that key. A double
// that is not finite is added as null: rapidjson's writer could not write it and would stop
// mid-text.

// The static helpers through which the plug-in builds, rounds, serialises and converts its JSON.
class QUILLET_EXPORT JsonUtilities {
public:
    // The deepest nesting of arrays and objects that Serialize and TranspileJsonToMembers take
    // (an array of scalars nests one level); a deeper value is a std::runtime_error before
    // anything is written or made, since both walk a value one stack level per level.
    static constexpr int kMaxNestingDepth = 1000;

    JsonUtilities& operator=(const JsonUtilities& other);
    JsonUtilities& operator=(JsonUtilities&& other);

    static void AddBoolMember(Value& object, const std::string& key, bool value, Allocator& allocator);
    // Moves the value in; `value` is null afterwards.
    static void AddMember(Value& object, const std::string& key, Value& value, Allocator& allocator);
    static void AddMember(Value& object, const std::string& key, const std::string& value, Allocator& allocator);
    static void AddMember(Value& object, const std::string& key, const int& value, Allocator& allocator);
    static void AddMember(Value& object, const std::string& key, const long& value, Allocator& allocator);
    static void AddMember(Value& object, const std::string& key, const unsigned int& value, Allocator& allocator);
    // Rounded.
    static void AddMember(Value& object, const std::string& key, const double& value, Allocator& allocator);
    static void AddMember(Value& object, const std::string& key, std::initializer_list<int> values,
                          Allocator& allocator);
    // Rounded.
    static void AddMember(Value& object, const std::string& key, std::initializer_list<double> values,
                          Allocator& allocator);

    static void PushBack(Value& array, std::initializer_list<int> values, Allocator& allocator);
    static void PushBack(Value& array, std::initializer_list<long> values, Allocator& allocator);
    // Rounded.
    static void PushBack(Value& array, std::initializer_list<double> values, Allocator& allocator);

    // The rounded operations keep this many decimal places from now on, for the whole process:
    // nothing resets it, so a writer that needs a precision sets it immediately before writing.
    static void SetRoundFactor(double digits);

    // The value as compact JSON text; nested at most kMaxNestingDepth levels.
    static std::string Serialize(const Value& value);

    static long CastToValidLong(long value);

    // Appends the kernel member for the JSON value to `out` (numbers and booleans as Real,
    // strings as String, arrays as ArrayMem, {"x","y","z"} objects as Punkt, null as the kernel's
    // null member). Any other object, a text that holds a null character (at which the kernel's
    // text would end) and a value nested deeper than kMaxNestingDepth are a std::runtime_error.
    static void TranspileJsonToMembers(const Value& value, const MemberPTR<ArrayMem>& out);
    // Makes `out` the JSON form of the member, built in the allocator; unrounded.
    static void TranspileMembersToJson(const AllMemb& member, Value& out, Allocator& allocator);

private:
    // The graphic converters write their rounded numbers straight to text, not into values.
    friend class GraphicJsonWriter;

    static double Round(double x);

    // 10 to the power of the last SetRoundFactor; 1.0 (whole numbers) until the first.
    static double roundFactor;
};

} // namespace Tarvel

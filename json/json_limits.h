#pragma once
// What the module takes of the JSON it converts into kernel members or writes back as text.
#include <cstring>

#include "json/rapidjson.h"

namespace Tarvel {

// A std::runtime_error ("The JSON value nests arrays and objects deeper than 1000 levels.") when
// arrays and objects nest deeper than JsonUtilities::kMaxNestingDepth, counted from `value` itself
// (an array of scalars nests one level): the conversions and rapidjson's writer walk a value one
// stack level per level. Measured without recursion.
void CheckNesting(const Value& value);

// Whether a JSON text holds a null character (rapidjson keeps an escaped one, with the text's
// length), at which a kernel text would end.
inline bool HoldsNullCharacter(const Value& text)
{
    return std::memchr(text.GetString(), '\0', text.GetStringLength()) != nullptr;
}

// Such a text is refused, never cut: this sentence, then where the text stands and what it holds.
constexpr char kNullTextRefusal[] =
    "API parameter can not be a text that holds a null character, at which a Tarvel text ends.";

} // namespace Tarvel

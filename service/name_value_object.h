#pragma once
#include <string>

#include "host/members.h"

namespace Tarvel {

// The compact JSON object of an array of [name, value] pairs, in array order: every value a JSON
// string holding the kernel's text of the member, a repeated name a repeated key. Elements of a
// pair after the second are ignored; an element that is no pair is a std::runtime_error naming
// its index.
std::string NameValueObjectText(const ArrayMem& pairs);

} // namespace Tarvel

#pragma once
#include <cmath>

#include "json/rapidjson.h"

namespace Tarvel {

// A double as a JSON value: the number when it is finite, null otherwise. rapidjson's writer
// cannot write NaN or infinity; it would stop and leave a truncated text behind.
inline Value JsonNumber(double value)
{
    return std::isfinite(value) ? Value(value) : Value();
}

} // namespace Tarvel

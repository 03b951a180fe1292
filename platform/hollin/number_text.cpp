/*
 * Spells NaN and the infinities itself and leaves finite numbers to std::to_chars, which ignores
 * the locale: 0.5 never becomes 0,5.
 */
#include "number_text.h"

#include <charconv>
#include <cmath>

namespace Tarvel {

std::string NumberText(double value)
{
    if (std::isnan(value)) {
        return "nan";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-inf" : "inf";
    }
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace Tarvel

/*
 * Turns the arguments of a call into readable text by overload and throws them in one error
 * message.
 */
#include "service/not_built.h"

#include <stdexcept>

namespace Tarvel {

std::string DescribeArgument(const std::string& text)
{
    return "\"" + text + "\"";
}

std::string DescribeArgument(int number)
{
    return std::to_string(number);
}

// A bare string literal would pick this overload over the std::string one, since pointer to bool
// is a built-in conversion.
std::string DescribeArgument(bool value)
{
    return value ? "true" : "false";
}

std::string DescribeArgument(const MemberPTR<ArrayMem>& list)
{
    // The cast gives null for an empty handle as well as for another member type.
    const auto* held = dynamic_cast<const ArrayMem*>(list.GetUnknown());
    return held != nullptr ? "[" + std::to_string(held->NofElements()) + " element(s)]" : "no array";
}

void ThrowNotBuilt(const std::string& function, const std::vector<std::string>& arguments)
{
    std::string text = function + " is not built yet (called with ";
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // Arguments "a" and 3 give: called with "a", 3.
        text += (i > 0 ? ", " : "") + arguments[i];
    }
    throw std::runtime_error(text + ").");
}

} // namespace Tarvel

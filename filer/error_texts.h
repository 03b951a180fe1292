#pragma once
// The parts of the out-filer's error messages that come from the error or the kernel.
#include <comdef.h>

#include <string>

namespace Tarvel {

// The description of a COM error; "" when it carries none.
inline std::string DescriptionOf(const _com_error& error)
{
    const _bstr_t description = error.Description();
    const char* text = description;
    return text != nullptr ? text : "";
}

// The name of a member or an object for a message about it; "" when reading it raises a COM error
// too, so that reporting one error never raises another.
template <class Named> std::string NameForMessage(const Named& named)
{
    try {
        return named.GetName();
    } catch (const _com_error&) {
        return "";
    }
}

} // namespace Tarvel

/*
 * Converts wide text in two passes of the same Windows call, the first measuring and the second
 * filling a string of that size.
 */
#include "service/narrowing.h"

#include <windows.h>

#include <climits>
#include <stdexcept>

namespace Tarvel {

std::string NarrowToAnsiCodePage(const std::wstring& text)
{
    if (text.size() > static_cast<std::size_t>(INT_MAX)) {
        throw std::length_error(
            "The text is too long to convert to the ANSI code page: " + std::to_string(text.size()) + " characters.");
    }
    const int length = static_cast<int>(text.size());
    // The explicit length leaves out the terminator and keeps embedded nulls. For empty text the
    // call returns 0, which gives an empty string.
    const int byteCount = WideCharToMultiByte(CP_ACP, 0, text.c_str(), length, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(byteCount), '\0');
    WideCharToMultiByte(CP_ACP, 0, text.c_str(), length, narrow.data(), byteCount, nullptr, nullptr);
    return narrow;
}

} // namespace Tarvel

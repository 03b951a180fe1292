#pragma once
#include <string>

namespace Tarvel {

// The wide text in the ANSI code page of the process, as the kernel takes text results.
// Characters the code page cannot represent become the system's default character, so the
// byte count may differ from the character count. A text longer than a 32-bit count can
// describe is a std::length_error rather than a silently shortened result.
std::string NarrowToAnsiCodePage(const std::wstring& text);

} // namespace Tarvel

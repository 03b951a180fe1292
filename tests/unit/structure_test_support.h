#pragma once
// Support for the tests of the structure exports: a scratch directory that serves as the
// kernel's application directory, whole files read and written, wide tree text as its bytes.
#include <fstream>
#include <iterator>
#include <string>

#include "tests/scratch_directory.h"

namespace Tarvel {

inline void WriteWholeFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

inline std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The wide text with every character taken back to the byte of its value; a character above
// U+00FF, which a widened byte never gives, shows as '?'.
inline std::string BytesOf(const std::wstring& wide)
{
    std::string bytes;
    for (wchar_t character : wide) {
        bytes += static_cast<unsigned>(character) <= 0xFF ? static_cast<char>(character) : '?';
    }
    return bytes;
}

} // namespace Tarvel

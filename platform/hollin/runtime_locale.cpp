// The process's default conversion between wide characters and bytes, as the original
// platform's runtime has it: one byte per character (byte_text.h). glibc's default conversion
// fails on every byte above 0x7F. Every process that runs the kernel loads this library, and its
// loading makes the byte conversion the process's global C++ locale, so every wide file stream
// made afterwards converts byte per character without being imbued. The locale has no name, so
// the C library's locale stays as it was.
#include <locale>

#include "byte_text.h"

namespace {

[[maybe_unused]] const bool byteConversionIsTheDefault = [] {
    std::locale::global(ByteLocale());
    return true;
}();

} // namespace

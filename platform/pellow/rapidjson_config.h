#pragma once
// The library's one include point of rapidjson. A failed internal check of rapidjson must not
// abort the host's process: it becomes the library's own kind of error, a std::string.
#include <string>

#define RAPIDJSON_ASSERT(condition)                                                                                    \
    ((condition) ? static_cast<void>(0) : throw std::string("pellow: internal check failed: " #condition))

#include <rapidjson/encodings.h>
#include <rapidjson/error/en.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/reader.h>
#include <rapidjson/writer.h>

namespace pellow {

// The library's text as rapidjson sees it: read as unsigned code units, so that every wchar_t
// (a negative one included) meets the reader's check for characters beyond U+10FFFF, and
// handed to the tree and written as wchar_t.
using ReadEncoding = rapidjson::UTF32<unsigned>;
using WideEncoding = rapidjson::UTF32<wchar_t>;

} // namespace pellow

#pragma once
// The one include point of rapidjson: its configuration and the JSON types of the plug-in.
#include <stdexcept>

// A misused value (a member of a non-object, the string of a number) must fail as an
// exception the kernel can show, not abort the kernel's process.
#define RAPIDJSON_ASSERT(condition)                                                                                    \
    ((condition) ? static_cast<void>(0) : throw std::logic_error("JSON value misused: " #condition))

#include <rapidjson/document.h>
#include <rapidjson/encodedstream.h>
#include <rapidjson/error/en.h>
#include <rapidjson/filereadstream.h>
#include <rapidjson/filewritestream.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace Tarvel {

// Every UTF-8 JSON of the plug-in lives in a document with its own pool allocator (rapidjson's
// default: chunks of 65,536 bytes); keys and texts are copied into it, so a value never points
// into a caller's string.
using Allocator = rapidjson::MemoryPoolAllocator<rapidjson::CrtAllocator>;
using Value = rapidjson::GenericValue<rapidjson::UTF8<char>, Allocator>;
using Document = rapidjson::GenericDocument<rapidjson::UTF8<char>, Allocator, rapidjson::CrtAllocator>;

} // namespace Tarvel

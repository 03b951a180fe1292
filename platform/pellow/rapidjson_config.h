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
// (a negative one included) meets the reader's check for characters beyond U+10FFFF.
using ReadEncoding = rapidjson::UTF32<unsigned>;

// The parsed texts, as wchar_t. A character of the text is kept as it stands (see the Transcoder
// below); a \u escape above U+007F gives the UTF-8 bytes of its character, one wide character per
// byte, since the kernel's texts are UTF-8 and reach it one byte per wide character: an escaped
// name reads as the same text as the name written out in a UTF-8 file.
struct WideEncoding {
    using Ch = wchar_t;

    // What a \u escape (a surrogate pair as one code point) stands for.
    template <class OutputStream> static void Encode(OutputStream& stream, unsigned codePoint)
    {
        if (codePoint >= 0xD800 && codePoint <= 0xDFFF) {
            // A low surrogate without its high one, as it stands: the tree's builder refuses it.
            stream.Put(static_cast<Ch>(codePoint));
        } else {
            rapidjson::UTF8<Ch>::Encode(stream, codePoint);
        }
    }
};

} // namespace pellow

namespace rapidjson {

// A character of the text (not an escape) is copied as it stands, checked only to lie within
// Unicode's range.
template <> struct Transcoder<pellow::ReadEncoding, pellow::WideEncoding> {
    template <class InputStream, class OutputStream> static bool Transcode(InputStream& input, OutputStream& output)
    {
        const unsigned character = input.Take();
        output.Put(static_cast<pellow::WideEncoding::Ch>(character));
        return character <= 0x10FFFF;
    }
    template <class InputStream, class OutputStream> static bool Validate(InputStream& input, OutputStream& output)
    {
        return Transcode(input, output);
    }
};

} // namespace rapidjson

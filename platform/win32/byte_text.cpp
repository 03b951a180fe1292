/*
 * Converts text between narrow and wide form one byte per character, both as whole strings and as
 * a stream facet. The lengths of input and output therefore match, and no state is carried from
 * one call to the next.
 */
#include "byte_text.h"

#include <algorithm>
#include <cstdint>

std::wstring WidenBytes(std::string_view text)
{
    std::wstring wide(text.size(), L'\0');
    std::transform(text.begin(), text.end(), wide.begin(), WidenByte);
    return wide;
}

std::string NarrowBytes(std::wstring_view text, char defaultChar)
{
    std::string narrow(text.size(), '\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        NarrowByte(text[i], defaultChar, narrow[i]);
    }
    return narrow;
}

ByteCodecvt::result ByteCodecvt::do_out(state_type&, const wchar_t* from, const wchar_t* fromEnd,
                                        const wchar_t*& fromNext, char* to, char* toEnd, char*& toNext) const
{
    for (; from != fromEnd && to != toEnd; ++from, ++to) {
        // On failure the '?' is already in the buffer, but toNext stops before it, so it does not
        // count as output.
        if (!NarrowByte(*from, '?', *to)) {
            fromNext = from;
            toNext = to;
            return error;
        }
    }
    fromNext = from;
    toNext = to;
    // With 5 characters and room for 3, both pointers advance by 3 and the caller continues after
    // partial.
    return from == fromEnd ? ok : partial;
}

ByteCodecvt::result ByteCodecvt::do_in(state_type&, const char* from, const char* fromEnd, const char*& fromNext,
                                       wchar_t* to, wchar_t* toEnd, wchar_t*& toNext) const
{
    for (; from != fromEnd && to != toEnd; ++from, ++to) {
        *to = WidenByte(*from);
    }
    fromNext = from;
    toNext = to;
    return from == fromEnd ? ok : partial;
}

ByteCodecvt::result ByteCodecvt::do_unshift(state_type&, char* to, char*, char*& toNext) const
{
    toNext = to;
    return noconv;
}

int ByteCodecvt::do_length(state_type&, const char* from, const char* fromEnd, std::size_t max) const
{
    return static_cast<int>(std::min<std::size_t>(max, static_cast<std::size_t>(fromEnd - from)));
}

// The facet is made with a reference count of 0, so the locale owns and deletes it.
std::locale ByteLocale() { return std::locale(std::locale::classic(), new ByteCodecvt()); }

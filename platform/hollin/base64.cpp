/*
 * Turns a run of bytes into padded Base64 text, three bytes into four characters at a time.
 */
#include "host/base64.h"

#include <cstdint>

namespace Tarvel {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

} // namespace

std::string Base64::Encode(const char* bytes, unsigned long long count)
{
    std::string text;
    // Rounds up to whole groups, which is the exact final length: 4 bytes give (4 + 2) / 3 * 4 = 8
    // characters.
    text.reserve((count + 2) / 3 * 4);
    const auto* data = reinterpret_cast<const uint8_t*>(bytes);
    unsigned long long i = 0;
    for (; i + 3 <= count; i += 3) {
        const uint32_t group = data[i] << 16 | data[i + 1] << 8 | data[i + 2];
        text += kAlphabet[group >> 18 & 63];
        text += kAlphabet[group >> 12 & 63];
        text += kAlphabet[group >> 6 & 63];
        text += kAlphabet[group & 63];
    }
    // One or two bytes left: two or three characters, padded to four.
    if (i < count) {
        const bool two = i + 1 < count;
        // A missing second byte counts as zero bits: the single byte 0x4D gives indexes 19 and 16,
        // hence "TQ==".
        const uint32_t group = data[i] << 16 | (two ? data[i + 1] << 8 : 0);
        text += kAlphabet[group >> 18 & 63];
        text += kAlphabet[group >> 12 & 63];
        text += two ? kAlphabet[group >> 6 & 63] : '=';
        text += '=';
    }
    return text;
}

} // namespace Tarvel

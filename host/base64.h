#pragma once
// The kernel's Base64 text encoding of binary data.
#include <string>

namespace Tarvel {

// Base64 of RFC 4648 (the standard alphabet, "=" padding, no line breaks).
class Base64 {
public:
    // The text of `count` bytes from `bytes`; "" for none (`bytes` may then be null).
    static std::string Encode(const char* bytes, unsigned long long count);
};

} // namespace Tarvel

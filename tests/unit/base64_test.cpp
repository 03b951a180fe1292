// The kernel's Base64 is RFC 4648's: its test vectors, every byte value, and no bytes at all.
#include <gtest/gtest.h>

#include <string>

#include "host/base64.h"

namespace Tarvel {
namespace {

TEST(Base64Test, EncodesTheTestVectorsOfRfc4648)
{
    const struct {
        std::string bytes;
        std::string text;
    } vectors[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& v : vectors) {
        SCOPED_TRACE(v.bytes);
        EXPECT_EQ(Base64::Encode(v.bytes.data(), v.bytes.size()), v.text);
    }
}

TEST(Base64Test, UsesTheWholeAlphabetForBytesOfEveryValue)
{
    // Bytes above 0x7F must not sign-extend; 0xFB 0xFF gives the two last letters.
    const std::string high = "\xfb\xff\xbf";
    EXPECT_EQ(Base64::Encode(high.data(), high.size()), "+/+/");
    const std::string zeros(4, '\0');
    EXPECT_EQ(Base64::Encode(zeros.data(), zeros.size()), "AAAAAA==");
    std::string all;
    for (int b = 0; b < 256; ++b) {
        all += static_cast<char>(b);
    }
    const std::string text = Base64::Encode(all.data(), all.size());
    EXPECT_EQ(text.size(), 344u);
    EXPECT_EQ(text.substr(0, 8), "AAECAwQF");
    EXPECT_EQ(text.substr(336), "/P3+/w==");
}

TEST(Base64Test, NoBytesNeedNoBuffer) { EXPECT_EQ(Base64::Encode(nullptr, 0), ""); }

} // namespace
} // namespace Tarvel

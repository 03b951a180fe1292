#pragma once
// The one narrow/wide conversion of this platform: its process code page is ISO-8859-1, so a
// byte b and the wide character of value b are the same character. Every wide stream and every
// widening of kernel text on the platform goes through it, so any narrow text (UTF-8 included)
// survives a trip through wide text byte for byte.
#include <cstdint>
#include <cwchar>
#include <locale>
#include <string>
#include <string_view>

// One byte as the wide character of the same value.
inline wchar_t WidenByte(char byte)
{
    return static_cast<wchar_t>(static_cast<unsigned char>(byte));
}
// Each byte as the wide character of the same value.
std::wstring WidenBytes(std::string_view text);
// Each character up to U+00FF as the byte of the same value, any other as `defaultChar`.
std::string NarrowBytes(std::wstring_view text, char defaultChar = '?');
// One character as NarrowBytes converts it; false when it has no byte and became the default.
inline bool NarrowByte(wchar_t character, char defaultChar, char& byte)
{
    const auto code = static_cast<std::uint32_t>(character);
    byte = code <= 0xFF ? static_cast<char>(code) : defaultChar;
    return code <= 0xFF;
}

// The conversion as a stream facet: wide streams imbued with it read and write one byte per
// character. Writing a character above U+00FF is an error of the stream, as in a code page
// that cannot represent it.
class ByteCodecvt : public std::codecvt<wchar_t, char, std::mbstate_t> {
public:
    explicit ByteCodecvt(std::size_t references = 0) : codecvt(references) {}

protected:
    result do_out(state_type&, const wchar_t* from, const wchar_t* fromEnd, const wchar_t*& fromNext, char* to,
                  char* toEnd, char*& toNext) const override;
    result do_in(state_type&, const char* from, const char* fromEnd, const char*& fromNext, wchar_t* to, wchar_t* toEnd,
                 wchar_t*& toNext) const override;
    result do_unshift(state_type&, char* to, char*, char*& toNext) const override;
    int do_encoding() const noexcept override { return 1; }
    bool do_always_noconv() const noexcept override { return false; }
    int do_length(state_type&, const char* from, const char* fromEnd, std::size_t max) const override;
    int do_max_length() const noexcept override { return 1; }
};

// The classic locale with the byte conversion for wide characters.
std::locale ByteLocale();

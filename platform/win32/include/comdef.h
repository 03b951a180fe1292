#pragma once
// The COM error of the Windows runtime's compiler support, on Linux: what a COM call raises, with
// its result code and the description text it may carry.
#include <cstdint>
#include <optional>
#include <string>

using HRESULT = int32_t;
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);

// A text as COM passes it, or none at all (a null BSTR). Its narrow form is the wide text
// narrowed byte per character (byte_text.h); both forms live as long as the object.
class _bstr_t {
public:
    _bstr_t() = default;
    // A null text gives none.
    _bstr_t(const wchar_t* text);
    _bstr_t(const char* text);

    // Null when there is no text.
    operator const wchar_t*() const;
    operator const char*() const;
    // The number of characters; 0 when there is no text.
    unsigned int length() const;

private:
    std::optional<std::wstring> wide_;
    std::string narrow_;
};

// A failed COM call: its result code and, when the call left one, a description.
class _com_error {
public:
    explicit _com_error(HRESULT result, _bstr_t description = _bstr_t());

    HRESULT Error() const { return result_; }
    // The description; a _bstr_t without text when the error carries none.
    _bstr_t Description() const { return description_; }

private:
    HRESULT result_;
    _bstr_t description_;
};

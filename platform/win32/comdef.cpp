/*
 * Keeps a text in wide and narrow form at once; either constructor fills both, so the conversions
 * only hand out stored pointers.
 */
#include "comdef.h"

#include "byte_text.h"

_bstr_t::_bstr_t(const wchar_t* text)
{
    if (text != nullptr) {
        wide_ = text;
        narrow_ = NarrowBytes(*wide_);
    }
}

_bstr_t::_bstr_t(const char* text)
{
    if (text != nullptr) {
        narrow_ = text;
        wide_ = WidenBytes(narrow_);
    }
}

_bstr_t::operator const wchar_t*() const
{
    return wide_ ? wide_->c_str() : nullptr;
}

// Tests wide_, because an empty narrow_ could mean an empty text or none.
_bstr_t::operator const char*() const
{
    return wide_ ? narrow_.c_str() : nullptr;
}

unsigned int _bstr_t::length() const
{
    return wide_ ? static_cast<unsigned int>(wide_->size()) : 0;
}

_com_error::_com_error(HRESULT result, _bstr_t description) : result_(result), description_(std::move(description)) {}

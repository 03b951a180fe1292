#pragma once
// The values the out-filer adds to its document: numbers (every number of the object file is a
// double), texts (the kernel's narrow text, carried byte for byte) and the literal true.
#include <memory>
#include <string>
#include <type_traits>

#include "filer/json_wrappers.h"

namespace Tarvel::JSON {

// Adds the value under `key`; a value that the wrapper does not take is released here.
inline void AddValueUnder(Wrapper& to, const std::wstring& key, std::unique_ptr<pellow::JValue> value)
{
    if (to.AddMember(KeyedPair(key, value.get()))) {
        value.release();
    }
}

// An integer or an enumeration's number (the kernel's have 32 bits, which a double holds
// exactly). The kernel's doubles go through the out-filer instead, which refuses those that are
// not finite.
template <class Number> void AddNumber(Wrapper& to, const std::wstring& key, Number number)
{
    static_assert(std::is_integral_v<Number> || std::is_enum_v<Number>,
                  "a double goes through JSONOutFilerVisitor::AddFiniteNumber");
    AddValueUnder(to, key, std::make_unique<pellow::JDouble>(static_cast<double>(number)));
}

inline void AddText(Wrapper& to, const std::wstring& key, const std::string& text)
{
    AddValueUnder(to, key, std::make_unique<pellow::JString>(text));
}

// A text the kernel hands out as a pointer, which may be null: written as "" then.
inline void AddText(Wrapper& to, const std::wstring& key, const char* text)
{
    AddText(to, key, std::string(text != nullptr ? text : ""));
}

// The literal true or false.
inline std::unique_ptr<pellow::JValue> MakeLiteral(bool value)
{
    if (value) {
        return std::make_unique<pellow::JTrue>();
    }
    return std::make_unique<pellow::JFalse>();
}

inline void AddBoolean(Wrapper& to, const std::wstring& key, bool value)
{
    AddValueUnder(to, key, MakeLiteral(value));
}

} // namespace Tarvel::JSON

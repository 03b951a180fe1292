#pragma once
// Parsing and printing in one call each, for the tests of the wide JSON library and its users.
#include <memory>
#include <sstream>
#include <string>

#include "pellow.h"

namespace Tarvel {

// The tree of a wide text; a text that does not parse throws the library's std::string.
inline std::unique_ptr<pellow::JValue> ParsedWide(const std::wstring& text)
{
    pellow::JValue* root = nullptr;
    pellow::JFile().readStream(text.c_str(), &root);
    return std::unique_ptr<pellow::JValue>(root);
}

// The text that the library's printer writes for `value`.
inline std::wstring PrintedWide(pellow::JValue& value, bool pretty)
{
    std::wostringstream text;
    pellow::JPrintVisitor printer(text, pretty);
    value.accept(printer);
    return text.str();
}

} // namespace Tarvel

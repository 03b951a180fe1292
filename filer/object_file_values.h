#pragma once
// The values of an object file read as the kind that the in-filer needs. A value of another kind,
// or an integer that no 32-bit number holds, fails with a std::string that says where the file
// stands and what was expected there, rather than with a crash or a guess.
#include <memory>
#include <string>

#include "filer/read_location.h"
#include "host/unknown.h"
#include "pellow.h"

namespace Tarvel::ObjectFile {

// Each reads `value` (null for JSON null), which stands at `where` or, with `key`, at the value of
// `key` one step below it.
pellow::JObject* AsObject(pellow::JValue* value, const ReadLocation& where, const std::wstring* key = nullptr);
pellow::JArray* AsArray(pellow::JValue* value, const ReadLocation& where, const std::wstring* key = nullptr);
std::string AsText(pellow::JValue* value, const ReadLocation& where, const std::wstring* key = nullptr);
double AsNumber(pellow::JValue* value, const ReadLocation& where, const std::wstring* key = nullptr);
// The number as the library's 32-bit integer read gives it (truncated toward zero; from 2^31 to
// 2^32 - 1 the unsigned value's bit pattern).
int AsInteger(pellow::JValue* value, const ReadLocation& where, const std::wstring* key = nullptr);
// True for the literal true and for a number whose integer is 1; false for the literal false
// and any other number.
bool AsFlag(pellow::JValue* value, const ReadLocation& where, const std::wstring* key = nullptr);

// The error for a value that is not what the reader expected ("an object", "four pairs", ...).
[[noreturn]] void ThrowUnexpected(const std::string& found, const std::string& expected, const ReadLocation& where,
                                  const std::wstring* key = nullptr);
// What a value is, as a text names it: "an object", "a number", "null", ...
std::string KindOf(const pellow::JValue* value);

// Runs `call`, a kernel operation on what the file holds at `where` (or at `key` one step below
// it), and gives its result. A kernel error that it raises passes on as a kernel error whose text
// adds that place, so that it names where the file stands as the reader's own errors do.
template <class Call>
decltype(auto) AtPlace(const Call& call, const ReadLocation& where, const std::wstring* key = nullptr)
{
    try {
        return call();
    } catch (TRException* error) {
        const std::unique_ptr<TRException> raised(error);
        throw new TRException(raised->GetText() + " The object file holds it at " + where.Describe(key) + ".");
    }
}

} // namespace Tarvel::ObjectFile

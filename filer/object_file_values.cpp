#include "filer/object_file_values.h"

#include <cmath>

#include "byte_text.h"

namespace Tarvel::ObjectFile {

namespace {

template <class Kind>
Kind* As(pellow::JValue* value, const char* expected, const ReadLocation& where, const std::wstring* key)
{
    auto* held = dynamic_cast<Kind*>(value);
    if (held == nullptr) {
        ThrowUnexpected(KindOf(value), expected, where, key);
    }
    return held;
}

} // namespace

std::string KindOf(const pellow::JValue* value)
{
    if (value == nullptr) {
        return "null";
    }
    if (dynamic_cast<const pellow::JObject*>(value) != nullptr) {
        return "an object";
    }
    if (dynamic_cast<const pellow::JArray*>(value) != nullptr) {
        return "an array";
    }
    if (dynamic_cast<const pellow::JString*>(value) != nullptr) {
        return "a text";
    }
    if (const auto* number = dynamic_cast<const pellow::JDouble*>(value)) {
        return "the number " + NarrowBytes(pellow::JDouble(number->get_double()).toString());
    }
    return dynamic_cast<const pellow::JTrue*>(value) != nullptr ? "true" : "false";
}

void ThrowUnexpected(const std::string& found, const std::string& expected, const ReadLocation& where,
                     const std::wstring* key)
{
    throw "The object file holds " + found + " at " + where.Describe(key) + " where " + expected + " is expected.";
}

pellow::JObject* AsObject(pellow::JValue* value, const ReadLocation& where, const std::wstring* key)
{
    return As<pellow::JObject>(value, "an object", where, key);
}

pellow::JArray* AsArray(pellow::JValue* value, const ReadLocation& where, const std::wstring* key)
{
    return As<pellow::JArray>(value, "an array", where, key);
}

std::string AsText(pellow::JValue* value, const ReadLocation& where, const std::wstring* key)
{
    return As<pellow::JString>(value, "a text", where, key)->get_string();
}

double AsNumber(pellow::JValue* value, const ReadLocation& where, const std::wstring* key)
{
    return As<pellow::JDouble>(value, "a number", where, key)->get_double();
}

int AsInteger(pellow::JValue* value, const ReadLocation& where, const std::wstring* key)
{
    const pellow::JDouble* number = As<pellow::JDouble>(value, "a 32-bit integer", where, key);
    // The range of the library's read, checked here first so that the error can say where.
    const double whole = std::trunc(number->get_double());
    if (!(whole >= -2147483648.0 && whole <= 4294967295.0)) {
        ThrowUnexpected(KindOf(value), "a 32-bit integer", where, key);
    }
    return number->get_int();
}

bool AsFlag(pellow::JValue* value, const ReadLocation& where, const std::wstring* key)
{
    if (dynamic_cast<pellow::JTrue*>(value) != nullptr) {
        return true;
    }
    if (dynamic_cast<pellow::JFalse*>(value) != nullptr) {
        return false;
    }
    if (dynamic_cast<pellow::JDouble*>(value) == nullptr) {
        ThrowUnexpected(KindOf(value), "true, false or a number", where, key);
    }
    return AsInteger(value, where, key) == 1;
}

} // namespace Tarvel::ObjectFile

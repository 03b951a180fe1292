/*
 * Checks parsed JSON values against the kind a reader needs before handing them on. Object, array,
 * text and number reads share one template that tests the kind, then casts or throws; AsInteger
 * adds a range check, and AsFlag falls back on AsInteger for numbers. Failures go through
 * ThrowUnexpected, which joins the description from KindOf with the place from ReadLocation.
 */
#include "filer/object_file_values.h"

#include <cmath>
#include <type_traits>
#include <typeinfo>

#include "byte_text.h"

namespace Tarvel::ObjectFile {

namespace {

// Whether the value is of that kind. The leaf kinds are final classes, so that their type alone
// tells them, which costs less than a cast through the hierarchy.
template <class Kind> bool Is(const pellow::JValue* value)
{
    if constexpr (std::is_same_v<Kind, pellow::JObject>) {
        return value != nullptr && const_cast<pellow::JValue*>(value)->get_jobject() != nullptr;
    } else if constexpr (std::is_same_v<Kind, pellow::JArray>) {
        return value != nullptr && const_cast<pellow::JValue*>(value)->get_jarray() != nullptr;
    } else {
        // The exact type comparison below would miss a derived class, so a kind that is not final
        // must not compile.
        static_assert(std::is_final_v<Kind>);
        return value != nullptr && typeid(*value) == typeid(Kind);
    }
}

template <class Kind>
Kind* As(pellow::JValue* value, const char* expected, const ReadLocation& where, const std::wstring* key)
{
    if (!Is<Kind>(value)) {
        ThrowUnexpected(KindOf(value), expected, where, key);
    }
    // The cast itself checks nothing; it relies on the test above, whose failure branch never
    // returns.
    return static_cast<Kind*>(value);
}

} // namespace

std::string KindOf(const pellow::JValue* value)
{
    if (value == nullptr) {
        return "null";
    }
    if (Is<pellow::JObject>(value)) {
        return "an object";
    }
    if (Is<pellow::JArray>(value)) {
        return "an array";
    }
    if (Is<pellow::JString>(value)) {
        return "a text";
    }
    if (Is<pellow::JDouble>(value)) {
        return "the number " +
               NarrowBytes(pellow::JDouble(static_cast<const pellow::JDouble*>(value)->get_double()).toString());
    }
    // The literals are what remains here, so a further value kind would need its own test above or
    // be reported as "false".
    return Is<pellow::JTrue>(value) ? "true" : "false";
}

void ThrowUnexpected(const std::string& found, const std::string& expected, const ReadLocation& where,
                     const std::wstring* key)
{
    // The thrown object is a std::string, so a handler for std::exception does not catch it.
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
    // Written as a negated "in range" so that NaN, which fails both comparisons, is refused too.
    // Truncation comes first: 4294967295.7 passes, 4294967296 throws.
    if (!(whole >= -2147483648.0 && whole <= 4294967295.0)) {
        ThrowUnexpected(KindOf(value), "a 32-bit integer", where, key);
    }
    return number->get_int();
}

bool AsFlag(pellow::JValue* value, const ReadLocation& where, const std::wstring* key)
{
    if (Is<pellow::JTrue>(value)) {
        return true;
    }
    if (Is<pellow::JFalse>(value)) {
        return false;
    }
    if (!Is<pellow::JDouble>(value)) {
        ThrowUnexpected(KindOf(value), "true, false or a number", where, key);
    }
    // The fraction is dropped before the comparison: 1.9 gives true, 0.5 and 2 give false, and a
    // number beyond 32 bits throws.
    return AsInteger(value, where, key) == 1;
}

} // namespace Tarvel::ObjectFile

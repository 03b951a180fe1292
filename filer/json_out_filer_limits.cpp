// What the object file cannot carry, and the error that ends an export which would need it: a
// number that is not finite, which JSON has no form for.
#include <cmath>

#include "byte_text.h"
#include "filer/document_values.h"
#include "filer/error_texts.h"
#include "filer/json_out_filer_visitor.h"
#include "host/services.h"

namespace Tarvel {

namespace {

// The kind of kernel message of the filer's errors.
constexpr int kErrorMessageKind = 15;

std::string NonFiniteText(double number)
{
    if (std::isnan(number)) {
        return "NaN";
    }
    return number < 0 ? "-infinity" : "infinity";
}

// The object's full name; its name alone when reading the names raises a COM error, so that
// reporting one error never raises another.
std::string FullNameForMessage(const TRObject& object)
{
    try {
        return object.GetFullName();
    } catch (const _com_error&) {
        return NameForMessage(object);
    }
}

} // namespace

void JSONOutFilerVisitor::AddFiniteNumber(JSON::Wrapper& to, const std::wstring& key, double number)
{
    JSON::AddValueUnder(to, key, std::make_unique<pellow::JDouble>(FiniteNumber(number, key)));
}

double JSONOutFilerVisitor::FiniteNumber(double number, const std::wstring& key) const
{
    if (!std::isfinite(number)) {
        StopExport("its \"" + NarrowBytes(key) + "\" is " + NonFiniteText(number) +
                   ", and the object file holds finite numbers only.");
    }
    return number;
}

void JSONOutFilerVisitor::StopExport(const std::string& reason) const
{
    std::string place;
    if (place_.member != nullptr) {
        const std::string name = NameForMessage(*place_.member);
        place = (name.empty() ? "A member without a name" : "The member \"" + name + "\"") + " in \"" +
                GetCurrentPath() + "\"";
    } else if (place_.object != nullptr) {
        place = "The object \"" + FullNameForMessage(*place_.object) + "\"";
    } else {
        place = "The document";
    }
    throw Grundklasse::Message(place + " cannot be exported: " + reason, kErrorMessageKind);
}

} // namespace Tarvel

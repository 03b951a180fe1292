#pragma once
// What the rapidjson baselines of the graphic converters' benchmarks share: numbers rounded as the
// converters round them, and a StringBuffer kept from document to document whose text is
// delivered into the caller's stream.
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "json/rapidjson.h"

namespace QuilletBench {

// Rounded to 6 decimal places as the converters round; null where the number is not finite.
inline void WriteRounded(rapidjson::Writer<rapidjson::StringBuffer>& writer, double x)
{
    const double scaled = x * 1e6;
    const double rounded = std::isfinite(scaled) ? std::floor(scaled + 0.5) / 1e6 : x;
    if (std::isfinite(rounded)) {
        writer.Double(rounded);
    } else {
        writer.Null();
    }
}

// The text appended to what the stream holds in one copy, as the converters deliver into a stream
// that holds text already: the stream's string taken out, room made for the text, the text
// appended and the string put back.
inline void Deliver(std::ostringstream& out, std::string_view text)
{
    std::string held = std::move(out).str();
    held.reserve(held.size() + text.size());
    held.append(text);
    out.str(std::move(held));
    out.seekp(0, std::ios_base::end);
}

// The document that `write` writes into `kept`, which is cleared first and keeps its memory as a
// user of rapidjson who writes document after document keeps it, delivered into a new stream
// whose text is handed over, as the converters' emission is.
inline std::string DeliveredText(rapidjson::StringBuffer& kept,
                                 const std::function<void(rapidjson::StringBuffer&)>& write)
{
    kept.Clear();
    write(kept);
    std::ostringstream out;
    Deliver(out, std::string_view(kept.GetString(), kept.GetSize()));
    return std::move(out).str();
}

} // namespace QuilletBench

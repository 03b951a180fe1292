#include "graphic/graphic_json_writer.h"

#include <cmath>
#include <cstring>

#include "json/json_utilities.h"

namespace Tarvel {

namespace {

// The length up to the first NUL, where the kernel's texts end.
rapidjson::SizeType TextLength(const std::string& text)
{
    return static_cast<rapidjson::SizeType>(std::strlen(text.c_str()));
}

} // namespace

void GraphicJsonWriter::Key(const std::string& key)
{
    writer_.Key(key.c_str(), TextLength(key));
}

void GraphicJsonWriter::Text(const std::string& text)
{
    writer_.String(text.c_str(), TextLength(text));
}

// rapidjson's writer refuses NaN and infinity without writing anything, which would leave a key
// without a value.
void GraphicJsonWriter::Number(double value)
{
    const double rounded = JsonUtilities::Round(value);
    if (std::isfinite(rounded)) {
        writer_.Double(rounded);
    } else {
        writer_.Null();
    }
}

void GraphicJsonWriter::Ints(std::initializer_list<int32_t> values)
{
    writer_.StartArray();
    for (const int32_t value : values) {
        writer_.Int(value);
    }
    writer_.EndArray();
}

void GraphicJsonWriter::Numbers(std::initializer_list<double> values)
{
    writer_.StartArray();
    for (const double value : values) {
        Number(value);
    }
    writer_.EndArray();
}

} // namespace Tarvel

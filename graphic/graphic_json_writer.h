#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>

#include "host/graphic_geometry.h"
#include "json/chunked_output.h"
#include "json/rapidjson.h"

namespace Tarvel {

// Writes graphic JSON straight through rapidjson's writer, value by value, as the text of a
// document built with the JSON helpers would read: keys and texts up to their first NUL, doubles
// rounded with the process-wide rounding factor and written as null when they are not finite.
// Borrows the output that receives the text.
class GraphicJsonWriter {
public:
    explicit GraphicJsonWriter(ChunkedOutput& output) : writer_(output) {}

    void StartObject() { writer_.StartObject(); }
    void EndObject() { writer_.EndObject(); }
    void StartArray() { writer_.StartArray(); }
    void EndArray() { writer_.EndArray(); }
    void Key(const std::string& key);

    void Int(int32_t value) { writer_.Int(value); }
    void Bool(bool value) { writer_.Bool(value); }
    void Text(const std::string& text);
    // Rounded.
    void Number(double value);

    // Arrays of their values: integers as they are, doubles rounded.
    void Ints(std::initializer_list<int32_t> values);
    void Numbers(std::initializer_list<double> values);
    void Position(const TRGrPosition& p) { Numbers({p.x, p.y, p.z}); }
    void Direction(const TRGrVector& v) { Numbers({v.x, v.y, v.z}); }
    void Point(const TRPoint3d& p) { Numbers({p.GetX(), p.GetY(), p.GetZ()}); }

private:
    rapidjson::Writer<ChunkedOutput> writer_;
};

} // namespace Tarvel

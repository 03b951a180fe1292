#pragma once
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "structure/stream_sink.h"
#include "json/chunked_output.h"
#include "json/rapidjson.h"

namespace Tarvel {

// Writes the text of a structure export as it is walked, indented by four spaces (every member
// and element on its own line) or without any whitespace, and passes it on to a sink in pieces of
// fixed size. The text is byte for byte the one rapidjson's writer and pretty writer give for the
// same values: the same separators and indentation, texts escaped alike, numbers written by
// rapidjson's own number functions. It is written straight into the pieces, constant keys whole.
class JsonEmitter {
public:
    JsonEmitter(bool pretty, PieceSink sink);
    JsonEmitter(const JsonEmitter&) = delete;
    JsonEmitter& operator=(const JsonEmitter&) = delete;

    void StartObject() { Open('{', false); }
    void EndObject() { Close('}'); }
    void StartArray() { Open('[', true); }
    void EndArray() { Close(']'); }
    // The key is written up to its first NUL, as the values' keys are.
    void Key(std::string_view key) { String(key); }
    // One of this module's constant keys, which hold nothing to escape.
    template <std::size_t N> void Key(const char (&key)[N]) { Constant<N - 1>(key); }
    // The decimal text of the number as a key: digits without leading zeros, "-" before a
    // negative number.
    void NumberKey(int32_t number);
    void Int(int32_t value);
    // The double unchanged; null when it is not finite, which JSON cannot hold.
    void Double(double value);
    void Bool(bool value);
    void Null();
    // The text up to its first NUL, where the kernel's texts end.
    void String(std::string_view text);
    void String(const char* text) { String(std::string_view(text)); }
    // One of this module's constant texts, which hold nothing to escape.
    template <std::size_t N> void String(const char (&text)[N]) { Constant<N - 1>(text); }
    // A value built as a rapidjson value, whole (its texts with every character they hold).
    void Write(const Value& value);
    // Every member of the object, as if they stood in the object being written.
    void WriteMembers(const Value& object);
    // Passes on the rest of the text; before, the sink has received whole pieces only.
    void Finish();

private:
    // An open object or array and the number of keys and values written into it so far.
    struct Level {
        bool inArray;
        std::size_t count;
    };
    class ValueHandler;

    // What stands before a value or a key: the separator after the one before it and, indented,
    // the line break and the indentation.
    void Prefix();
    void Indent();
    void Open(char bracket, bool inArray);
    void Close(char bracket);
    // A text in quotes as it is: its length is known where it is written, so it is copied whole.
    template <std::size_t Length> void Constant(const char* text)
    {
        Prefix();
        char* place = output_.Room(Length + 2);
        *place = '"';
        std::memcpy(place + 1, text, Length);
        place[Length + 1] = '"';
        output_.Commit(place + Length + 2);
    }
    // The text in quotes, escaped as rapidjson escapes it; with `toNul`, only up to its first NUL.
    void Text(std::string_view text, bool toNul);
    // A literal (true, false, null), unquoted.
    void Bare(const char* text, std::size_t length);
    // A number that `toText` writes into room of that size.
    template <class Number, class ToText> void WriteNumber(Number value, std::size_t room, ToText toText);

    bool pretty_;
    std::vector<Level> levels_;
    ChunkedOutput output_;
};

} // namespace Tarvel

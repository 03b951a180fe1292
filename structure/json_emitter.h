#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "structure/stream_sink.h"
#include "json/chunked_output.h"
#include "json/rapidjson.h"

namespace Tarvel {

// Writes the text of a structure export as it is walked, indented by four spaces (every member
// and element on its own line) or without any whitespace, and passes it on to a sink in pieces of
// fixed size. Values are written as rapidjson writes them, one by one as the walk reads them from
// the kernel or whole where a document part exists, so the text is the one the whole document
// would give.
class JsonEmitter {
public:
    JsonEmitter(bool pretty, PieceSink sink);
    JsonEmitter(const JsonEmitter&) = delete;
    JsonEmitter& operator=(const JsonEmitter&) = delete;

    void StartObject();
    void EndObject();
    void StartArray();
    void EndArray();
    // The key is written up to its first NUL, as the values' keys are.
    void Key(std::string_view key);
    // One of this module's constant keys, which hold no NUL.
    template <std::size_t N> void Key(const char (&key)[N]) { WholeKey(std::string_view(key, N - 1)); }
    void Int(int32_t value);
    // The double unchanged; null when it is not finite, which JSON cannot hold.
    void Double(double value);
    void Bool(bool value);
    void Null();
    // The text up to its first NUL, where the kernel's texts end.
    void String(std::string_view text);
    void String(const char* text) { WholeString(text); }
    // One of this module's constant texts, which hold no NUL.
    template <std::size_t N> void String(const char (&text)[N]) { WholeString(std::string_view(text, N - 1)); }
    void Write(const Value& value);
    // Every member of the object, as if they stood in the object being written.
    void WriteMembers(const Value& object);
    // Passes on the rest of the text; before, the sink has received whole pieces only.
    void Finish();

private:
    template <class Call> void Each(Call&& call);
    void WholeKey(std::string_view key);
    void WholeString(std::string_view text);

    ChunkedOutput output_;
    std::optional<rapidjson::Writer<ChunkedOutput>> compact_;
    std::optional<rapidjson::PrettyWriter<ChunkedOutput>> pretty_;
};

} // namespace Tarvel

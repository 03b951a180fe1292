#pragma once
#include <optional>
#include <string_view>

#include "json/rapidjson.h"

namespace Tarvel {

// Writes the text of a structure export into one buffer as it is walked, indented by four
// spaces (every member and element on its own line) or without any whitespace. Values are
// written as rapidjson writes them, so the text is the one the whole document would give.
class JsonEmitter {
public:
    explicit JsonEmitter(bool pretty);
    JsonEmitter(const JsonEmitter&) = delete;
    JsonEmitter& operator=(const JsonEmitter&) = delete;

    void StartObject();
    void EndObject();
    void StartArray();
    void EndArray();
    // The key is written up to its first NUL, as the values' keys are.
    void Key(std::string_view key);
    void Int(int value);
    void Write(const Value& value);
    // Every member of the object, as if they stood in the object being written.
    void WriteMembers(const Value& object);
    // Text that is already JSON, in this emitter's layout at the place it is written.
    void Raw(std::string_view json, rapidjson::Type type);

    std::string_view Text() const { return {buffer_.GetString(), buffer_.GetSize()}; }

private:
    template <class Call> void Each(Call&& call);

    rapidjson::StringBuffer buffer_;
    std::optional<rapidjson::Writer<rapidjson::StringBuffer>> compact_;
    std::optional<rapidjson::PrettyWriter<rapidjson::StringBuffer>> pretty_;
};

} // namespace Tarvel

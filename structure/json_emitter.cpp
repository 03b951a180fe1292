#include "structure/json_emitter.h"

#include <cmath>
#include <utility>

namespace Tarvel {

JsonEmitter::JsonEmitter(bool pretty, PieceSink sink) : output_(std::move(sink))
{
    if (pretty) {
        pretty_.emplace(output_);
        pretty_->SetIndent(' ', 4);
    } else {
        compact_.emplace(output_);
    }
}

template <class Call> void JsonEmitter::Each(Call&& call)
{
    if (pretty_) {
        call(*pretty_);
    } else {
        call(*compact_);
    }
}

void JsonEmitter::StartObject()
{
    Each([](auto& writer) { writer.StartObject(); });
}

void JsonEmitter::EndObject()
{
    Each([](auto& writer) { writer.EndObject(); });
}

void JsonEmitter::StartArray()
{
    Each([](auto& writer) { writer.StartArray(); });
}

void JsonEmitter::EndArray()
{
    Each([](auto& writer) { writer.EndArray(); });
}

namespace {

// Kernel texts and keys are short: a plain scan costs less than a call to search them.
std::string_view UpToNul(std::string_view text)
{
    for (std::size_t length = 0; length < text.size(); ++length) {
        if (text[length] == '\0') {
            return text.substr(0, length);
        }
    }
    return text;
}

} // namespace

void JsonEmitter::Key(std::string_view key)
{
    WholeKey(UpToNul(key));
}

void JsonEmitter::WholeKey(std::string_view key)
{
    Each([key](auto& writer) { writer.Key(key.data(), static_cast<rapidjson::SizeType>(key.size())); });
}

void JsonEmitter::Int(int32_t value)
{
    Each([value](auto& writer) { writer.Int(value); });
}

void JsonEmitter::Double(double value)
{
    if (std::isfinite(value)) {
        Each([value](auto& writer) { writer.Double(value); });
    } else {
        Null();
    }
}

void JsonEmitter::Bool(bool value)
{
    Each([value](auto& writer) { writer.Bool(value); });
}

void JsonEmitter::Null()
{
    Each([](auto& writer) { writer.Null(); });
}

void JsonEmitter::String(std::string_view text)
{
    WholeString(UpToNul(text));
}

void JsonEmitter::WholeString(std::string_view text)
{
    Each([text](auto& writer) { writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size())); });
}

void JsonEmitter::Write(const Value& value)
{
    Each([&value](auto& writer) { value.Accept(writer); });
}

void JsonEmitter::WriteMembers(const Value& object)
{
    Each([&object](auto& writer) {
        const auto members = object.MemberBegin();
        for (rapidjson::SizeType index = 0; index < object.MemberCount(); ++index) {
            writer.Key(members[index].name.GetString(), members[index].name.GetStringLength());
            members[index].value.Accept(writer);
        }
    });
}

void JsonEmitter::Finish()
{
    output_.Flush();
}

} // namespace Tarvel

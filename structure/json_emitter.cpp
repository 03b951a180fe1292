#include "structure/json_emitter.h"

#include <utility>

namespace Tarvel {

JsonEmitter::JsonEmitter(bool pretty, std::function<void(std::string_view piece)> sink) : output_(std::move(sink))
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

void JsonEmitter::Key(std::string_view key)
{
    const std::string_view text = key.substr(0, key.find('\0'));
    Each([text](auto& writer) { writer.Key(text.data(), static_cast<rapidjson::SizeType>(text.size())); });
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

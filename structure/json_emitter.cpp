#include "structure/json_emitter.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "json/direct_numbers.h"

namespace Tarvel {

namespace {

constexpr int kIndent = 4;
constexpr std::size_t kFirstLevels = 32;
// The most room a number of each kind takes, as rapidjson's writer reserves it.
constexpr std::size_t kUintRoom = 10;
constexpr std::size_t kInt64Room = 21;
constexpr std::size_t kUint64Room = 20;
constexpr int kMaxDecimalPlaces = rapidjson::Writer<ChunkedOutput>::kDefaultMaxDecimalPlaces;

// rapidjson's escapes: the two-character ones, 'u' for \u00XX, 0 for a byte written as it is.
constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr char kEscapes[256] = {
    'u', 'u', 'u', 'u', 'u', 'u', 'u', 'u', 'b', 't', 'n', 'u', 'f', 'r', 'u', 'u', // 0x00
    'u', 'u', 'u', 'u', 'u', 'u', 'u', 'u', 'u', 'u', 'u', 'u', 'u', 'u', 'u', 'u', // 0x10
    0,   0,   '"', 0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   // 0x20
    0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   // 0x30
    0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   // 0x40
    0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   '\\'                // 0x50, the rest 0
};

constexpr uint64_t kEachByte = 0x0101010101010101u;
constexpr uint64_t kHighBits = 0x8080808080808080u;

// Whether a byte of the word is zero, exactly (the bits of the bytes above the first such byte may
// be set too).
constexpr uint64_t ZeroBytes(uint64_t word)
{
    return (word - kEachByte) & ~word & kHighBits;
}

// Whether one of the eight characters has an escape: a control character, '"' or '\\'.
constexpr bool NeedsEscape(uint64_t word)
{
    const uint64_t control = (word - kEachByte * 0x20) & ~word & kHighBits;
    return (control | ZeroBytes(word ^ (kEachByte * '"')) | ZeroBytes(word ^ (kEachByte * '\\'))) != 0;
}

} // namespace

// rapidjson's handler of a value's parts, writing each through the emitter.
class JsonEmitter::ValueHandler {
public:
    explicit ValueHandler(JsonEmitter& emitter) : emitter_(emitter) {}

    bool Null()
    {
        emitter_.Null();
        return true;
    }
    bool Bool(bool value)
    {
        emitter_.Bool(value);
        return true;
    }
    bool Int(int value)
    {
        emitter_.Int(value);
        return true;
    }
    bool Uint(unsigned value)
    {
        emitter_.WriteNumber(value, kUintRoom, &rapidjson::internal::u32toa);
        return true;
    }
    bool Int64(int64_t value)
    {
        emitter_.WriteNumber(value, kInt64Room, &rapidjson::internal::i64toa);
        return true;
    }
    bool Uint64(uint64_t value)
    {
        emitter_.WriteNumber(value, kUint64Room, &rapidjson::internal::u64toa);
        return true;
    }
    bool Double(double value)
    {
        emitter_.Double(value);
        return true;
    }
    bool String(const char* text, rapidjson::SizeType length, bool)
    {
        emitter_.Prefix();
        emitter_.Text(std::string_view(text, length), false);
        return true;
    }
    bool Key(const char* text, rapidjson::SizeType length, bool copy) { return String(text, length, copy); }
    bool StartObject()
    {
        emitter_.StartObject();
        return true;
    }
    bool EndObject(rapidjson::SizeType)
    {
        emitter_.EndObject();
        return true;
    }
    bool StartArray()
    {
        emitter_.StartArray();
        return true;
    }
    bool EndArray(rapidjson::SizeType)
    {
        emitter_.EndArray();
        return true;
    }

private:
    JsonEmitter& emitter_;
};

JsonEmitter::JsonEmitter(bool pretty, PieceSink sink) : pretty_(pretty), output_(std::move(sink))
{
    levels_.reserve(kFirstLevels);
}

void JsonEmitter::Prefix()
{
    if (levels_.empty()) {
        return;
    }
    Level& level = levels_.back();
    // In an object, even counts stand before a key, odd ones before its value.
    const bool beforeKey = !level.inArray && level.count % 2 == 0;
    if (!pretty_) {
        if (level.count > 0) {
            output_.Put(level.inArray || beforeKey ? ',' : ':');
        }
    } else if (level.inArray || beforeKey) {
        if (level.count > 0) {
            output_.Put(',');
        }
        output_.Put('\n');
        Indent();
    } else {
        output_.Put(':');
        output_.Put(' ');
    }
    ++level.count;
}

void JsonEmitter::Indent()
{
    const std::size_t count = levels_.size() * kIndent;
    char* place = output_.Room(count);
    std::memset(place, ' ', count);
    output_.Commit(place + count);
}

void JsonEmitter::Open(char bracket, bool inArray)
{
    Prefix();
    levels_.push_back({inArray, 0});
    output_.Put(bracket);
}

void JsonEmitter::Close(char bracket)
{
    const bool empty = levels_.back().count == 0;
    levels_.pop_back();
    if (pretty_ && !empty) {
        output_.Put('\n');
        Indent();
    }
    output_.Put(bracket);
    if (levels_.empty()) {
        // The end of the text, where rapidjson's writers flush their stream.
        output_.Flush();
    }
}

void JsonEmitter::Text(std::string_view text, bool toNul)
{
    // Room for the longest escape of every character, as rapidjson reserves it.
    char* place = output_.Room(2 + text.size() * 6);
    *place++ = '"';
    const char* next = text.data();
    const char* const end = next + text.size();
    // Most texts need no escape: eight characters at a time are copied as they are until a word
    // holds one that does.
    for (; end - next >= 8; next += 8, place += 8) {
        uint64_t word;
        std::memcpy(&word, next, sizeof word);
        if (NeedsEscape(word)) {
            break;
        }
        std::memcpy(place, &word, sizeof word);
    }
    for (; next != end; ++next) {
        const auto byte = static_cast<unsigned char>(*next);
        const char escape = kEscapes[byte];
        if (escape == 0) {
            *place++ = *next;
            continue;
        }
        if (byte == 0 && toNul) {
            break;
        }
        *place++ = '\\';
        *place++ = escape;
        if (escape == 'u') {
            *place++ = '0';
            *place++ = '0';
            *place++ = kHexDigits[byte >> 4];
            *place++ = kHexDigits[byte & 0xF];
        }
    }
    *place++ = '"';
    output_.Commit(place);
}

void JsonEmitter::Bare(const char* text, std::size_t length)
{
    Prefix();
    char* place = output_.Room(length);
    std::memcpy(place, text, length);
    output_.Commit(place + length);
}

template <class Number, class ToText> void JsonEmitter::WriteNumber(Number value, std::size_t room, ToText toText)
{
    Prefix();
    char* place = output_.Room(room);
    output_.Commit(toText(value, place));
}

void JsonEmitter::NumberKey(int32_t number)
{
    Prefix();
    char* place = output_.Room(kIntRoom + 2);
    *place = '"';
    place = rapidjson::internal::i32toa(number, place + 1);
    *place = '"';
    output_.Commit(place + 1);
}

void JsonEmitter::Int(int32_t value)
{
    Prefix();
    WriteIntDirectly(output_, value);
}

void JsonEmitter::Double(double value)
{
    if (!std::isfinite(value)) {
        Null();
        return;
    }
    Prefix();
    WriteDoubleDirectly(output_, value, kMaxDecimalPlaces);
}

void JsonEmitter::Bool(bool value)
{
    if (value) {
        Bare("true", 4);
    } else {
        Bare("false", 5);
    }
}

void JsonEmitter::Null()
{
    Bare("null", 4);
}

void JsonEmitter::String(std::string_view text)
{
    Prefix();
    Text(text, true);
}

void JsonEmitter::Write(const Value& value)
{
    ValueHandler handler(*this);
    value.Accept(handler);
}

void JsonEmitter::WriteMembers(const Value& object)
{
    ValueHandler handler(*this);
    for (auto member = object.MemberBegin(); member != object.MemberEnd(); ++member) {
        handler.Key(member->name.GetString(), member->name.GetStringLength(), false);
        member->value.Accept(handler);
    }
}

void JsonEmitter::Finish()
{
    output_.Flush();
}

} // namespace Tarvel

#include "graphic/container_text.h"

#include <atomic>
#include <new>
#include <string_view>
#include <utility>

#include "graphic/graphic_keys.h"

namespace Tarvel {

using namespace GraphicJson;

namespace {

// The text passes from the writer to its string in pieces of this size, which stay in the
// processor's first-level cache.
constexpr std::size_t kPieceSize = 16384;

// The length of the last document that a JSON converter of the process emitted: all the process
// keeps between exports.
std::atomic<std::size_t> lastLength{0};

// Room for as long a text as the last one. Only room: its pages are the system's until written,
// and where it cannot be had, the text grows as it needs instead.
void ReserveAsLastTime(std::string& text)
{
    try {
        text.reserve(lastLength.load(std::memory_order_relaxed));
    } catch (const std::bad_alloc&) {
    }
}

// Gives back the room reserved for a longer text than this one became, so that the string that
// leaves with the caller holds at most twice its length, as one grown by doubling would.
void FitToLength(std::string& text)
{
    if (text.capacity() / 2 > text.size()) {
        text.shrink_to_fit();
    }
}

// Whether the stream writes into its own string buffer (a caller may have given it another) with
// the put position at the end of what that holds.
bool PutsAtTheEndOfItsString(std::ostringstream& out)
{
    return static_cast<std::ostream&>(out).rdbuf() == out.rdbuf() &&
           out.tellp() == std::streampos(static_cast<std::streamoff>(out.view().size()));
}

// Inserts the text as `out << text` does and tells whether it is in the stream. Where the put
// position is at the end of what the stream holds, in a stream ready for output, with no tied
// stream to flush and no padding to do, the stream's text followed by this one is the same
// result: a stream that holds no text yet takes the string itself, without a copy; behind earlier
// text it is appended in one allocation and one copy, where the insertion operator would grow the
// stream's buffer step by step, copying the text at each step. A stream that is not ready for
// output takes nothing, also where it does not say so by failing (one at its end, say).
bool Insert(std::ostringstream& out, std::string& text)
{
    if (!out.good()) {
        out << text;
        return false;
    }
    if (out.tie() != nullptr || out.width() > static_cast<std::streamsize>(text.size()) ||
        !PutsAtTheEndOfItsString(out)) {
        out << text;
        return !out.fail();
    }
    if (out.view().empty()) {
        FitToLength(text);
        out.str(std::move(text));
    } else {
        std::string held = std::move(out).str();
        try {
            held.reserve(held.size() + text.size());
            held.append(text);
        } catch (...) {
            out.str(std::move(held));
            out.seekp(0, std::ios_base::end);
            throw;
        }
        out.str(std::move(held));
    }
    out.seekp(0, std::ios_base::end);
    out.width(0);
    return true;
}

// "key": as rapidjson writes a member's key.
void PutKey(ChunkedOutput& output, const std::string& key)
{
    // A key alone is a text value to the writer: quoted and escaped as in a member.
    GraphicJsonWriter(output).Text(key);
    output.Put(':');
}

} // namespace

ContainerText::ContainerText() : output_([this](std::string_view piece) { text_.append(piece); }, kPieceSize) {}

void ContainerText::Append(const std::function<void(GraphicJsonWriter&)>& write)
{
    if (containers_ == 0) {
        ReserveAsLastTime(text_);
    }
    Extend([&](ChunkedOutput& output) {
        if (containers_ == 0) {
            output.Put('{');
            PutKey(output, kContainersKey);
            output.Put('[');
        } else {
            output.Put(',');
        }
        GraphicJsonWriter writer(output);
        write(writer);
    });
    ++containers_;
}

void ContainerText::Emit(std::ostringstream& out, int version)
{
    const std::size_t mark = text_.size();
    Extend([&](ChunkedOutput& output) {
        if (containers_ == 0) {
            output.Put('{');
        } else {
            output.Put(']');
            output.Put(',');
        }
        PutKey(output, kPropertiesKey);
        GraphicJsonWriter properties(output);
        properties.StartObject();
        properties.Key(kVersionKey);
        properties.Int(version);
        properties.EndObject();
        output.Put('}');
    });
    const std::size_t length = text_.size();
    bool inserted = false;
    try {
        inserted = Insert(out, text_);
    } catch (...) {
        text_.resize(mark);
        throw;
    }
    if (!inserted) {
        text_.resize(mark);
        return;
    }
    lastLength.store(length, std::memory_order_relaxed);
    Clear();
}

void ContainerText::Clear()
{
    output_.Drop();
    std::string().swap(text_);
    containers_ = 0;
}

void ContainerText::Extend(const std::function<void(ChunkedOutput&)>& write)
{
    const std::size_t mark = text_.size();
    try {
        write(output_);
        output_.Flush();
    } catch (...) {
        output_.Drop();
        text_.resize(mark);
        throw;
    }
}

} // namespace Tarvel

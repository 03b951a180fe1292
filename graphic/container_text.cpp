#include "graphic/container_text.h"

#include <string_view>
#include <utility>

#include "graphic/graphic_keys.h"

namespace Tarvel {

using namespace GraphicJson;

namespace {

// Whether the stream writes into its own string buffer (a caller may have given it another) with
// the put position at the end of what that holds.
bool PutsAtTheEndOfItsString(std::ostringstream& out)
{
    return static_cast<std::ostream&>(out).rdbuf() == out.rdbuf() &&
           out.tellp() == std::streampos(static_cast<std::streamoff>(out.view().size()));
}

// The text as one string, for the insertion operator.
std::string Joined(const ChunkedText& text)
{
    std::string joined;
    joined.reserve(text.Size());
    text.ForEachPiece([&joined](std::string_view piece) { joined.append(piece); });
    return joined;
}

// Inserts the text as `out << text` does and tells whether it is in the stream. Where the put
// position is at the end of what the stream holds, in a stream ready for output, with no tied
// stream to flush and no padding to do, appending the text to the stream's own string gives the
// same result in one allocation and one copy, where the insertion operator would grow the
// stream's buffer step by step, copying the text at each step. A stream that is not ready for
// output takes nothing, also where it does not say so by failing (one at its end, say).
bool Insert(std::ostringstream& out, const ChunkedText& text)
{
    if (!out.good()) {
        out << Joined(text);
        return false;
    }
    if (out.tie() != nullptr || out.width() > static_cast<std::streamsize>(text.Size()) ||
        !PutsAtTheEndOfItsString(out)) {
        out << Joined(text);
        return !out.fail();
    }
    std::string held = std::move(out).str();
    try {
        held.reserve(held.size() + text.Size());
        text.ForEachPiece([&held](std::string_view piece) { held.append(piece); });
    } catch (...) {
        out.str(std::move(held));
        out.seekp(0, std::ios_base::end);
        throw;
    }
    out.str(std::move(held));
    out.seekp(0, std::ios_base::end);
    out.width(0);
    return true;
}

} // namespace

void ContainerText::Append(const std::function<void(GraphicJsonWriter&)>& write)
{
    const std::size_t mark = buffer_.Size();
    try {
        if (containers_ == 0) {
            buffer_.Put('{');
            PutKey(kContainersKey);
            buffer_.Put('[');
        } else {
            buffer_.Put(',');
        }
        GraphicJsonWriter writer(buffer_);
        write(writer);
    } catch (...) {
        CutTo(mark);
        throw;
    }
    ++containers_;
}

void ContainerText::Emit(std::ostringstream& out, int version)
{
    const std::size_t mark = buffer_.Size();
    bool inserted = false;
    try {
        if (containers_ == 0) {
            buffer_.Put('{');
        } else {
            buffer_.Put(']');
            buffer_.Put(',');
        }
        PutKey(kPropertiesKey);
        GraphicJsonWriter properties(buffer_);
        properties.StartObject();
        properties.Key(kVersionKey);
        properties.Int(version);
        properties.EndObject();
        buffer_.Put('}');
        inserted = Insert(out, buffer_);
    } catch (...) {
        CutTo(mark);
        throw;
    }
    if (inserted) {
        Clear();
    } else {
        CutTo(mark);
    }
}

void ContainerText::Clear()
{
    buffer_.Clear();
    containers_ = 0;
}

void ContainerText::PutKey(const std::string& key)
{
    // A key alone is a text value to the writer: quoted and escaped as in a member.
    GraphicJsonWriter(buffer_).Text(key);
    buffer_.Put(':');
}

void ContainerText::CutTo(std::size_t size)
{
    buffer_.CutTo(size);
}

} // namespace Tarvel

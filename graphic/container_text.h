#pragma once
#include <cstddef>
#include <functional>
#include <sstream>
#include <string>

#include "graphic/graphic_json_writer.h"
#include "json/chunked_output.h"

namespace Tarvel {

// The document of a JSON converter as text, built up container by container in one string:
// {"containers":[ and the containers so far. Emission completes it with "properties" and hands
// the string to the caller's stream, moved into one that holds no text yet, so no value per
// number is ever held and the text is written once and copied at most once. A document starts
// with room for as long a text as the process emitted last (exports of one drawing tend to be
// alike), so that it need not grow step by step, copying itself at each step.
class ContainerText {
public:
    ContainerText();
    ContainerText(const ContainerText&) = delete;
    ContainerText& operator=(const ContainerText&) = delete;

    bool Empty() const { return containers_ == 0; }

    // Appends the container that `write` writes through the writer it is given. A container whose
    // writing throws is dropped; the ones before it stay.
    void Append(const std::function<void(GraphicJsonWriter&)>& write);

    // Inserts the finished document, {"containers":[...],"properties":{"version":version}}, or
    // only its "properties" when nothing was converted, into `out` as the stream's insertion
    // operator does, then empties the text. When the insertion fails (the stream throws, or ends
    // in a failed state) the containers stay for another emission.
    void Emit(std::ostringstream& out, int version);

    // Drops every container and gives the text's memory back: between documents a converter
    // holds no text.
    void Clear();

private:
    // Writes through `write` behind the text so far; when `write` throws, what it wrote is dropped.
    void Extend(const std::function<void(ChunkedOutput&)>& write);

    std::string text_;
    // Gathers what the writers write and appends it to text_ piece by piece.
    ChunkedOutput output_;
    std::size_t containers_ = 0;
};

} // namespace Tarvel

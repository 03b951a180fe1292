#pragma once
#include <cstddef>
#include <functional>
#include <sstream>
#include <string>

#include "graphic/graphic_json_writer.h"

namespace Tarvel {

// The document of a JSON converter as text, built up container by container in chunks that keep
// their memory for the next document: {"containers":[ and the containers so far. Emission
// completes it with "properties" and inserts it into the caller's stream, so no value per number
// is ever held and the text is copied only into the stream.
class ContainerText {
public:
    bool Empty() const { return containers_ == 0; }

    // Appends the container that `write` writes through the writer it is given. A container whose
    // writing throws is dropped; the ones before it stay.
    void Append(const std::function<void(GraphicJsonWriter&)>& write);

    // Inserts the finished document, {"containers":[...],"properties":{"version":version}}, or
    // only its "properties" when nothing was converted, into `out` as the stream's insertion
    // operator does, then empties the text. When the insertion fails (the stream throws, or ends
    // in a failed state) the containers stay for another emission.
    void Emit(std::ostringstream& out, int version);

    // Drops every container; the buffer keeps its memory.
    void Clear();

private:
    // "key": as rapidjson writes a member's key.
    void PutKey(const std::string& key);
    // Back to `size` bytes, dropping what was written after.
    void CutTo(std::size_t size);

    ChunkedText buffer_;
    std::size_t containers_ = 0;
};

} // namespace Tarvel

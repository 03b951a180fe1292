/*
 * Wraps a narrow or wide stream as a sink that holds only a reference to it, so the stream must
 * outlive the sink and its copies.
 */
#include "structure/stream_sink.h"

#include "byte_text.h"

#include <string>

namespace Tarvel {

PieceSink NarrowStreamSink(std::ostream& out)
{
    return [&out](std::string_view piece) { out.write(piece.data(), static_cast<std::streamsize>(piece.size())); };
}

PieceSink WideStreamSink(std::wostream& out)
{
    return [&out](std::string_view piece) {
        const std::wstring wide = WidenBytes(piece);
        out.write(wide.data(), static_cast<std::streamsize>(wide.size()));
    };
}

} // namespace Tarvel

#pragma once
// How the structure exports hand their text to the caller's stream: piece by piece, as the
// emitter gathers it.
#include <functional>
#include <ostream>
#include <string_view>

namespace Tarvel {

using PieceSink = std::function<void(std::string_view piece)>;

// Writes each piece into the stream byte for byte, in one write.
PieceSink NarrowStreamSink(std::ostream& out);

// Writes each byte of each piece into the stream as the wide character of the same value, as the
// kernel's wide streams take narrow text; widening through the stream's locale would turn bytes
// above 0x7F into errors.
PieceSink WideStreamSink(std::wostream& out);

} // namespace Tarvel

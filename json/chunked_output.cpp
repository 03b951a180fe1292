#include "json/chunked_output.h"

#include <utility>

namespace Tarvel {

ChunkedOutput::ChunkedOutput(std::function<void(std::string_view piece)> sink, std::size_t size)
    : sink_(std::move(sink)), size_(size), buffer_(new char[size]), next_(buffer_.get()), end_(buffer_.get() + size)
{
}

void ChunkedOutput::Drain()
{
    const std::size_t count = static_cast<std::size_t>(next_ - buffer_.get());
    // Emptied first: a sink that throws leaves no piece to be handed over twice.
    next_ = buffer_.get();
    if (count > 0) {
        sink_(std::string_view(buffer_.get(), count));
    }
    if (end_ - buffer_.get() > static_cast<std::ptrdiff_t>(size_)) {
        // Grown for one long text: back to the fixed size for what follows.
        Grow(size_);
    }
}

void ChunkedOutput::Grow(std::size_t size)
{
    buffer_.reset(new char[size]);
    next_ = buffer_.get();
    end_ = buffer_.get() + size;
}

} // namespace Tarvel

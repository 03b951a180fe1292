#pragma once
// A wide stream as rapidjson's output stream.
#include <cstddef>
#include <ostream>

#include "rapidjson_config.h"

namespace pellow {

// Collects characters in a buffer of its own and hands them to the stream in blocks; rapidjson's
// writer flushes it at the end of every whole value.
class WideOutput {
public:
    using Ch = WideEncoding::Ch;

    explicit WideOutput(std::wostream& stream) : stream_(stream) {}

    void Put(Ch character)
    {
        buffer_[size_++] = character;
        if (size_ == kCapacity) {
            Flush();
        }
    }
    void Flush()
    {
        stream_.write(buffer_, static_cast<std::streamsize>(size_));
        size_ = 0;
    }

private:
    static constexpr std::size_t kCapacity = 4096;
    std::wostream& stream_;
    std::size_t size_ = 0;
    Ch buffer_[kCapacity];
};

} // namespace pellow

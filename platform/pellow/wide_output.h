#pragma once
// The printer's output: a wide stream, written in blocks.
#include <algorithm>
#include <cstddef>
#include <ostream>

namespace pellow {

// Collects characters in a buffer of its own and hands them to the stream in blocks; the printer
// flushes it at the end of every whole value.
class WideOutput {
public:
    explicit WideOutput(std::wostream& stream) : stream_(stream) {}

    void Put(wchar_t character)
    {
        if (size_ == kCapacity) {
            Flush();
        }
        buffer_[size_++] = character;
    }
    void Write(const wchar_t* text, std::size_t count)
    {
        while (count > 0) {
            if (size_ == kCapacity) {
                Flush();
            }
            const std::size_t piece = std::min(count, kCapacity - size_);
            std::copy(text, text + piece, buffer_ + size_);
            size_ += piece;
            text += piece;
            count -= piece;
        }
    }
    // `count` times the character.
    void Fill(wchar_t character, std::size_t count)
    {
        while (count > 0) {
            if (size_ == kCapacity) {
                Flush();
            }
            const std::size_t piece = std::min(count, kCapacity - size_);
            std::fill(buffer_ + size_, buffer_ + size_ + piece, character);
            size_ += piece;
            count -= piece;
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
    wchar_t buffer_[kCapacity];
};

} // namespace pellow

/*
 * Carries stream output into an OutputFile: characters gather in a fixed buffer, wide ones are
 * narrowed to one byte each, and the bytes go out when the buffer fills or is flushed. The first
 * error stays in the buffer and stops later writes. Output must end with Commit, since OutputFile
 * abandons a file that was not committed.
 */
#include "files/output_file_stream.h"

#include <cerrno>

#include "byte_text.h"

namespace Tarvel {

template <class Char>
BasicOutputFileStream<Char>::BasicOutputFileStream(const std::string& path, std::error_code& error)
    : std::basic_ostream<Char>(nullptr), file_(path, error), buffer_(file_)
{
    // rdbuf also clears the stream state, so the failbit for a failed open has to be set after it.
    this->rdbuf(&buffer_);
    if (error) {
        this->setstate(std::ios::failbit);
    }
}

template <class Char> std::error_code BasicOutputFileStream<Char>::Commit()
{
    this->flush();
    // Asked before fail(), because a failed flush also sets the stream's state and the precise
    // reason would be lost.
    if (buffer_.Error()) {
        return buffer_.Error();
    }
    if (this->fail()) {
        // A character the stream could not take, or a writer that failed it.
        return std::error_code(EILSEQ, std::generic_category());
    }
    return file_.Commit();
}

template <class Char>
BasicOutputFileStream<Char>::Buffer::Buffer(OutputFile& file)
    : file_(file), characters_(std::make_unique_for_overwrite<Char[]>(kSize))
{
    if constexpr (sizeof(Char) != 1) {
        bytes_ = std::make_unique_for_overwrite<char[]>(kSize);
    }
    // No slot is reserved for the character passed to overflow, which therefore drains first and
    // stores it afterwards.
    this->setp(characters_.get(), characters_.get() + kSize);
}

template <class Char> auto BasicOutputFileStream<Char>::Buffer::overflow(int_type character) -> int_type
{
    if (!Drain()) {
        return traits_type::eof();
    }
    // eof means there is no character to store; not_eof reports success.
    if (traits_type::eq_int_type(character, traits_type::eof())) {
        return traits_type::not_eof(character);
    }
    *this->pptr() = traits_type::to_char_type(character);
    this->pbump(1);
    return character;
}

template <class Char> int BasicOutputFileStream<Char>::Buffer::sync()
{
    return Drain() ? 0 : -1;
}

template <class Char> bool BasicOutputFileStream<Char>::Buffer::Drain()
{
    if (error_) {
        return false;
    }
    const Char* first = this->pbase();
    const auto count = static_cast<std::size_t>(this->pptr() - first);
    bool written = true;
    if constexpr (sizeof(Char) == 1) {
        written = file_.Write(first, count, error_);
    } else {
        // Narrows the whole buffer before writing, so a refused character keeps all of its bytes
        // out of the file.
        for (std::size_t index = 0; index < count; ++index) {
            if (!NarrowByte(first[index], '?', bytes_[index])) {
                error_ = std::error_code(EILSEQ, std::generic_category());
                return false;
            }
        }
        written = file_.Write(bytes_.get(), count, error_);
    }
    this->setp(characters_.get(), characters_.get() + kSize);
    return written;
}

// The template bodies are visible only here, so other character types would not link.
template class BasicOutputFileStream<char>;
template class BasicOutputFileStream<wchar_t>;

} // namespace Tarvel

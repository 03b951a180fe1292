#pragma once
// An output stream over an OutputFile, one byte per character.
#include <memory>
#include <ostream>
#include <string>
#include <system_error>

#include "files/output_file.h"

namespace Tarvel {

// A stream that writes an OutputFile (see there for what each kind of path gets) through a buffer
// of 64 KB, each character as one byte: a byte as it is, a wide character as the byte of the same
// value (the platform's one conversion). A wide character above U+00FF has no byte: it fails the
// stream, as it fails the platform's wide file streams. Nothing is written when the stream goes
// without Commit but what its buffer passed on before (a file in place keeps that).
template <class Char> class BasicOutputFileStream : public std::basic_ostream<Char> {
public:
    // Opens the file for `path`; when it cannot be written, `error` says why and the stream is
    // failed.
    BasicOutputFileStream(const std::string& path, std::error_code& error);
    BasicOutputFileStream(const BasicOutputFileStream&) = delete;
    BasicOutputFileStream& operator=(const BasicOutputFileStream&) = delete;

    // Writes what the buffer holds and completes the file; the error says why the text could not
    // be written whole (a stream failed before included), and the file is then abandoned.
    std::error_code Commit();

private:
    class Buffer : public std::basic_streambuf<Char> {
    public:
        using typename std::basic_streambuf<Char>::int_type;
        using traits_type = typename std::basic_streambuf<Char>::traits_type;

        explicit Buffer(OutputFile& file);
        // The first write that failed; none while every write succeeded.
        const std::error_code& Error() const { return error_; }

    protected:
        int_type overflow(int_type character) override;
        int sync() override;

    private:
        static constexpr std::size_t kSize = 65536;
        // Passes the characters put so far on to the file; false once a write failed.
        bool Drain();

        OutputFile& file_;
        std::unique_ptr<Char[]> characters_;
        // The bytes of the wide characters, narrowed; unused for bytes.
        std::unique_ptr<char[]> bytes_;
        std::error_code error_;
    };

    OutputFile file_;
    Buffer buffer_;
};

using OutputFileStream = BasicOutputFileStream<char>;
using WideOutputFileStream = BasicOutputFileStream<wchar_t>;

extern template class BasicOutputFileStream<char>;
extern template class BasicOutputFileStream<wchar_t>;

} // namespace Tarvel

#pragma once
// Writing a file at a path without ever losing what stood there half-way, whatever the path names.
#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <string>
#include <system_error>

namespace Tarvel {

// A file being written at a path. What the path names decides how it is written:
// - nothing yet, or a regular file with one link: a new file beside it ("PATH.part", or
//   "PATH.part1", ... when that name is taken), created exclusively and never through a link,
//   with the replaced file's owner (as far as the process may set it) and permissions; Commit
//   renames it over the path, so that the path shows the old file or the whole new one, never a
//   part;
// - a regular file with several links: written in place, so that every name sees the new text;
//   Commit cuts it to what was written;
// - a character device, or a FIFO that has a reader: written in place;
// - a symbolic link: the file it names (made when it names nothing yet), by the rules above.
// Refused, leaving the path as it was: a read-only regular file (one without any write permission
// bit, so that the kernel run by root refuses it too, or one the process may not write), a FIFO
// without a reader, a directory, a socket, a block device. Opening neither blocks nor changes what
// the path names. A file that is not committed is abandoned when this object goes: a new file
// beside the path is removed, a file written in place keeps what was written.
class OutputFile {
public:
    // Opens the file for `path`; when it cannot be written, `error` says why and nothing is open.
    OutputFile(const std::string& path, std::error_code& error);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Writes all the bytes; false, with the reason in `error`, when they could not all be written.
    // A reader of a FIFO that goes away fails the write (EPIPE) instead of ending the process.
    bool Write(const char* bytes, std::size_t count, std::error_code& error);
    // Completes the file as its kind asks (see above) and closes it; the error says why it could
    // not be completed, and the file is then abandoned.
    std::error_code Commit();

private:
    void OpenInPlace(const struct stat& status, std::error_code& error);
    void OpenBeside(const struct stat* replaced, std::error_code& error);
    // Closes the file and removes a new file beside the path.
    void Abandon();

    int descriptor_ = -1;
    // The file written: the path given, or the file its symbolic links lead to.
    std::string path_;
    // The new file beside path_; empty when the file is written in place.
    std::string temporary_;
    // A regular file written in place, cut to `written_` bytes when committed.
    bool cutToWritten_ = false;
    bool fifo_ = false;
    off_t written_ = 0;
};

} // namespace Tarvel

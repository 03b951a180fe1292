#pragma once
// A reader of a FIFO for the tests of the writers that write into one.
#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <thread>

namespace Tarvel {

// Reads a FIFO from before a writer comes until the writers are done: its reading end is open,
// so a writer finds a reader, and a writing end of its own keeps the reader from seeing the end
// before the writer under test has opened it.
class FifoReader {
public:
    explicit FifoReader(const std::string& path)
        : reader_(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)),
          holder_(open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC))
    {
        fcntl(reader_, F_SETFL, 0);
        thread_ = std::thread([this] {
            char bytes[4096];
            ssize_t count = 0;
            while ((count = read(reader_, bytes, sizeof bytes)) > 0) {
                text_.append(bytes, static_cast<std::size_t>(count));
            }
        });
    }
    ~FifoReader() { Finish(); }

    // Everything the writers wrote, once they are done.
    const std::string& Finish()
    {
        if (thread_.joinable()) {
            close(holder_);
            thread_.join();
            close(reader_);
        }
        return text_;
    }

private:
    int reader_;
    int holder_;
    std::string text_;
    std::thread thread_;
};

} // namespace Tarvel

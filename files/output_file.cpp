#include "files/output_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <filesystem>

namespace Tarvel {

namespace {

// As many symbolic links as the system itself follows in one path.
constexpr int kMaxLinks = 40;
// How many names beside the path a new file tries before it gives up.
constexpr int kMaxTemporaryNames = 1000;
// Permission bits of a new file that replaces none; the process's umask applies.
constexpr mode_t kNewFileMode = 0666;
constexpr mode_t kAnyWriteBit = S_IWUSR | S_IWGRP | S_IWOTH;

std::error_code Error(int number)
{
    return {number, std::generic_category()};
}

std::error_code LastError()
{
    return Error(errno);
}

// Leads `path` through the symbolic links at its end to what it names, and tells what stands
// there (`exists` false for nothing).
bool Resolve(std::string& path, struct stat& status, bool& exists, std::error_code& error)
{
    for (int links = 0;; ++links) {
        if (lstat(path.c_str(), &status) != 0) {
            exists = false;
            if (errno == ENOENT) {
                return true;
            }
            error = LastError();
            return false;
        }
        exists = true;
        if (!S_ISLNK(status.st_mode)) {
            return true;
        }
        if (links == kMaxLinks) {
            error = Error(ELOOP);
            return false;
        }
        const std::filesystem::path link(path);
        const std::filesystem::path target = std::filesystem::read_symlink(link, error);
        if (error) {
            return false;
        }
        path = (target.is_absolute() ? target : link.parent_path() / target).string();
    }
}

// Whether a regular file may be written: it has a write permission bit, and the process may
// write it. Root may write any file, so the bits alone tell a read-only file for it.
std::error_code Writability(const std::string& path, const struct stat& status)
{
    if ((status.st_mode & kAnyWriteBit) == 0) {
        return Error(EACCES);
    }
    if (access(path.c_str(), W_OK) != 0) {
        return LastError();
    }
    return {};
}

// Keeps SIGPIPE from this thread while it lives and takes away one that arose meanwhile, so that
// a write to a FIFO whose reader went away fails with EPIPE instead of ending the process.
class PipeSignalHold {
public:
    explicit PipeSignalHold(bool active) : active_(active)
    {
        if (!active_) {
            return;
        }
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        // One that was already waiting is not ours to take.
        wasPending_ = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &pipe_, &previous_);
    }
    ~PipeSignalHold()
    {
        if (!active_) {
            return;
        }
        if (!wasPending_) {
            const timespec now{};
            while (sigtimedwait(&pipe_, nullptr, &now) == -1 && errno == EINTR) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    PipeSignalHold(const PipeSignalHold&) = delete;
    PipeSignalHold& operator=(const PipeSignalHold&) = delete;

private:
    bool active_;
    bool wasPending_ = false;
    sigset_t pipe_{};
    sigset_t previous_{};
};

} // namespace

OutputFile::OutputFile(const std::string& path, std::error_code& error) : path_(path)
{
    error.clear();
    if (path_.empty()) {
        error = Error(ENOENT);
        return;
    }
    struct stat status {};
    bool exists = false;
    if (!Resolve(path_, status, exists, error)) {
        return;
    }
    if (!exists) {
        OpenBeside(nullptr, error);
    } else if (S_ISREG(status.st_mode)) {
        error = Writability(path_, status);
        if (!error) {
            if (status.st_nlink > 1) {
                OpenInPlace(status, error);
            } else {
                OpenBeside(&status, error);
            }
        }
    } else if (S_ISCHR(status.st_mode) || S_ISFIFO(status.st_mode)) {
        OpenInPlace(status, error);
    } else if (S_ISDIR(status.st_mode)) {
        error = Error(EISDIR);
    } else if (S_ISSOCK(status.st_mode)) {
        // What opening a socket gives.
        error = Error(ENXIO);
    } else {
        // A block device, a disk: no export belongs there.
        error = Error(ENOTSUP);
    }
}

OutputFile::~OutputFile()
{
    Abandon();
}

void OutputFile::OpenInPlace(const struct stat& status, std::error_code& error)
{
    // Without blocking: a FIFO without a reader fails at once (ENXIO), a device that waits for
    // something to connect does not wait here.
    descriptor_ = open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (descriptor_ < 0) {
        error = LastError();
        return;
    }
    struct stat opened {};
    if (fstat(descriptor_, &opened) != 0) {
        error = LastError();
    } else if (opened.st_dev != status.st_dev || opened.st_ino != status.st_ino) {
        // Something else took the path's place since it was looked at.
        error = Error(EAGAIN);
    } else {
        const int flags = fcntl(descriptor_, F_GETFL);
        if (flags == -1 || fcntl(descriptor_, F_SETFL, flags & ~O_NONBLOCK) == -1) {
            error = LastError();
        }
    }
    if (error) {
        Abandon();
        return;
    }
    cutToWritten_ = S_ISREG(status.st_mode);
    fifo_ = S_ISFIFO(status.st_mode);
}

void OutputFile::OpenBeside(const struct stat* replaced, std::error_code& error)
{
    for (int number = 0; number < kMaxTemporaryNames; ++number) {
        std::string name = path_ + ".part" + (number == 0 ? std::string() : std::to_string(number));
        // Exclusive and not through a link: whatever is planted at the name is left alone.
        descriptor_ = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                           replaced != nullptr ? S_IRUSR | S_IWUSR : kNewFileMode);
        if (descriptor_ >= 0) {
            temporary_ = std::move(name);
            break;
        }
        if (errno != EEXIST) {
            error = LastError();
            return;
        }
    }
    if (descriptor_ < 0) {
        error = Error(EEXIST);
        return;
    }
    if (replaced != nullptr) {
        // The owner first: a change of owner clears the set-id bits that the mode then sets.
        // A process that may not give the file away keeps it as its own.
        [[maybe_unused]] const int owned = fchown(descriptor_, replaced->st_uid, replaced->st_gid);
        if (fchmod(descriptor_, replaced->st_mode & 07777) != 0) {
            error = LastError();
            Abandon();
        }
    }
}

bool OutputFile::Write(const char* bytes, std::size_t count, std::error_code& error)
{
    if (descriptor_ < 0) {
        error = Error(EBADF);
        return false;
    }
    const PipeSignalHold hold(fifo_);
    while (count > 0) {
        const ssize_t done = write(descriptor_, bytes, count);
        if (done < 0) {
            if (errno == EINTR) {
                continue;
            }
            error = LastError();
            return false;
        }
        bytes += done;
        count -= static_cast<std::size_t>(done);
        written_ += done;
    }
    return true;
}

std::error_code OutputFile::Commit()
{
    if (descriptor_ < 0) {
        return Error(EBADF);
    }
    std::error_code error;
    if (cutToWritten_ && ftruncate(descriptor_, written_) != 0) {
        error = LastError();
    }
    // Some file systems report a failed write only when the file is closed. The descriptor is
    // gone after close whatever it says.
    if (close(descriptor_) != 0 && errno != EINTR && !error) {
        error = LastError();
    }
    descriptor_ = -1;
    if (!error && !temporary_.empty()) {
        if (rename(temporary_.c_str(), path_.c_str()) != 0) {
            error = LastError();
        } else {
            temporary_.clear();
        }
    }
    Abandon();
    return error;
}

void OutputFile::Abandon()
{
    if (descriptor_ >= 0) {
        close(descriptor_);
        descriptor_ = -1;
    }
    if (!temporary_.empty()) {
        unlink(temporary_.c_str());
        temporary_.clear();
    }
}

} // namespace Tarvel

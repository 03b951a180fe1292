#pragma once
// Scratch directories for the tests: a fresh one of each test's own, and the working directory
// moved into one for as long as a test needs it.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

namespace Tarvel {

// A fresh, empty directory of a name no other directory has, so that tests that ctest runs side
// by side never meet in one; removed with everything in it at the end.
class ScratchDirectory {
public:
    ScratchDirectory()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "quillet-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a scratch directory from " + pattern);
        }
        path_ = pattern;
    }
    // What cannot be removed is left behind rather than ending the test program.
    ~ScratchDirectory()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // The directory as the kernel names one: ending with "/".
    std::string KernelPath() const { return path_.string() + "/"; }
    // The path of `name` in the directory; `name` may run through subdirectories.
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    // Writes the file `name` in the directory with exactly these bytes; its path.
    std::string Write(const std::string& name, const std::string& bytes) const
    {
        const std::string path = File(name);
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

private:
    std::filesystem::path path_;
};

// The process's working directory moved into a directory, and back where it was at the end.
class ScopedWorkingDirectory {
public:
    explicit ScopedWorkingDirectory(const std::filesystem::path& directory) : previous_(std::filesystem::current_path())
    {
        std::filesystem::current_path(directory);
    }
    ~ScopedWorkingDirectory()
    {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
    }
    ScopedWorkingDirectory(const ScopedWorkingDirectory&) = delete;
    ScopedWorkingDirectory& operator=(const ScopedWorkingDirectory&) = delete;

private:
    std::filesystem::path previous_;
};

} // namespace Tarvel

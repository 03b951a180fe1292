#pragma once
// Support for the tests of the structure exports: a scratch directory that serves as the
// kernel's application directory, whole files read and written, wide tree text as its bytes.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>

namespace Tarvel {

// A fresh directory, removed with everything in it at the end of the test.
class ScratchDirectory {
public:
    ScratchDirectory()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "quillet-structure-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a scratch directory");
        }
        path_ = pattern;
    }
    ~ScratchDirectory() { std::filesystem::remove_all(path_); }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    // The directory as the kernel gives it: ending with "/".
    std::string Path() const { return path_.string() + "/"; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

inline void WriteWholeFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

inline std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The wide text with every character taken back to the byte of its value; a character above
// U+00FF, which a widened byte never gives, shows as '?'.
inline std::string BytesOf(const std::wstring& wide)
{
    std::string bytes;
    for (wchar_t character : wide) {
        bytes += static_cast<unsigned>(character) <= 0xFF ? static_cast<char>(character) : '?';
    }
    return bytes;
}

} // namespace Tarvel

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cwchar>
#include <memory>
#include <new>
#include <string>
#include <string_view>

#include "pellow.h"
#include "rapidjson_config.h"
#include "text_input.h"
#include "tree_access.h"
#include "tree_builder.h"

namespace pellow {
namespace {

// Strict JSON, read without recursion. The builder converts numbers with correct rounding
// itself (see TreeBuilder), so that the shortest text of a double that the printer writes reads
// back as that double.
constexpr unsigned kParseFlags = rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag;

// Parses the whole of the input, `length` characters (wide characters, or bytes each read as the
// character of its value), whose numbers `numbers` gives again; `where` leads the error text (""
// or the path and ": ").
template <class Input>
std::unique_ptr<JValue> Parse(Input& input, const NumberText& numbers, std::size_t length, const std::string& where)
{
    TreeBuilder builder(numbers);
    rapidjson::GenericReader<ReadEncoding, WideEncoding> reader;
    const rapidjson::ParseResult result = reader.Parse<kParseFlags>(input, builder);
    std::string reason;
    std::size_t offset = result.Offset();
    if (result.Code() == rapidjson::kParseErrorTermination) {
        reason = builder.Refusal();
    } else if (result.Code() == rapidjson::kParseErrorStringEscapeInvalid && offset < length &&
               input.At(offset) != '\\') {
        // rapidjson reports a raw control character as a bad escape.
        reason = "Unescaped control character in string.";
    } else if (result.IsError()) {
        reason = rapidjson::GetParseError_En(result.Code());
    } else if (input.Tell() != length) {
        // The reader takes a null character for the end of the text; anything from there on
        // is a second value.
        reason = rapidjson::GetParseError_En(rapidjson::kParseErrorDocumentRootNotSingular);
        offset = input.Tell();
    } else {
        return builder.TakeRoot();
    }
    throw "pellow: " + where + "invalid JSON at offset " + std::to_string(offset) + ": " + reason;
}

void Store(std::unique_ptr<JValue> parsed, JValue** root)
{
    if (root != nullptr) {
        *root = parsed.release();
    }
}

[[noreturn]] void ThrowFileError(const char* what, const std::string& path, const std::string& reason)
{
    throw "pellow: cannot " + std::string(what) + " " + path + ": " + reason;
}

// A regular file, open, and memory of its size that its bytes fill block by block. Nothing but a
// regular file is read: a directory, a FIFO, a device or a socket is refused before it is opened
// (opening some devices does something), and again on what was opened, without waiting, in case
// the path changed meanwhile. The file is read up to the size it had when it was opened.
class RegularFile {
public:
    explicit RegularFile(const std::string& path) : path_(path)
    {
        struct stat status {};
        if (stat(path.c_str(), &status) != 0) {
            ThrowFileError("open", path, std::strerror(errno));
        }
        if (!S_ISREG(status.st_mode)) {
            ThrowFileError("open", path, kNotRegular);
        }
        descriptor_ = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (descriptor_ < 0) {
            ThrowFileError("open", path, std::strerror(errno));
        }
        if (fstat(descriptor_, &status) != 0 || !S_ISREG(status.st_mode)) {
            close(descriptor_);
            ThrowFileError("open", path, kNotRegular);
        }
        size_ = static_cast<std::size_t>(status.st_size);
        // Memory that is only reserved until a block is read into it.
        bytes_ = std::make_unique_for_overwrite<char[]>(size_);
    }
    ~RegularFile() { close(descriptor_); }
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    const char* Data() const { return bytes_.get(); }
    std::size_t Size() const { return size_; }
    // How many bytes from the start have been read.
    std::size_t Loaded() const { return loaded_; }
    // Reads the next block, at most up to the size.
    void LoadMore()
    {
        const std::size_t wanted = std::min(kBlock, size_ - loaded_);
        ssize_t count = 0;
        do {
            count = ::read(descriptor_, bytes_.get() + loaded_, wanted);
        } while (count < 0 && errno == EINTR);
        if (count < 0) {
            ThrowFileError("read", path_, std::strerror(errno));
        }
        if (count == 0) {
            ThrowFileError("read", path_, "it became shorter while it was read");
        }
        loaded_ += static_cast<std::size_t>(count);
    }

private:
    static constexpr std::size_t kBlock = 1 << 20;
    static constexpr char kNotRegular[] = "not a regular file";

    std::string path_;
    int descriptor_ = -1;
    std::size_t size_ = 0;
    std::unique_ptr<char[]> bytes_;
    std::size_t loaded_ = 0;
};

// A regular file's bytes as the reader's input, each read as the character of its value, read
// from the file as the reader reaches them: a text that fails early (a huge file of null bytes)
// is refused without being read whole. A UTF-8 byte-order mark at the start is passed over, as
// editors on the kernel's home platform write one; offsets still count from the file's start.
class FileInput {
public:
    using Ch = ReadEncoding::Ch;

    explicit FileInput(RegularFile& file) : file_(file), text_(file.Data(), file.Size())
    {
        constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
        while (file_.Loaded() < std::min(file_.Size(), sizeof kByteOrderMark - 1)) {
            file_.LoadMore();
        }
        if (std::string_view(file_.Data(), file_.Loaded()).starts_with(kByteOrderMark)) {
            for (std::size_t count = 0; count < sizeof kByteOrderMark - 1; ++count) {
                text_.Take();
            }
        }
    }

    Ch Peek()
    {
        Reach();
        return text_.Peek();
    }
    Ch Take()
    {
        Reach();
        return text_.Take();
    }
    std::size_t Tell() const { return text_.Tell(); }
    // The byte at `offset`, which the reader has reached.
    Ch At(std::size_t offset) const { return text_.At(offset); }
    const NumberText& Numbers() const { return text_; }

    // The writing half of the stream concept, which the library never asks for.
    Ch* PutBegin() { return nullptr; }
    void Put(Ch) {}
    void Flush() {}
    std::size_t PutEnd(Ch*) { return 0; }

private:
    // Makes sure the byte at the reader's position has been read, unless the file ends there.
    void Reach()
    {
        if (text_.Tell() == file_.Loaded() && file_.Loaded() < file_.Size()) {
            file_.LoadMore();
        }
    }

    RegularFile& file_;
    TextInput<char> text_;
};

} // namespace

void JFile::read(std::string path, JValue** root)
{
    try {
        RegularFile file(path);
        FileInput input(file);
        Store(Parse(input, input.Numbers(), file.Size(), path + ": "), root);
    } catch (const std::bad_alloc&) {
        // What the read took is released by now.
        ThrowFileError("read", path, "out of memory");
    }
}

void JFile::readStream(const wchar_t* text, JValue** root)
{
    if (text == nullptr) {
        text = L"";
    }
    const std::size_t length = std::wcslen(text);
    TextInput<wchar_t> input(text, length);
    Store(Parse(input, input, length, ""), root);
}

bool JFile::find(JObject* object, const std::wstring& key, JValue** value)
{
    if (object == nullptr) {
        return false;
    }
    for (const JPair& pair : TreeAccess::Pairs(*object)) {
        if (pair.first == key) {
            if (value != nullptr) {
                *value = pair.second;
            }
            return true;
        }
    }
    return false;
}

} // namespace pellow

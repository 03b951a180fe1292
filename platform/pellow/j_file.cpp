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
// character of its value), from where it stands; `where` leads the error text ("" or the path
// and ": "). After a failure the input stands where the reader stopped.
template <class Char>
std::unique_ptr<JValue> Parse(TextInput<Char>& input, std::size_t length, const std::string& where)
{
    TreeBuilder builder(input);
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

// A regular file, open, and memory of its size, reserved first and filled as far as asked.
// Nothing but a regular file is read: a directory, a FIFO, a device or a socket is refused before
// it is opened (opening some devices does something), and again on what was opened, without
// waiting, in case the path changed meanwhile. The file is read up to the size it had when it was
// opened.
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
        // Only reserved until bytes are read into it.
        bytes_ = std::make_unique_for_overwrite<char[]>(size_);
    }
    ~RegularFile() { close(descriptor_); }
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    const char* Data() const { return bytes_.get(); }
    std::size_t Size() const { return size_; }
    // Reads on until the first `count` bytes (at most the size) are there.
    void LoadUpTo(std::size_t count)
    {
        while (loaded_ < count) {
            const ssize_t read = ::read(descriptor_, bytes_.get() + loaded_, count - loaded_);
            if (read < 0 && errno == EINTR) {
                continue;
            }
            if (read < 0) {
                ThrowFileError("read", path_, std::strerror(errno));
            }
            if (read == 0) {
                ThrowFileError("read", path_, "it became shorter while it was read");
            }
            loaded_ += static_cast<std::size_t>(read);
        }
    }

private:
    static constexpr char kNotRegular[] = "not a regular file";

    std::string path_;
    int descriptor_ = -1;
    std::size_t size_ = 0;
    std::unique_ptr<char[]> bytes_;
    std::size_t loaded_ = 0;
};

// The first `length` bytes of a file as the reader's input, past a UTF-8 byte-order mark at their
// start, which editors on the kernel's home platform write (offsets still count it).
TextInput<char> FileText(const RegularFile& file, std::size_t length)
{
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    TextInput<char> input(file.Data(), length);
    if (std::string_view(file.Data(), length).starts_with(kByteOrderMark)) {
        for (std::size_t count = 0; count < kByteOrderMark.size(); ++count) {
            input.Take();
        }
    }
    return input;
}

// How much of a larger file is parsed alone first.
constexpr std::size_t kFirstBlock = 65536;

} // namespace

void JFile::read(std::string path, JValue** root)
{
    const std::string where = path + ": ";
    try {
        RegularFile file(path);
        if (file.Size() > kFirstBlock) {
            // A text that goes wrong in its first block (a huge file of null bytes, one that is no
            // JSON at all) is refused having read that block only: a reader that stops before the
            // block's end has seen bytes that the whole file holds alike, and stops there alike.
            file.LoadUpTo(kFirstBlock);
            TextInput<char> first = FileText(file, kFirstBlock);
            try {
                Parse(first, kFirstBlock, where);
            } catch (const std::string&) {
                if (first.Tell() < kFirstBlock) {
                    throw;
                }
            }
        }
        file.LoadUpTo(file.Size());
        TextInput<char> input = FileText(file, file.Size());
        Store(Parse(input, file.Size(), where), root);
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
    Store(Parse(input, length, ""), root);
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

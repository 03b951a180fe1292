#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <memory>
#include <string>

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

// Parses the whole of the text (wide characters, or bytes each read as the character of its
// value); `where` leads the error text ("" or the path and ": ").
template <class Char> std::unique_ptr<JValue> Parse(const Char* text, std::size_t length, const std::string& where)
{
    TextInput<Char> input(text, length);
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

// Every byte of a file, read in one piece where the file says its size.
class FileBytes {
public:
    explicit FileBytes(const std::string& path)
    {
        const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
        if (!file) {
            throw "pellow: cannot open " + path + ": " + std::strerror(errno);
        }
        struct stat status {};
        // One byte more than the size, so that the end shows at the first read.
        Reserve(fstat(fileno(file.get()), &status) == 0 && S_ISREG(status.st_mode)
                    ? static_cast<std::size_t>(status.st_size) + 1
                    : kBlock);
        std::size_t count = 0;
        while ((count = std::fread(bytes_.get() + size_, 1, capacity_ - size_, file.get())) > 0) {
            size_ += count;
            if (size_ == capacity_) {
                Reserve(capacity_ * 2);
            }
        }
        if (std::ferror(file.get())) {
            throw "pellow: cannot read " + path + ": " + std::strerror(errno);
        }
    }

    const char* Data() const { return bytes_.get(); }
    std::size_t Size() const { return size_; }

private:
    static constexpr std::size_t kBlock = 65536;

    void Reserve(std::size_t capacity)
    {
        auto bytes = std::make_unique_for_overwrite<char[]>(capacity);
        std::copy(bytes_.get(), bytes_.get() + size_, bytes.get());
        bytes_ = std::move(bytes);
        capacity_ = capacity;
    }

    std::unique_ptr<char[]> bytes_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

} // namespace

void JFile::read(std::string path, JValue** root)
{
    const FileBytes file(path);
    Store(Parse(file.Data(), file.Size(), path + ": "), root);
}

void JFile::readStream(const wchar_t* text, JValue** root)
{
    if (text == nullptr) {
        text = L"";
    }
    Store(Parse(text, std::wcslen(text), ""), root);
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

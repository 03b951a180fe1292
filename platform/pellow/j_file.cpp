#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <memory>
#include <string>

#include "byte_text.h"
#include "pellow.h"
#include "rapidjson_config.h"
#include "tree_access.h"
#include "tree_builder.h"
#include "wide_input.h"

namespace pellow {
namespace {

// Strict JSON, read without recursion. The builder converts numbers with correct rounding
// itself (see TreeBuilder), so that the shortest text of a double that the printer writes reads
// back as that double.
constexpr unsigned kParseFlags = rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag;

// Parses the whole of `text`; `where` leads the error text ("" or the path and ": ").
std::unique_ptr<JValue> Parse(const wchar_t* text, std::size_t length, const std::string& where)
{
    WideInput input(text, length);
    TreeBuilder builder(input);
    rapidjson::GenericReader<ReadEncoding, WideEncoding> reader;
    const rapidjson::ParseResult result = reader.Parse<kParseFlags>(input, builder);
    std::string reason;
    std::size_t offset = result.Offset();
    if (result.Code() == rapidjson::kParseErrorTermination) {
        reason = builder.Refusal();
    } else if (result.Code() == rapidjson::kParseErrorStringEscapeInvalid && offset < length && text[offset] != L'\\') {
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

// Every byte of the file at `path`.
std::string FileBytes(const std::string& path)
{
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        throw "pellow: cannot open " + path + ": " + std::strerror(errno);
    }
    std::string bytes;
    char block[65536];
    std::size_t count = 0;
    while ((count = std::fread(block, 1, sizeof block, file.get())) > 0) {
        bytes.append(block, count);
    }
    if (std::ferror(file.get())) {
        throw "pellow: cannot read " + path + ": " + std::strerror(errno);
    }
    return bytes;
}

} // namespace

void JFile::read(std::string path, JValue** root)
{
    const std::wstring text = WidenBytes(FileBytes(path));
    Store(Parse(text.data(), text.size(), path + ": "), root);
}

void JFile::readStream(const wchar_t* text, JValue** root)
{
    if (text == nullptr) {
        text = L"";
    }
    Store(Parse(text, std::wcslen(text), ""), root);
}

bool JFile::find(JObject* object, std::wstring key, JValue** value)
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

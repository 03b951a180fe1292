#include "structure/filter_config_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "files/output_file_stream.h"
#include "host/services.h"
#include "structure/structure_keys.h"
#include "json/json_utilities.h"
#include "json/structure_members.h"

namespace Tarvel {

namespace {

// The file is read through a buffer of this size (the writer's stream has one of its own).
constexpr std::size_t kFileBufferSize = 65536;

// The six header keys of a class entry and the output key each one sets, in file order.
struct HeaderKey {
    const char* fileKey;
    std::string FilterConfigClass::*outputKey;
};
constexpr HeaderKey kHeaderKeys[] = {
    {kFilterNameKey, &FilterConfigClass::nameKey},
    {kFilterClassKey, &FilterConfigClass::classKey},
    {kFilterIdKey, &FilterConfigClass::idKey},
    {kFilterFlagsKey, &FilterConfigClass::flagsKey},
    {kFilterCoordinateSystemKey, &FilterConfigClass::coordinateSystemKey},
    {kFilterGeometryIdListKey, &FilterConfigClass::geometryIdListKey},
};

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The level of a warning in the kernel's message log.
constexpr int kWarningLevel = 1;

[[noreturn]] void ThrowFileError(const std::string& path, const char* what, int error)
{
    throw std::runtime_error("The filter file \"" + path + "\" cannot be " + what + ": " + std::strerror(error) + ".");
}

// A filter file that does not parse selects nothing; the export still runs, but the kernel's
// message log says why its output is empty.
void WarnOfParseError(const std::string& path, const Document& document)
{
    VerboseInterface::AddMessage("The filter file \"" + path +
                                     "\" is no valid JSON: " + rapidjson::GetParseError_En(document.GetParseError()) +
                                     " (at offset " + std::to_string(document.GetErrorOffset()) +
                                     "). The export writes what an empty filter file admits.",
                                 kWarningLevel);
}

// Keys and texts are taken byte for byte, with their full length.
std::string TextOf(const Value& text)
{
    return std::string(text.GetString(), text.GetStringLength());
}

FilterConfigMember ReadMemberEntry(const Value& name, const Value& entry)
{
    FilterConfigMember record;
    record.memberName = TextOf(name);
    for (const auto& field : entry.GetObject()) {
        if (field.value.IsArray()) {
            // Any array of the entry adds to doWrite; its elements that are no text are skipped.
            for (const Value& element : field.value.GetArray()) {
                if (element.IsString()) {
                    record.doWrite.push_back(TextOf(element));
                }
            }
        } else if (field.value.IsString() && TextOf(field.name) == kFilterMemberNameKey) {
            record.name = TextOf(field.value);
        } else if (field.value.IsString() && TextOf(field.name) == kFilterDataTypeKey) {
            record.dataType = TextOf(field.value);
        }
    }
    return record;
}

std::unique_ptr<FilterConfigClass> ReadClassEntry(const Value& name, const Value& entry)
{
    auto record = std::make_unique<FilterConfigClass>();
    record->className = TextOf(name);
    for (const auto& field : entry.GetObject()) {
        const std::string key = TextOf(field.name);
        const HeaderKey* header = std::find_if(std::begin(kHeaderKeys), std::end(kHeaderKeys),
                                               [&key](const HeaderKey& candidate) { return key == candidate.fileKey; });
        if (header != std::end(kHeaderKeys)) {
            // A header value that is no text switches the property off.
            (*record).*(header->outputKey) = field.value.IsString() ? TextOf(field.value) : std::string();
        } else if (field.value.IsObject()) {
            record->AddMember(ReadMemberEntry(field.name, field.value));
        }
    }
    return record;
}

Value MemberEntry(const FilterConfigMember& record, Allocator& allocator)
{
    Value entry(rapidjson::kObjectType);
    JsonUtilities::AddMember(entry, kFilterMemberNameKey, record.name, allocator);
    JsonUtilities::AddMember(entry, kFilterDataTypeKey, record.dataType, allocator);
    Value doWrite(rapidjson::kArrayType);
    for (const std::string& text : record.doWrite) {
        doWrite.PushBack(Value(text.data(), static_cast<rapidjson::SizeType>(text.size()), allocator), allocator);
    }
    AddKeyedMember(entry, kFilterDoWriteKey, doWrite, allocator);
    return entry;
}

Value ClassEntry(const FilterConfigClass& record, Allocator& allocator)
{
    Value entry(rapidjson::kObjectType);
    for (const HeaderKey& header : kHeaderKeys) {
        JsonUtilities::AddMember(entry, header.fileKey, record.*(header.outputKey), allocator);
    }
    for (const FilterConfigMember& member : record.GetMembers()) {
        Value memberEntry = MemberEntry(member, allocator);
        AddKeyedMember(entry, member.memberName, memberEntry, allocator);
    }
    return entry;
}

// rapidjson's output stream over a file's stream, which buffers the text.
class StreamOutput {
public:
    using Ch = char;
    explicit StreamOutput(OutputFileStream& stream) : stream_(stream) {}
    void Put(char character) { stream_.put(character); }
    void Flush() {}

private:
    OutputFileStream& stream_;
};

// Opens the filter file without waiting on what is no file: a FIFO would block the export and a
// device could feed it without end, so only a regular file is read (a directory opens, and its
// read fails below).
File OpenForReading(const std::string& path)
{
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        ThrowFileError(path, "opened for reading", errno);
    }
    struct stat status {};
    const bool readable = ::fstat(descriptor, &status) == 0 && (S_ISREG(status.st_mode) || S_ISDIR(status.st_mode));
    const int flags = ::fcntl(descriptor, F_GETFL);
    std::FILE* file = readable && flags != -1 && ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) == 0
                          ? ::fdopen(descriptor, "rb")
                          : nullptr;
    if (file == nullptr) {
        ::close(descriptor);
        throw std::runtime_error("The filter file \"" + path +
                                 "\" cannot be opened for reading: it is not a regular file.");
    }
    return File(file);
}

} // namespace

std::unique_ptr<FilterConfigList> ReadFilterConfig(std::string path)
{
    File file = OpenForReading(path);
    std::vector<char> buffer(kFileBufferSize);
    rapidjson::FileReadStream bytes(file.get(), buffer.data(), buffer.size());
    // Skips the byte-order mark that Windows editors put at the start of a UTF-8 file.
    rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::FileReadStream> stream(bytes);
    // The iterative parser keeps deeply nested input from exhausting the stack; the document has
    // its own pool of 65,536-byte chunks. A parse error leaves the document null: no records.
    Document document;
    document.ParseStream<rapidjson::kParseIterativeFlag, rapidjson::UTF8<>>(stream);
    if (std::ferror(file.get()) != 0) {
        // Something that opens but cannot be read (a directory, a failing device) must not pass
        // for an empty filter file.
        ThrowFileError(path, "read", errno != 0 ? errno : EIO);
    }
    file.reset();
    if (document.HasParseError()) {
        WarnOfParseError(path, document);
    }

    auto list = std::make_unique<FilterConfigList>();
    const Document& parsed = document;
    if (!parsed.IsObject()) {
        return list;
    }
    for (const auto& classEntry : parsed.GetObject()) {
        if (classEntry.value.IsObject()) {
            list->AddClass(ReadClassEntry(classEntry.name, classEntry.value));
        }
    }
    return list;
}

void WriteFilterConfig(std::string path, const FilterConfigList& list)
{
    Document document;
    document.SetObject();
    Allocator& allocator = document.GetAllocator();
    for (const auto& record : list.GetClasses()) {
        Value entry = ClassEntry(*record, allocator);
        AddKeyedMember(document, record->className, entry, allocator);
    }

    // Written as OutputFile says: a regular file is replaced only once the new one is complete, so
    // that a write that fails half-way (a full disk) leaves the old file as it was; a read-only
    // file, a directory or a FIFO without a reader is refused before anything is written.
    std::error_code error;
    OutputFileStream file(path, error);
    if (!error) {
        StreamOutput output(file);
        rapidjson::PrettyWriter<StreamOutput> writer(output);
        writer.SetIndent(' ', 4);
        document.Accept(writer);
        error = file.Commit();
    }
    if (error) {
        ThrowFileError(path, "written", error.value());
    }
}

} // namespace Tarvel

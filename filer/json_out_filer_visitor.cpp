/*
 * Carries one export from opening to the finished output, with the document held in memory in
 * between. OpenFile makes a stream it owns and passes it to OpenStream, which starts a document
 * whose write position is the "objects" array. FinishUp hangs that array below the root, runs the
 * hooks, prints the tree and commits an owned file only if printing succeeded. Closing without a
 * commit abandons the file. Opening has to come before writing, because Document throws while
 * there is no helper.
 */
#include "filer/json_out_filer_visitor.h"

#include <memory>
#include <sstream>
#include <system_error>

#include "filer/counting_buffer.h"
#include "filer/error_texts.h"
#include "filer/object_file_keys.h"
#include "host/services.h"

namespace Tarvel {

namespace {

// The kind of kernel message of the filer's errors.
constexpr int kErrorMessageKind = 15;
// The open mode of both object-file filers.
constexpr int kOpenMode = 34;
const std::string kCdataEnd = "]]>";

// Only `what` is translated; the path is put in front as it is.
std::string ErrorMessage(const std::string& path, const std::string& what)
{
    return Grundklasse::Message(path + _Tr(what), kErrorMessageKind);
}

} // namespace

JSONOutFilerVisitor::~JSONOutFilerVisitor()
{
    outputStream = nullptr;
    currentWrapper = nullptr;
    userMemberWrapper = nullptr;
    CloseOutputFile();
    ReleaseDocument();
}

void JSONOutFilerVisitor::OpenStream(std::wostream& stream, bool pretty)
{
    outputStream = &stream;
    SetPrettyPrint(pretty);
    writeFlaggedValues = false;
    BeginDocument();
    ResetRenumberIdMap();
    // -1 means that no version was chosen; one that is already set is kept, also over a later
    // open.
    if (version == -1) {
        version = GetDefaultVersion();
    }
}

void JSONOutFilerVisitor::OpenNarrowStream(std::ostream&, bool)
{
    throw Grundklasse::Message(_Tr("JSONOutFilerVisitor does only support wide characters!"), kErrorMessageKind);
}

void JSONOutFilerVisitor::OpenFile(std::string path, bool pretty)
{
    CloseOutputFile();
    std::error_code error;
    // Held by the unique_ptr until the open has succeeded, so the throw below frees the stream and
    // the filer keeps no trace of it.
    auto stream = std::make_unique<WideOutputFileStream>(path, error);
    if (error) {
        throw ErrorMessage(path, " could not be opened");
    }
    filePath_ = path;
    ownedFileStream = stream.release();
    OpenStream(*ownedFileStream, pretty);
}

void JSONOutFilerVisitor::CloseOutputFile()
{
    if (ownedFileStream == nullptr) {
        return;
    }
    // Only the owned stream is forgotten; a caller's stream, opened after the file, stays the
    // output.
    if (outputStream == ownedFileStream) {
        outputStream = nullptr;
    }
    // A file that was not committed is abandoned: nothing at the path looks like a document.
    delete ownedFileStream;
    ownedFileStream = nullptr;
    filePath_.clear();
}

bool JSONOutFilerVisitor::CommitOutputFile()
{
    // Commit gives a value that tests true on failure, hence the negation. The stream must not be
    // null, which FinishUp checks first.
    const bool written = !ownedFileStream->Commit();
    CloseOutputFile();
    return written;
}

void JSONOutFilerVisitor::BeginDocument()
{
    ReleaseDocument();
    jsonHelper = new JSON::JSONHelper();
    rootWrapper = jsonHelper->NewObjectWrapper();
    // Not attached to the root until FinishUp.
    objectsWrapper = jsonHelper->NewArrayWrapper();
    currentWrapper = objectsWrapper;
}

void JSONOutFilerVisitor::ReleaseDocument()
{
    if (jsonHelper == nullptr) {
        return;
    }
    // Has to run before the helper is deleted, as it is the helper that releases them.
    jsonHelper->ReleaseUnheldValues();
    delete jsonHelper;
    jsonHelper = nullptr;
    rootWrapper = nullptr;
    objectsWrapper = nullptr;
    currentWrapper = nullptr;
    userMemberWrapper = nullptr;
}

JSON::JSONHelper& JSONOutFilerVisitor::Document()
{
    if (jsonHelper == nullptr) {
        throw std::string("The JSONOutFilerVisitor is not open: open it on a stream or a file before writing.");
    }
    return *jsonHelper;
}

void JSONOutFilerVisitor::FinishUp()
{
    bool printed = false;
    try {
        if (rootWrapper != nullptr) {
            JSON::AddWrapped(*rootWrapper, ObjectFile::kObjectsKey, *objectsWrapper);
        }
        CompleteDocument();
        EndDocument();
        printed = PrintDocument();
    } catch (const _com_error& error) {
        // `printed` stays false after a COM error, so the file is not committed below.
        GetErrorList().Add(_Tr("Unknown com exception: " + DescriptionOf(error)));
    }
    OutFilerVisitor::FinishUp();
    ReleaseDocument();
    if (ownedFileStream != nullptr && outputStream == ownedFileStream && printed) {
        // Copied because CommitOutputFile clears filePath_ on closing, before the error text needs
        // it.
        const std::string path = filePath_;
        if (!CommitOutputFile()) {
            throw ErrorMessage(path, " could not be written");
        }
    }
}

bool JSONOutFilerVisitor::PrintDocument()
{
    if (rootWrapper == nullptr || outputStream == nullptr) {
        return false;
    }
    const auto print = [this](std::wostream& stream) {
        pellow::JPrintVisitor printer(stream, IsPrettyPrint());
        rootWrapper->value->accept(printer);
    };
    // A string stream that holds nothing yet gets a buffer of the text's size, counted by a first
    // print: growing it by doubling while the text is written would copy the text and touch twice
    // its memory, which for a large document costs more than printing it twice.
    auto* text = dynamic_cast<std::wostringstream*>(outputStream);
    // A stream that already holds text is left alone, since str() would replace that text.
    if (text != nullptr && text->good() && text->rdbuf()->view().empty()) {
        CountingBuffer<wchar_t> counter;
        std::wostream counting(&counter);
        print(counting);
        std::wstring buffer;
        buffer.reserve(counter.Count());
        text->str(std::move(buffer));
    }
    print(*outputStream);
    return true;
}

int JSONOutFilerVisitor::GetOpenMode()
{
    return kOpenMode;
}

bool JSONOutFilerVisitor::IsAllClassesParent(TRObject* object)
{
    const TRObject* parent = object->GetParentId(false)->GetTRObject(false, false);
    return parent != nullptr && parent->GetName() == "AllClasses";
}

bool JSONOutFilerVisitor::IsNonEmptyText(const char* text)
{
    return text != nullptr && *text != '\0';
}

// Moves past each mark in turn: in "a]]>b]]>c" `after` becomes 4, then 8, and "c" is returned. A
// text that ends with the mark gives an empty string.
std::string JSONOutFilerVisitor::TextAfterLastCdataEnd(std::string text)
{
    std::size_t after = 0;
    for (std::size_t found = text.find(kCdataEnd); found != std::string::npos;
         found = text.find(kCdataEnd, found + kCdataEnd.size())) {
        after = found + kCdataEnd.size();
    }
    return text.substr(after);
}

} // namespace Tarvel

#include "call_output.h"

#include <exception>
#include <filesystem>
#include <stdexcept>

#include "host/services.h"
#include "windows.h"

namespace TarvelApp {

namespace {

// A member's own line: a text member's text, any other member's text form.
void PrintLine(const Tarvel::Members& member, std::ostream& out)
{
    out << member.GetAllAsString() << '\n';
}

std::string Narrowed(const std::wstring& text)
{
    const int length = static_cast<int>(text.size());
    // The first call only measures and the second writes. The length is passed explicitly, so size
    // counts no terminating null.
    const int size = WideCharToMultiByte(CP_ACP, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, 0, text.data(), length, narrow.data(), size, nullptr, nullptr);
    return narrow;
}

} // namespace

void PrintResult(const Tarvel::AllMemb& result, std::ostream& out)
{
    if (result.IsNull()) {
        return;
    }
    Tarvel::Members* member = result.GetMember();
    if (member == nullptr) {
        throw std::runtime_error("the call returned a kernel object that is no member");
    }
    // The null member and an empty text have nothing to show (the Draco converter's export, say).
    const bool emptyText = member->GetTyp() == Tarvel::kStringTyp && member->GetAllAsString().empty();
    if (member == Tarvel::NullMem::GetInstance() || emptyText) {
        return;
    }
    if (Tarvel::ArrayMem* array = member->GetAsArray(false)) {
        for (const Tarvel::Members* element : array->GetMembers()) {
            PrintLine(*element, out);
        }
        return;
    }
    PrintLine(*member, out);
}

std::string ApplicationDirectoryNote(const std::string& error)
{
    if (error.find("\"filterconfig.json\" not found") == std::string::npos) {
        return "";
    }
    const std::filesystem::path directory = Tarvel::Grundklasse::GetApplicationDirectory();
    return "looked for it in the application directory " +
           std::filesystem::absolute(directory).lexically_normal().string() + " (--app-dir DIR sets it)";
}

std::string DescribeCurrentException()
{
    try {
        // Rethrows the current exception so that the handlers below can sort it by type; with none
        // being handled, this calls std::terminate.
        throw;
    } catch (Tarvel::TRException* error) {
        // The text is copied before the delete, as it may belong to the exception.
        const std::string text = error != nullptr ? error->GetText() : "unknown kernel error";
        delete error;
        return text;
    } catch (const std::string& text) {
        return text;
    } catch (const std::wstring& text) {
        return Narrowed(text);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "unknown error";
    }
}

} // namespace TarvelApp

#include "host/filer_error_handling.h"

#include "host/objects.h"
#include "host/services.h"

namespace Tarvel {

namespace {

// The user interface's level of warnings.
constexpr int kWarningLevel = 1;

} // namespace

void FilerErrorHandling::SetCurrentPath(TRObject* object)
{
    currentPath = object->GetFullName();
}

void FilerErrorHandling::SetCurrentPath(ArrayMem* array)
{
    currentPath += "." + array->GetName();
}

void FilerErrorHandling::EvaluateAndResetErrorList()
{
    // Taken out first, so that a handler that reports again meets an empty list.
    const std::vector<std::string> texts = errorList.GetTexts();
    errorList.Clear();
    for (const std::string& text : texts) {
        Grundklasse::GetBenutzerInterface()->ReportMessage(text, kWarningLevel, 0);
    }
}

} // namespace Tarvel

#include "host/in_filer_visitor.h"

#include <algorithm>
#include <cstdlib>

#include "kernel_state.h"

namespace Tarvel {

void InFilerVisitor::_RFDS(std::string& text)
{
    // The filer may hand over the text and then fail on what follows it: the copy is freed
    // either way.
    char* read = nullptr;
    const struct FreedOnExit {
        char*& held;
        ~FreedOnExit() { std::free(held); }
    } freed{read};
    _RFDS(read);
    if (read != nullptr) {
        text = read;
    }
}

void InFilerVisitor::RejectNarrowStream(std::istream&, TRDatabase*)
{
    throw new TRException("This kernel's filers read wide characters only: a narrow stream cannot be read.");
}

void InFilerVisitor::IDToTranslate(long fileNumber, long newNumber)
{
    // A file number recorded twice keeps the later new number.
    idTranslation[static_cast<int32_t>(fileNumber)] = static_cast<int32_t>(newNumber);
}

void InFilerVisitor::CheckAndRemoveUnsafeExpression(Members* member) const
{
    const std::vector<std::string>& unsafe = State().unsafeExpressions;
    // Only a whole, exact match clears the expression; the member itself stays.
    if (std::find(unsafe.begin(), unsafe.end(), member->expression.Get()) != unsafe.end()) {
        member->expression.Set(nullptr);
    }
}

void StandIn::SetUnsafeExpressions(std::vector<std::string> expressions)
{
    State().unsafeExpressions = std::move(expressions);
}

} // namespace Tarvel

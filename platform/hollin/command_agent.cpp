/*
 * Runs a kernel command by name through the one entry SafeAPI.Execute, returning 1 when it ran and
 * 0 otherwise. The argument array is split into a name and a parameter array, and the command
 * table turns the name into a function.
 */
#include "host/commands.h"

#include <memory>

#include "command_table.h"
#include "host/services.h"

namespace Tarvel {

namespace {

constexpr char kSafeApiEntry[] = "SafeAPI";
constexpr char kExecuteFunction[] = "Execute";
// The level at which a swallowed kernel exception is reported.
constexpr int kErrorLevel = 2;

} // namespace

int TRCommandAgent::ExecuteTarvelCommand(const std::string& entry, const std::string& function, bool journal,
                                         bool passExceptions, const AllMemb& args, AllMemb& result)
{
    if (entry != kSafeApiEntry || function != kExecuteFunction) {
        return 0;
    }
    // The arguments: the command's name and its parameter array.
    const auto* call = dynamic_cast<const ArrayMem*>(args.GetUnknown());
    if (call == nullptr || call->NofElements() != 2) {
        return 0;
    }
    Members* first = call->GetMember(0);
    Members* second = call->GetMember(1);
    String* name = first != nullptr ? first->GetAsString(false) : nullptr;
    ArrayMem* params = second != nullptr ? second->GetAsArray(false) : nullptr;
    const KernelCommand command = name != nullptr ? FindKernelCommand(name->GetVal()) : nullptr;
    if (command == nullptr || params == nullptr) {
        return 0;
    }
    // A local output leaves the caller's result untouched when the command throws.
    AllMemb output;
    try {
        output = command(CommandParameters(name->GetVal(), *params));
    } catch (TRException* error) {
        if (passExceptions) {
            // Rethrows the same pointer, so whoever catches it has to delete it.
            throw;
        }
        // Kernel exceptions are thrown by pointer, so one that ends here is deleted after its text
        // is reported.
        const std::unique_ptr<TRException> owned(error);
        Grundklasse::GetBenutzerInterface()->ReportMessage(owned->GetText(), kErrorLevel, 0);
        return 0;
    }
    result = output;
    // Reached only after success, with a line such as "SafeAPI.Execute Math.Add".
    if (journal) {
        VerboseInterface::AddMessage(std::string(kSafeApiEntry) + "." + kExecuteFunction + " " + name->GetVal(), 0);
    }
    return 1;
}

} // namespace Tarvel

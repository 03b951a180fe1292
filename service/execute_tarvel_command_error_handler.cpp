/*
 * Each collector adds itself to the user interface's handlers and appends what it is told to its
 * own list.
 */
#include "service/execute_tarvel_command_error_handler.h"

#include <utility>

namespace Tarvel {

std::string ErrorLevelName(int level)
{
    switch (level) {
    case 0:
        return "Info";
    case 1:
        return "Warning";
    case 2:
        return "Error";
    case 3:
        return "Fatal";
    default:
        return "Unknown";
    }
}

ExecuteTarvelCommandErrorHandler::ExecuteTarvelCommandErrorHandler()
{
    Grundklasse::GetBenutzerInterface()->AddErrorHandler(this);
}

ExecuteTarvelCommandErrorHandler::~ExecuteTarvelCommandErrorHandler()
{
    // Must pass the same address as the constructor did, or the user interface would keep a
    // pointer to a destroyed object.
    Grundklasse::GetBenutzerInterface()->RemoveErrorHandler(this);
}

void ExecuteTarvelCommandErrorHandler::HandleError(std::string message, int level, int code)
{
    // The braces follow ErrorRecord's field order, level before message, unlike the parameter
    // order.
    records_.push_back({level, std::move(message), code});
}

} // namespace Tarvel

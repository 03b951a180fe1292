#include "user_interface_echo.h"

#include "stand_in_hooks.h"

namespace TarvelApp {

namespace {

// The levels of the user interface and of the message log alike.
constexpr int kWarningLevel = 1;

std::string LevelName(int level)
{
    switch (level) {
    case 0:
        return "info";
    case kWarningLevel:
        return "warning";
    case 2:
        return "error";
    case 3:
        return "fatal";
    default:
        return "level " + std::to_string(level);
    }
}

void WriteLine(std::ostream& out, const std::string& message, int level)
{
    out << "tarvel: " << LevelName(level) << ": " << message << std::endl;
}

} // namespace

UserInterfaceEcho::UserInterfaceEcho(std::ostream& out) : out_(out)
{
    Grundklasse::GetBenutzerInterface()->AddErrorHandler(this);
}

UserInterfaceEcho::~UserInterfaceEcho()
{
    Grundklasse::GetBenutzerInterface()->RemoveErrorHandler(this);
}

void UserInterfaceEcho::HandleError(std::string message, int level, int)
{
    WriteLine(out_, message, level);
}

MessageLogEcho::MessageLogEcho(std::ostream& out)
{
    Tarvel::StandIn::ObserveMessageLog([&out](const Tarvel::StandIn::LogEntry& entry) {
        if (entry.level >= kWarningLevel) {
            WriteLine(out, entry.text, entry.level);
        }
    });
}

MessageLogEcho::~MessageLogEcho()
{
    Tarvel::StandIn::ObserveMessageLog(nullptr);
}

} // namespace TarvelApp

/*
 * Prints kernel messages as lines on a stream that the caller owns and must keep alive longer than
 * the echo.
 */
#include "user_interface_echo.h"

namespace TarvelApp {

namespace {

std::string LevelName(int level)
{
    switch (level) {
    case 0:
        return "info";
    case 1:
        return "warning";
    case 2:
        return "error";
    case 3:
        return "fatal";
    default:
        return "level " + std::to_string(level);
    }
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

// The flush by endl pushes each line out at once. A level of 7 prints as "level 7"; the code is
// dropped.
void UserInterfaceEcho::HandleError(std::string message, int level, int)
{
    out_ << "tarvel: " << LevelName(level) << ": " << message << std::endl;
}

} // namespace TarvelApp

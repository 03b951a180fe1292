#pragma once
// How the kernel application shows what the kernel reports through its user interface.
#include <ostream>
#include <string>

#include "app_namespace.h"
#include "host/services.h"

namespace TarvelApp {

// Writes each message the user interface reports, while it exists, as one line
// "tarvel: <level>: <text>" (level info, warning, error, fatal, or "level N"), so that a warning
// such as an object the export had to drop is never silent. It registers itself with the current
// drawing's user interface when made and leaves it when it goes.
class UserInterfaceEcho final : public ErrorHandlerInterface {
public:
    explicit UserInterfaceEcho(std::ostream& out);
    ~UserInterfaceEcho();
    UserInterfaceEcho(const UserInterfaceEcho&) = delete;
    UserInterfaceEcho& operator=(const UserInterfaceEcho&) = delete;

    void HandleError(std::string message, int level, int code) override;

private:
    std::ostream& out_;
};

} // namespace TarvelApp

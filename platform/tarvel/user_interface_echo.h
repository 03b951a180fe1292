#pragma once
// How the kernel application shows what the kernel reports: through its user interface, and in
// its message log.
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

// Writes each entry of warning level or above that the kernel's message log receives, while it
// exists, as the user interface's echo writes its messages ("tarvel: warning: <text>"), so that
// a filter file that does not parse, say, does not pass unnoticed. The log's info entries (the
// command agent's journal of the commands a caller asked it to journal) stay in the log.
class MessageLogEcho {
public:
    explicit MessageLogEcho(std::ostream& out);
    ~MessageLogEcho();
    MessageLogEcho(const MessageLogEcho&) = delete;
    MessageLogEcho& operator=(const MessageLogEcho&) = delete;
};

} // namespace TarvelApp

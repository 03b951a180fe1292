#pragma once
// The stand-in kernel's own interface beyond the kernel's contract: the counters, records,
// resets and switches through which tests and the kernel application set up and observe the
// kernel. Plug-in code cannot include this header (its include roots do not reach it), so the
// plug-in relies on nothing here.
#include <string>
#include <vector>

namespace Tarvel {

class ErrorHandlerInterface;
class TRGrObject;

namespace StandIn {

// Kernel objects alive on the kernel's heap, and all ever allocated there, so that tests can
// see temporaries come and go.
long LiveObjects();
long AllocatedObjects();

// A fresh kernel: a new drawing whose database holds only its root object, the application
// directory "./", cleared records, the built-in class table, no current object.
void ResetKernel();

// The kernel's application directory, where modules find their configuration files; a "/" is
// added when missing, and "" stands for "./".
void SetApplicationDirectory(const std::string& directory);

// Adds a class with its direct bases to the kernel's class table (Vesh_Service::IsA).
void AddClass(const std::string& className, const std::vector<std::string>& bases);

// The modules announced through Vesh_Service::DllLoad, in order.
const std::vector<std::string>& LoadedModules();

// What the user interface received (BenutzerInterface::ReportMessage), in order.
struct Report {
    std::string text;
    int level;
    int code;
};
const std::vector<Report>& Reports();
// The error handlers registered now, in order of registration.
const std::vector<ErrorHandlerInterface*>& ErrorHandlers();

// What the message log received (VerboseInterface::AddMessage), in order.
struct LogEntry {
    std::string text;
    int level;
};
const std::vector<LogEntry>& LogMessages();

// How often TRGrObject::PrepareGraphic ran on the object.
int PrepareGraphicCalls(const TRGrObject& object);

} // namespace StandIn
} // namespace Tarvel

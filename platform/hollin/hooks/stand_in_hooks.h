#pragma once
// The stand-in kernel's own interface beyond the kernel's contract: the counters, records,
// resets and switches through which tests and the kernel application set up and observe the
// kernel, and the kernel's sample user member. Plug-in code cannot include this header (its
// include roots do not reach it), so the plug-in relies on nothing here.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "host/member_kinds.h"
#include "host/renumber_context.h"
#include "host/unknown.h"

namespace Tarvel {

class ErrorHandlerInterface;
class TRGrObject;

namespace StandIn {

// Kernel objects alive on the kernel's heap, and all ever allocated there, so that tests can
// see temporaries come and go.
long LiveObjects();
long AllocatedObjects();
// The references the object's handles and containers hold now.
int ReferenceCount(const Unknown& object);

// A fresh kernel: a new drawing whose database holds only its root object, the application
// directory "./", cleared records, the built-in class table, no current object, and every switch
// below back at its default, the out-filers' static switches (checkDb, materialInfoVersion)
// included.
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

// What the message log received (VerboseInterface::AddMessage), in order: the most recent
// kMessageLogCapacity entries, so that a long session's log does not grow without bound. Levels
// are those of the user interface: 0 info, 1 warning, 2 error, 3 fatal.
struct LogEntry {
    std::string text;
    int level;
};
constexpr std::size_t kMessageLogCapacity = 1000;
const std::deque<LogEntry>& LogMessages();
// Called with every entry the message log receives from now on (none: no longer called), so
// that the kernel application can show them; ResetKernel removes it.
void ObserveMessageLog(std::function<void(const LogEntry&)> observer);

// How often TRGrObject::PrepareGraphic ran on the object.
int PrepareGraphicCalls(const TRGrObject& object);

// Grundklasse::GetKernelId (1 by default).
void SetKernelId(int32_t id);
// The expressions that InFilerVisitor::CheckAndRemoveUnsafeExpression clears (none by default).
void SetUnsafeExpressions(std::vector<std::string> expressions);
// TRKlassenVerwaltung::DiscardPromptsOnRead (off by default).
void SetDiscardPromptsOnRead(bool discard);
// The renumbering context that the last AbstractCADEntity::GetGeometryAsText received (null
// before any).
const RenumberContext* LastGeometryContext();
// The filer options of the filer that the last ClassAdministration::ExportObjs drove (-1 before
// any, and for a filer without options).
int LastExportFilerOptions();

// The accessors of kernel objects that can be made to raise a _com_error, as a COM-backed
// kernel's accessors may.
enum class Access {
    Name,       // Members::GetName, TRObject::GetName
    ClassName,  // TRObject::GetClassName
    Prompt,     // Members::GetPrompt
    Expression, // Members::GetExpression (a code member's code)
    Visible,    // Members::GetVisible
    ParentId,   // Members::GetParentId
    Text,       // String::GetString and GetVal
    File,       // ObjectRef::GetFile
    PathMember, // ObjectRef::GetPathMember
    ObjectName, // ObjectRef::GetObjectName
};
// The next call of that accessor on that object raises a _com_error (E_FAIL) carrying the
// description, or none when `description` is null; once, then the accessor answers again.
void RaiseComErrorOnNextAccess(const Unknown& object, Access accessor, const char* description);

// The registry's factory of a number, replaced for the life of this object and restored after
// it (the registry itself refuses to replace a registered number).
class TypeOverride {
public:
    TypeOverride(long number, UnknownRegistry::Factory factory);
    ~TypeOverride();
    TypeOverride(const TypeOverride&) = delete;
    TypeOverride& operator=(const TypeOverride&) = delete;

private:
    long number_;
    UnknownRegistry::Factory previous_;
};

// The registrations a module makes while it loads: recorded from construction until
// StopRecording, and removed from the registry again when this object goes, so that a module
// that is unloaded leaves no factory behind and loads afresh the next time.
class ModuleRegistrations {
public:
    ModuleRegistrations();
    ~ModuleRegistrations();
    ModuleRegistrations(const ModuleRegistrations&) = delete;
    ModuleRegistrations& operator=(const ModuleRegistrations&) = delete;

    void StopRecording();
    // The numbers registered while recording, in order.
    const std::vector<long>& Numbers() const { return numbers_; }

private:
    // Where the registry's log of registrations stood at construction.
    size_t start_;
    bool recording_ = true;
    std::vector<long> numbers_;
};

// The kernel's sample user member (registry 300, "SampleUserMember"), for the tests and the
// sample drawing: Save writes the user-member header and then the values below in the order
// they stand, one through each primitive writer; Load reads them back in the same order.
class SampleUserMember : public UserMember {
public:
    static constexpr long kTyp = 300;

    explicit SampleUserMember(const char* name = "");
    long GetTyp() const override { return kTyp; }
    void Save(OutFilerVisitor& filer) override;
    void Load(InFilerVisitor& filer) override;

    int count = 0;               // _WFDS(int&)
    unsigned int mask = 0;       // _WFDS(unsigned int&)
    long level = 0;              // _WFDS(long&), 32 bits of it
    unsigned long code = 0;      // _WFDS(unsigned long&), 32 bits of it
    bool enabled = false;        // _WFDS(bool&)
    double factor = 0.0;         // _WFDS(double&)
    std::string label;           // _WFDS(std::string)
    KernelText note;             // _WFDS(const char*)
    UnknownPTR<TRPoint3d> point; // _WFDS(UnknownPTR<TRPoint3d>)
    UnknownPTR<TRVector3d> axis; // _WFDS(UnknownPTR<TRVector3d>)
};

} // namespace StandIn
} // namespace Tarvel

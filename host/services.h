#pragma once
// The kernel's services: the service object, the drawing access, messages, the user interface
// and the records through which a module registers its categories and script functions.
#include <cstdint>
#include <string>
#include <vector>

#include "host/database.h"
#include "host/members.h"

namespace Tarvel {

template <class T>
class MemberPTR;

// The kernel's service object: module loading, argument checks, class tests.
class Vesh_Service {
public:
    static Vesh_Service* Get();

    // Announces a loaded module; the result is an empty member.
    AllMemb DllLoad(const std::string& moduleName);
    const std::vector<std::string>& LoadedModules() const { return modules_; }

    // A TRException* naming the count and the bounds when args.size() is outside min..max.
    void CheckSize(const std::vector<AllMemb>& args, int min, int max) const;

    // True when the id names an object whose class is `className` or derives from it
    // (mode 1; other modes compare the class name only).
    bool IsA(const UnknownPTR<TRId>& id, const std::string& className, int mode) const;
    // The kernel's class table: a class and its direct bases.
    void AddClass(const std::string& className, const std::vector<std::string>& bases);
    bool ClassDerivesFrom(const std::string& className, const std::string& baseName) const;

    // The current object: the drawing's root unless set.
    UnknownPTR<TRId> GetCurrentObjectId() const;
    void SetCurrentObjectId(const UnknownPTR<TRId>& id) { currentObject_ = id; }

    // Creates the missing parent directories of a file path.
    bool CreateNeededDirectories(const std::string& path) const;

    // The circle through a, b and c: its radius, its centre, and t = tan(angle / 4), the angle
    // swept about `normal` from a to b through c (negative when that way runs against the
    // normal). False, with the outputs untouched, for three points on one line.
    static bool CalcArcBy3Point(UnknownPTR<TRPoint3d> a, UnknownPTR<TRPoint3d> b, UnknownPTR<TRPoint3d> c,
                                UnknownPTR<TRVector3d> normal, double& radius, UnknownPTR<TRPoint3d> centre,
                                double& t);

    // Back to the state after loading.
    void Reset();

private:
    Vesh_Service();
    std::vector<std::string> modules_;
    std::vector<std::pair<std::string, std::vector<std::string>>> classes_;
    UnknownPTR<TRId> currentObject_;
};

// A category record of the kernel (88 bytes, read in place by the kernel).
struct MainCategories {
    const char* displayName;
    int32_t number;
    uint8_t reserved[76];

    // The category as the kernel lists it: an array of its display name, its number and its
    // internal name (internalNames[-1 - number]).
    MemberPTR<ArrayMem> ToArray(const char* const* internalNames) const;
};
static_assert(sizeof(MainCategories) == 88, "the kernel reads category records in place");

// A script-function descriptor (56 bytes, read in place by the kernel).
struct ServiceFuncDescriptor {
    const char* name;
    int32_t category;
    int32_t id;
    const char* parameters;
    const char* result;
    int32_t kernelField32;
    int32_t kernelField36;
    int64_t kernelField40;
    const char* help;
};
static_assert(sizeof(ServiceFuncDescriptor) == 56, "the kernel reads descriptors in place");

// The kernel's handler signature for script functions.
using ServiceHandler = AllMemb (*)(void* first, int id, std::vector<AllMemb>& args);

// The kernel's registrar of script functions; slot 1 registers one descriptor.
class ServiceRegistrar {
public:
    virtual ~ServiceRegistrar() = default;
    virtual int Register(const ServiceFuncDescriptor* descriptor, ServiceHandler handler) = 0;
};

// Receives the errors that the kernel reports while it is registered. HandleError is its only
// virtual operation: the kernel never deletes a handler, it only calls it.
class ErrorHandlerInterface {
public:
    virtual void HandleError(std::string message, int level, int code) = 0;

protected:
    ~ErrorHandlerInterface() = default;
};

// The kernel's user interface: message reports and error handlers.
class BenutzerInterface {
public:
    struct Report {
        std::string text;
        int level;
        int code;
    };

    // Records the message and hands it to every registered handler, in order of registration.
    void ReportMessage(const std::string& text, int level, int code);
    const std::vector<Report>& Reports() const { return reports_; }
    void AddErrorHandler(ErrorHandlerInterface* handler);
    void RemoveErrorHandler(ErrorHandlerInterface* handler);
    // The handlers registered now, in order of registration.
    const std::vector<ErrorHandlerInterface*>& ErrorHandlers() const { return handlers_; }
    void Reset();

private:
    std::vector<Report> reports_;
    std::vector<ErrorHandlerInterface*> handlers_;
};

// The kernel's message log.
class VerboseInterface {
public:
    struct Entry {
        std::string text;
        int level;
    };
    static void AddMessage(const std::string& text, int level);
    static const std::vector<Entry>& Messages();
    static void Reset();
};

// Static access to the kernel's state.
class Grundklasse {
public:
    static TRZeichnung* GetZeichnung();
    // The application directory, always ending with "/".
    static std::string GetApplicationDirectory();
    static void SetApplicationDirectory(const std::string& directory);
    static BenutzerInterface* GetBenutzerInterface();
    static std::string GetKernelId();
    // The text of a kernel message of the given kind.
    static std::string Message(const std::string& text, int kind);

    // A fresh, empty drawing (a root object and nothing else), cleared records.
    static void ResetKernel();
};

}  // namespace Tarvel

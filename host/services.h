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

    // A TRException* naming the count and the bounds when args.size() is outside min..max.
    void CheckSize(const std::vector<AllMemb>& args, int min, int max) const;

    // True when the id names an object whose class is `className` or derives from it in the
    // kernel's class table (mode 1; other modes compare the class name only).
    bool IsA(const UnknownPTR<TRId>& id, const char* className, int mode) const;

    // The current object: the drawing's root unless set.
    UnknownPTR<TRId> GetCurrentObjectId() const;
    void SetCurrentObjectId(const UnknownPTR<TRId>& id);

    // Creates the missing parent directories of a file path.
    bool CreateNeededDirectories(const std::string& path) const;

    // The circle through a, b and c: its radius, its centre, and t = tan(angle / 4), the angle
    // swept about `normal` from a to b through c (negative when that way runs against the
    // normal). False, with the outputs untouched, for three points on one line.
    static bool CalcArcBy3Point(UnknownPTR<TRPoint3d> a, UnknownPTR<TRPoint3d> b, UnknownPTR<TRPoint3d> c,
                                UnknownPTR<TRVector3d> normal, double& radius, UnknownPTR<TRPoint3d> centre,
                                double& t);

private:
    Vesh_Service() = default;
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
    // Hands the message to every registered handler, in order of registration.
    void ReportMessage(const std::string& text, int level, int code);
    void AddErrorHandler(ErrorHandlerInterface* handler);
    void RemoveErrorHandler(ErrorHandlerInterface* handler);
};

// The kernel's message log.
class VerboseInterface {
public:
    static void AddMessage(const std::string& text, int level);
};

class TRKlassenVerwaltung;

// Static access to the kernel's state.
class Grundklasse {
public:
    static TRZeichnung* GetZeichnung();
    // The application directory, always ending with "/".
    static std::string GetApplicationDirectory();
    static BenutzerInterface* GetBenutzerInterface();
    // The class administration; never null in this kernel.
    static TRKlassenVerwaltung* GetClasses();
    // The number of the running kernel, which files of kernel geometry record.
    static int32_t GetKernelId();
    // The text of a kernel message of the given kind.
    static std::string Message(const std::string& text, int kind);
};

}  // namespace Tarvel

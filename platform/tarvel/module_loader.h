#pragma once
// Loads a plug-in module the way the kernel does and keeps what it registers.
#include <memory>
#include <string>
#include <vector>

#include "host/services.h"
#include "stand_in_hooks.h"

namespace TarvelApp {

// One script function as the module registered it: its descriptor (owned by the module, valid
// while the module stays loaded) and its handler.
struct RegisteredFunction {
    const Tarvel::ServiceFuncDescriptor* descriptor;
    Tarvel::ServiceHandler handler;
};

// A loaded plug-in module. The constructor opens the library (its static initialisers run),
// calls DllMain for process attach, then RegisterMainCategories and RegisterServiceFuncs; the
// destructor calls TR_CleanUp, removes the types the module registered in the kernel's registry
// while it loaded, and closes the library, so that no factory of unloaded code stays behind and
// loading the module again registers afresh. A missing file or entry point is a
// std::runtime_error.
// Descriptors and symbols point into the module: do not keep them past its lifetime.
class LoadedModule {
public:
    explicit LoadedModule(const std::string& path);
    ~LoadedModule();
    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;

    const std::string& Path() const { return path_; }
    // The registered functions, in order of registration.
    const std::vector<RegisteredFunction>& Functions() const { return functions_; }
    // Calls the function of that name with its descriptor's id; a std::runtime_error naming the
    // function when none has that name. The handler's own exceptions pass unchanged.
    Tarvel::AllMemb Call(const std::string& name, std::vector<Tarvel::AllMemb> args) const;
    // The category array the module filled in RegisterMainCategories.
    const Tarvel::ArrayMem& Categories() const;
    // The address of an exported symbol; a std::runtime_error when the module has none of that name.
    void* Symbol(const std::string& name) const;

private:
    class Registrar;
    struct LibraryCloser {
        void operator()(void* handle) const;
    };

    void* EntryPoint(const std::string& name) const;

    // Declared first so that the library is closed after everything that points into it.
    std::unique_ptr<void, LibraryCloser> library_;
    // Recording from before the library opens; removed again before it closes.
    Tarvel::StandIn::ModuleRegistrations registrations_;
    std::string path_;
    void* cleanUp_ = nullptr;
    std::vector<RegisteredFunction> functions_;
    Tarvel::UnknownPTR<Tarvel::ArrayMem> categories_;
};

}  // namespace TarvelApp

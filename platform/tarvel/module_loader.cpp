/*
 * Loads a plug-in library, runs its start-up entry points and calls the functions it registers by
 * name. The constructor works in a fixed order: open the file, look up the entry points, run
 * DllMain, then collect categories and functions. The destructor runs the module's clean-up before
 * the library is closed. Descriptors and handlers are kept as pointers into what the module
 * supplied, so they are usable only as long as the LoadedModule lives.
 */
#include "module_loader.h"

#include <dlfcn.h>

#include <filesystem>
#include <stdexcept>

#include "windows.h"

namespace TarvelApp {

namespace {

using DllMainEntry = BOOL (*)(HINSTANCE, DWORD, LPVOID);
using RegisterMainCategoriesEntry = void (*)(Tarvel::ArrayMem*);
using RegisterServiceFuncsEntry = void (*)(Tarvel::ServiceRegistrar*);
using CleanUpEntry = void (*)();

// dlerror clears the error as it reports it, so it is read once and kept; a second call could
// return null, which must not reach std::string.
std::string LastDlError()
{
    const char* text = dlerror();
    return text != nullptr ? text : "unknown error";
}

}  // namespace

// The kernel's side of RegisterServiceFuncs: keeps each descriptor with its handler.
class LoadedModule::Registrar : public Tarvel::ServiceRegistrar {
public:
    // Keeps references to the path and the function list, so it must not outlive the LoadedModule
    // that owns them.
    Registrar(const std::string& path, std::vector<RegisteredFunction>& functions) : path_(path), functions_(functions)
    {
    }

    int Register(const Tarvel::ServiceFuncDescriptor* descriptor, Tarvel::ServiceHandler handler) override
    {
        if (descriptor == nullptr || descriptor->name == nullptr || handler == nullptr) {
            throw std::runtime_error("module " + path_ + " registered a function without descriptor, name or handler");
        }
        for (const RegisteredFunction& known : functions_) {
            // The conversion to std::string makes this compare the characters; two plain char
            // pointers would compare addresses.
            if (std::string(known.descriptor->name) == descriptor->name) {
                // A second function of one name could never be called.
                throw std::runtime_error("module " + path_ + " registered the function " + descriptor->name + " twice");
            }
        }
        functions_.push_back({descriptor, handler});
        return 1;
    }

private:
    const std::string& path_;
    std::vector<RegisteredFunction>& functions_;
};

void LoadedModule::LibraryCloser::operator()(void* handle) const
{
    dlclose(handle);
}

LoadedModule::LoadedModule(const std::string& path)
    : path_(path), categories_(Tarvel::AllUnknown(new Tarvel::ArrayMem("")))
{
    // The kernel loads a file; dlopen would search the library path for a bare name.
    std::error_code error;
    // With an error code, exists returns false instead of throwing, so a path that cannot be
    // examined is reported as missing too.
    if (!std::filesystem::exists(path, error)) {
        throw std::runtime_error("cannot load module " + path + ": no such file");
    }
    if (!std::filesystem::is_regular_file(path, error)) {
        throw std::runtime_error("cannot load module " + path + ": not a file");
    }
    const std::string absolute = std::filesystem::absolute(path).string();
    // RTLD_NOW makes an unresolved symbol fail here instead of in a later call; RTLD_LOCAL keeps
    // the module's symbols from resolving those of libraries loaded afterwards.
    library_.reset(dlopen(absolute.c_str(), RTLD_NOW | RTLD_LOCAL));
    if (library_ == nullptr) {
        throw std::runtime_error("cannot load module " + path + ": " + LastDlError());
    }
    // Every entry point is looked up before the first is called, so a module that lacks one
    // runs none of them.
    auto dllMain = reinterpret_cast<DllMainEntry>(EntryPoint("DllMain"));
    auto registerCategories = reinterpret_cast<RegisterMainCategoriesEntry>(EntryPoint("RegisterMainCategories"));
    auto registerFunctions = reinterpret_cast<RegisterServiceFuncsEntry>(EntryPoint("RegisterServiceFuncs"));
    cleanUp_ = EntryPoint("TR_CleanUp");

    // A throw from the constructor skips the destructor body, so a module that refuses gets no
    // TR_CleanUp, while library_ still closes it.
    if (dllMain(nullptr, DLL_PROCESS_ATTACH, nullptr) == FALSE) {
        throw std::runtime_error("module " + path + " refused to load: DllMain reported failure");
    }
    registerCategories(categories_.Get());
    // Lives only until the constructor ends, so the module can use the registrar during this call
    // but must not keep it.
    Registrar registrar(path_, functions_);
    registerFunctions(&registrar);
    registrations_.StopRecording();
}

// The body runs before the members are destroyed, so the clean-up code is still mapped when it is
// called.
LoadedModule::~LoadedModule()
{
    reinterpret_cast<CleanUpEntry>(cleanUp_)();
}

// Names must match exactly, including case. The handler also receives the descriptor's id, so
// functions that share a handler can be told apart.
Tarvel::AllMemb LoadedModule::Call(const std::string& name, std::vector<Tarvel::AllMemb> args) const
{
    for (const RegisteredFunction& function : functions_) {
        if (name == function.descriptor->name) {
            return function.handler(nullptr, function.descriptor->id, args);
        }
    }
    throw std::runtime_error("unknown function " + name + ": module " + path_ + " registered no function of that name");
}

const Tarvel::ArrayMem& LoadedModule::Categories() const
{
    return *categories_;
}

void* LoadedModule::Symbol(const std::string& name) const
{
    void* address = dlsym(library_.get(), name.c_str());
    if (address == nullptr) {
        throw std::runtime_error("module " + path_ + " has no exported symbol " + name);
    }
    return address;
}

// Needs library_ to be open: on Linux a null handle means RTLD_DEFAULT, and dlsym would search the
// whole program instead of the module.
void* LoadedModule::EntryPoint(const std::string& name) const
{
    void* address = dlsym(library_.get(), name.c_str());
    if (address == nullptr) {
        throw std::runtime_error("module " + path_ + " has no entry point " + name);
    }
    return address;
}

}  // namespace TarvelApp

#include "host/services.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "host/member_ptr.h"
#include "host/objects.h"

namespace Tarvel {

namespace {

// The class table the kernel starts with: a class and its direct bases.
const std::vector<std::pair<std::string, std::vector<std::string>>>& BuiltInClasses()
{
    static const std::vector<std::pair<std::string, std::vector<std::string>>> classes = {
        {"TR_SheetPart", {"TR_Part"}},
        {"TR_Part", {"TR_Product"}},
        {"TR_Assembly", {"TR_Product"}},
        {"TR_AssemblyRoot", {"TR_Assembly"}},
    };
    return classes;
}

struct KernelState {
    UnknownPTR<TRZeichnung> drawing;
    std::string applicationDirectory = "./";
    BenutzerInterface userInterface;
    std::vector<VerboseInterface::Entry> log;
};

KernelState& State()
{
    static KernelState state;
    return state;
}

}  // namespace

Vesh_Service::Vesh_Service() { Reset(); }

Vesh_Service* Vesh_Service::Get()
{
    static Vesh_Service service;
    return &service;
}

AllMemb Vesh_Service::DllLoad(const std::string& moduleName)
{
    modules_.push_back(moduleName);
    return AllMemb();
}

void Vesh_Service::CheckSize(const std::vector<AllMemb>& args, int min, int max) const
{
    const int given = static_cast<int>(args.size());
    if (given >= min && given <= max) {
        return;
    }
    const std::string expected =
        min == max ? "exactly " + std::to_string(min) : std::to_string(min) + " to " + std::to_string(max);
    throw new TRException("Wrong number of arguments: " + std::to_string(given) + " given, " + expected +
                          " expected.");
}

bool Vesh_Service::IsA(const UnknownPTR<TRId>& id, const std::string& className, int mode) const
{
    const TRId* held = id.Get();
    const TRObject* object = held != nullptr ? held->GetTRObject() : nullptr;
    if (object == nullptr) {
        return false;
    }
    const std::string own = object->GetClassName();
    return own == className || (mode == 1 && ClassDerivesFrom(own, className));
}

void Vesh_Service::AddClass(const std::string& className, const std::vector<std::string>& bases)
{
    classes_.emplace_back(className, bases);
}

bool Vesh_Service::ClassDerivesFrom(const std::string& className, const std::string& baseName) const
{
    // Most classes have no entry of their own: answered without building the search.
    if (std::none_of(classes_.begin(), classes_.end(), [&className](const auto& entry) { return entry.first == className; })) {
        return false;
    }
    // Breadth-first over the bases; the visited set keeps a cyclic table finite.
    std::vector<std::string> pending = {className};
    std::set<std::string> seen = {className};
    while (!pending.empty()) {
        const std::string current = pending.back();
        pending.pop_back();
        for (const auto& [name, bases] : classes_) {
            if (name != current) {
                continue;
            }
            for (const std::string& base : bases) {
                if (base == baseName) {
                    return true;
                }
                if (seen.insert(base).second) {
                    pending.push_back(base);
                }
            }
        }
    }
    return false;
}

UnknownPTR<TRId> Vesh_Service::GetCurrentObjectId() const
{
    if (!currentObject_.IsNull()) {
        return currentObject_;
    }
    TRZeichnung* drawing = Grundklasse::GetZeichnung();
    return drawing != nullptr ? drawing->GetRootId() : UnknownPTR<TRId>(AllUnknown(new TRId()));
}

bool Vesh_Service::CreateNeededDirectories(const std::string& path) const
{
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (parent.empty()) {
        return true;
    }
    std::error_code error;
    std::filesystem::create_directories(parent, error);
    return !error;
}

void Vesh_Service::Reset()
{
    classes_ = BuiltInClasses();
    currentObject_ = UnknownPTR<TRId>();
}

MemberPTR<ArrayMem> MainCategories::ToArray(const char* const* internalNames) const
{
    auto* array = new ArrayMem("");
    MemberPTR<ArrayMem> result;
    result.Reset(array);
    array->InsertMember(new String("", displayName != nullptr ? displayName : ""));
    array->InsertMember(new Real(number));
    if (number < 0 && internalNames != nullptr) {
        const char* internalName = internalNames[-1 - number];
        array->InsertMember(new String("", internalName != nullptr ? internalName : ""));
    }
    return result;
}

void BenutzerInterface::ReportMessage(const std::string& text, int level, int code)
{
    reports_.push_back({text, level, code});
    // A copy, so that a handler that unregisters itself does not disturb the walk.
    const std::vector<ErrorHandlerInterface*> handlers = handlers_;
    for (ErrorHandlerInterface* handler : handlers) {
        handler->HandleError(text, level, code);
    }
}

void BenutzerInterface::AddErrorHandler(ErrorHandlerInterface* handler) { handlers_.push_back(handler); }

void BenutzerInterface::RemoveErrorHandler(ErrorHandlerInterface* handler)
{
    handlers_.erase(std::remove(handlers_.begin(), handlers_.end(), handler), handlers_.end());
}

void BenutzerInterface::Reset()
{
    reports_.clear();
    handlers_.clear();
}

void VerboseInterface::AddMessage(const std::string& text, int level) { State().log.push_back({text, level}); }
const std::vector<VerboseInterface::Entry>& VerboseInterface::Messages() { return State().log; }
void VerboseInterface::Reset() { State().log.clear(); }

// The kernel makes its drawing itself: it is of its type without a check, which every id lookup
// would otherwise pay.
TRZeichnung* Grundklasse::GetZeichnung() { return static_cast<TRZeichnung*>(State().drawing.GetUnknown()); }

std::string Grundklasse::GetApplicationDirectory() { return State().applicationDirectory; }

void Grundklasse::SetApplicationDirectory(const std::string& directory)
{
    std::string normalised = directory.empty() ? "./" : directory;
    if (normalised.back() != '/') {
        normalised += '/';
    }
    State().applicationDirectory = normalised;
}

BenutzerInterface* Grundklasse::GetBenutzerInterface() { return &State().userInterface; }

std::string Grundklasse::GetKernelId() { return "Tarvel Hollin stand-in 1.0"; }

std::string Grundklasse::Message(const std::string& text, int) { return text; }

void Grundklasse::ResetKernel()
{
    KernelState& state = State();
    state.drawing = UnknownPTR<TRZeichnung>(AllUnknown(new TRZeichnung()));
    auto* root = new TRObject("TR_DrawingRoot", "Drawing");
    state.drawing->GetDatabase()->AddObject(root);
    state.drawing->SetRootId(root->GetId());
    state.applicationDirectory = "./";
    state.userInterface.Reset();
    state.log.clear();
    Vesh_Service::Get()->Reset();
}

}  // namespace Tarvel

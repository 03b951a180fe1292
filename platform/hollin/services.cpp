#include "host/services.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <string_view>
#include <utility>

#include "com_error_injection.h"
#include "host/member_ptr.h"
#include "host/objects.h"
#include "host/out_filer_visitor.h"
#include "kernel_state.h"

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

bool ClassDerivesFrom(std::string_view className, std::string_view baseName)
{
    const auto& classes = State().classes;
    // Most classes have no entry of their own: answered without building the search.
    if (std::none_of(classes.begin(), classes.end(),
                     [&className](const auto& entry) { return entry.first == className; })) {
        return false;
    }
    // Breadth-first over the bases; the visited set keeps a cyclic table finite.
    std::vector<std::string> pending = {std::string(className)};
    std::set<std::string> seen = {std::string(className)};
    while (!pending.empty()) {
        // The newest name is taken first; the order does not matter, since only reaching the base
        // counts. For TR_AssemblyRoot and TR_Product, the first round adds TR_Assembly and the
        // second finds TR_Product among its bases.
        const std::string current = pending.back();
        pending.pop_back();
        // The loop goes on after a match, because AddClass appends without merging and one class
        // may have several entries whose bases add up.
        for (const auto& [name, bases] : classes) {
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

}  // namespace

KernelState& State()
{
    static KernelState state = [] {
        KernelState fresh;
        fresh.classes = BuiltInClasses();
        return fresh;
    }();
    return state;
}

Vesh_Service* Vesh_Service::Get()
{
    static Vesh_Service service;
    return &service;
}

AllMemb Vesh_Service::DllLoad(const std::string& moduleName)
{
    State().loadedModules.push_back(moduleName);
    return AllMemb();
}

void Vesh_Service::CheckSize(const std::vector<AllMemb>& args, int min, int max) const
{
    const int given = static_cast<int>(args.size());
    // Both bounds are allowed values. One argument with bounds 2 and 3 is reported as 1 given, 2
    // to 3 expected; equal bounds of 2 read as exactly 2.
    if (given >= min && given <= max) {
        return;
    }
    const std::string expected =
        min == max ? "exactly " + std::to_string(min) : std::to_string(min) + " to " + std::to_string(max);
    throw new TRException("Wrong number of arguments: " + std::to_string(given) + " given, " + expected +
                          " expected.");
}

bool Vesh_Service::IsA(const UnknownPTR<TRId>& id, const char* className, int mode) const
{
    const TRId* held = id.Get();
    const TRObject* object = held != nullptr ? held->GetTRObject() : nullptr;
    if (object == nullptr) {
        return false;
    }
    // The kernel's own test reads the stored class name, not through the getter that writers use.
    const std::string_view own = object->className.CStr();
    // Mode 1 also accepts derived classes; other modes want the exact name. The comparison is by
    // content, and className must not be null.
    return own == className || (mode == 1 && ClassDerivesFrom(own, className));
}

UnknownPTR<TRId> Vesh_Service::GetCurrentObjectId() const
{
    if (!State().currentObject.IsNull()) {
        return State().currentObject;
    }
    TRZeichnung* drawing = Grundklasse::GetZeichnung();
    return drawing != nullptr ? drawing->GetRootId() : UnknownPTR<TRId>(AllUnknown(new TRId()));
}

void Vesh_Service::SetCurrentObjectId(const UnknownPTR<TRId>& id)
{
    State().currentObject = id;
}

bool Vesh_Service::CreateNeededDirectories(const std::string& path) const
{
    // Only the part before the last slash is created: out/a/b.txt makes out/a, while b.txt needs
    // nothing and succeeds.
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (parent.empty()) {
        return true;
    }
    std::error_code error;
    std::filesystem::create_directories(parent, error);
    // The error code decides, because create_directories also returns false when the directories
    // already exist.
    return !error;
}

MemberPTR<ArrayMem> MainCategories::ToArray(const char* const* internalNames) const
{
    auto* array = new ArrayMem("");
    MemberPTR<ArrayMem> result;
    // The handle takes the array before it is filled, so an exception while inserting does not
    // leak it.
    result.Reset(array);
    array->InsertMember(new String("", displayName != nullptr ? displayName : ""));
    array->InsertMember(new Real(number));
    if (number < 0 && internalNames != nullptr) {
        // Negative numbers select the internal name: -1 reads entry 0 and -3 reads entry 2, so the
        // caller's table must reach that far.
        const char* internalName = internalNames[-1 - number];
        array->InsertMember(new String("", internalName != nullptr ? internalName : ""));
    }
    return result;
}

void BenutzerInterface::ReportMessage(const std::string& text, int level, int code)
{
    // Recorded before the handlers run, so a handler that looks at Reports finds this message
    // there.
    State().reports.push_back({text, level, code});
    // A copy, so that a handler that unregisters itself does not disturb the walk.
    const std::vector<ErrorHandlerInterface*> handlers = State().errorHandlers;
    for (ErrorHandlerInterface* handler : handlers) {
        handler->HandleError(text, level, code);
    }
}

void BenutzerInterface::AddErrorHandler(ErrorHandlerInterface* handler)
{
    // The list holds plain pointers, so a handler must be removed before it is destroyed. One
    // added twice is called twice, and one removal takes out both.
    State().errorHandlers.push_back(handler);
}

void BenutzerInterface::RemoveErrorHandler(ErrorHandlerInterface* handler)
{
    auto& handlers = State().errorHandlers;
    handlers.erase(std::remove(handlers.begin(), handlers.end(), handler), handlers.end());
}

void VerboseInterface::AddMessage(const std::string& text, int level)
{
    KernelState& state = State();
    if (state.log.size() == StandIn::kMessageLogCapacity) {
        state.log.pop_front();
    }
    state.log.push_back({text, level});
    if (state.logObserver) {
        state.logObserver(state.log.back());
    }
}

// The kernel makes its drawing itself: it is of its type without a check, which every id lookup
// would otherwise pay.
TRZeichnung* Grundklasse::GetZeichnung() { return static_cast<TRZeichnung*>(State().drawing.GetUnknown()); }

std::string Grundklasse::GetApplicationDirectory() { return State().applicationDirectory; }

BenutzerInterface* Grundklasse::GetBenutzerInterface()
{
    static BenutzerInterface userInterface;
    return &userInterface;
}

int32_t Grundklasse::GetKernelId()
{
    return State().kernelId;
}

std::string Grundklasse::Message(const std::string& text, int) { return text; }

namespace StandIn {

void ResetKernel()
{
    KernelState& state = State();
    state.drawing = UnknownPTR<TRZeichnung>(AllUnknown(new TRZeichnung()));
    auto* root = new TRObject("TR_DrawingRoot", "Drawing");
    state.drawing->GetDatabase()->AddObject(root);
    state.drawing->SetRootId(root->GetId());
    state.applicationDirectory = "./";
    state.reports.clear();
    state.errorHandlers.clear();
    state.log.clear();
    state.logObserver = nullptr;
    state.loadedModules.clear();
    state.classes = BuiltInClasses();
    state.currentObject = UnknownPTR<TRId>();
    state.kernelId = 1;
    state.unsafeExpressions.clear();
    state.discardPromptsOnRead = false;
    state.lastGeometryContext = nullptr;
    state.lastExportFilerOptions = -1;
    OutFilerVisitor::checkDb = false;
    OutFilerVisitor::materialInfoVersion = OutFilerVisitor::kDefaultMaterialInfoVersion;
    DisarmComErrors();
}

void SetKernelId(int32_t id)
{
    State().kernelId = id;
}

void SetApplicationDirectory(const std::string& directory)
{
    std::string normalised = directory.empty() ? "./" : directory;
    // The line above rules out an empty string, on which back() would be undefined. Empty gives ./
    // and out gives out/, so a file name can be appended directly.
    if (normalised.back() != '/') {
        normalised += '/';
    }
    State().applicationDirectory = normalised;
}

void AddClass(const std::string& className, const std::vector<std::string>& bases)
{
    State().classes.emplace_back(className, bases);
}

const std::vector<std::string>& LoadedModules()
{
    return State().loadedModules;
}
const std::vector<Report>& Reports()
{
    return State().reports;
}
const std::vector<ErrorHandlerInterface*>& ErrorHandlers()
{
    return State().errorHandlers;
}
const std::deque<LogEntry>& LogMessages()
{
    return State().log;
}
void ObserveMessageLog(std::function<void(const LogEntry&)> observer)
{
    State().logObserver = std::move(observer);
}

} // namespace StandIn

}  // namespace Tarvel

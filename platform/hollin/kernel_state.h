#pragma once
// The kernel's process-wide state behind Grundklasse, Vesh_Service, the user interface and the
// message log: one drawing, the application directory, the records and the class table.
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "host/services.h"
#include "stand_in_hooks.h"

namespace Tarvel {

struct KernelState {
    UnknownPTR<TRZeichnung> drawing;
    std::string applicationDirectory = "./";
    std::vector<StandIn::Report> reports;
    std::vector<ErrorHandlerInterface*> errorHandlers;
    std::deque<StandIn::LogEntry> log;
    std::function<void(const StandIn::LogEntry&)> logObserver;
    std::vector<std::string> loadedModules;
    // A class and its direct bases.
    std::vector<std::pair<std::string, std::vector<std::string>>> classes;
    UnknownPTR<TRId> currentObject;
    int32_t kernelId = 1;
    std::vector<std::string> unsafeExpressions;
    bool discardPromptsOnRead = false;
    const RenumberContext* lastGeometryContext = nullptr;
    // While TRZeichnung::ImportObjects has its filer read: members added to objects then keep the
    // parent id the file gave them.
    bool importReading = false;
    int lastExportFilerOptions = -1;
};

// The one state, made on first use.
KernelState& State();

} // namespace Tarvel

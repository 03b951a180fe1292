// A module for the loader's tests that registers a type of its own from a static initialiser, as
// the object-file filers do, and has nothing else: its entry points are entry_points_only.cpp.
#include "host/members.h"
#include "host/services.h"

namespace {

// The factory lives in this module: after the module is unloaded it is no code any more.
Tarvel::Unknown* MakeProbe()
{
    return new Tarvel::Real(4711.0);
}

// The result is not used, as a module's registration does not use it.
[[maybe_unused]] const long registered =
    Tarvel::UnknownRegistry::Item(4711, &MakeProbe, "Probe of the loader's tests", "ProbeType", true);

} // namespace

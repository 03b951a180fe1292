#pragma once
// The module's entry points, exported with undecorated names. The kernel calls them once each,
// in this order, after loading the module.
#include <windows.h>

#include "host/services.h"
#include "module/quillet_export.h"

extern "C" {

// Process attach announces the module to the kernel; every reason answers TRUE.
QUILLET_EXPORT BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved);

// Inserts the category "JSON_Functions" / "JSON Functions" into the kernel's category array.
QUILLET_EXPORT void RegisterMainCategories(Tarvel::ArrayMem* categories);

// Hands the kernel's registrar the nine descriptors, each with the one dispatcher.
QUILLET_EXPORT void RegisterServiceFuncs(Tarvel::ServiceRegistrar* registrar);

// Nothing to clean up: the module keeps no state of its own.
QUILLET_EXPORT void TR_CleanUp();
}

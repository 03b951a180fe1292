// The entry points of a test module that serves no script function: each does nothing, so that
// the kernel's loader can load the module and what the module does otherwise is the point.
#include <windows.h>

#include "host/services.h"

extern "C" {

BOOL DllMain(HINSTANCE, DWORD, LPVOID)
{
    return TRUE;
}

void RegisterMainCategories(Tarvel::ArrayMem*) {}

void RegisterServiceFuncs(Tarvel::ServiceRegistrar*) {}

void TR_CleanUp() {}
}

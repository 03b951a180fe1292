#pragma once
// What `tarvel --help` prints: the usage and the functions a module registered.
#include <ostream>

#include "module_loader.h"

namespace TarvelApp {

void PrintUsage(std::ostream& out);
// Each registered function in order: its name, then its parameter, result and help texts on
// indented lines.
void PrintFunctions(const LoadedModule& module, std::ostream& out);

}  // namespace TarvelApp

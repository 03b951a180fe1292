#pragma once
// The safe-API path of the kernel application: a JSON request handed to the loaded module's
// exported Quillet::ExecuteSafeApiCommands, as another kernel module hands it.
#include <istream>
#include <ostream>
#include <string>

#include "module_loader.h"

namespace TarvelApp {

// Reads the request (the JSON text itself, or all of `in` when it is "-"), runs it through the
// module and writes the compact response and a line break to `out`. A request that is not valid
// JSON is a std::runtime_error with the parser's error and its byte offset, one that nests
// deeper than the module can take names the offset where it does; the module's own failures
// pass unchanged.
void RunSafeApiRequest(const LoadedModule& module, const std::string& request, std::istream& in, std::ostream& out);

} // namespace TarvelApp

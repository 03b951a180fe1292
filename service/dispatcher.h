#pragma once
#include <vector>

#include "host/members.h"

namespace Tarvel {

// The one handler of all nine script functions and of the category-name query (id -1): checks
// the argument count, converts the arguments, serves the call and returns its one result
// member (empty for a VOID result and for an id the library does not know). The first parameter
// is the kernel's and is not read. Nothing is caught here: every error reaches the kernel.
AllMemb DispatchServiceFunction(void* first, int id, std::vector<AllMemb>& args);

} // namespace Tarvel

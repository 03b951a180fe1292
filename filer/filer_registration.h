#pragma once
// The factories through which the kernel's type registry makes the object-file filers.
#include "host/unknown.h"

namespace Tarvel {

// A new JSONInFilerVisitor on the kernel's heap, which belongs to the caller; null when the
// kernel's heap gives no memory.
Unknown* CreateJSONInFilerVisitor();
// A new, unopened JSONOutFilerVisitor on the kernel's heap, which belongs to the caller; null
// when the kernel's heap gives no memory.
Unknown* CreateJSONOutFilerVisitor();

} // namespace Tarvel

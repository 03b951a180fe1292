// The filers' registration in the kernel's type registry, made while the module loads. The
// registry's answer is not consulted: a number it refuses leaves the filer unregistered and the
// module loaded, and the registry says so in the kernel's message log.
#include "filer/json_in_filer_visitor.h"

namespace Tarvel {

namespace {

const long RegisterJSONInFilerVisitor =
    UnknownRegistry::Item(307, &CreateJSONInFilerVisitor, "JSON InFiler for object files", "JSONInFilerVisitor", true);

} // namespace

} // namespace Tarvel

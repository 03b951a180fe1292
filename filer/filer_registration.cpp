// The registration of the object-file filers in the kernel's type registry, made while the
// module loads. The registry's answer is not used: a number it refuses leaves the filer
// unregistered, and the kernel's message log says why.
#include "filer/filer_registration.h"

#include <new>

#include "filer/json_in_filer_visitor.h"
#include "filer/json_out_filer_visitor.h"

namespace Tarvel {

namespace {

constexpr long kJSONInFilerVisitorTyp = 307;
constexpr long kJSONOutFilerVisitorTyp = 308;

// A new filer on the kernel's heap: null when the heap gives no memory; when the constructor
// throws, the memory goes back and the exception goes on.
template <class Filer> Unknown* CreateFiler()
{
    void* memory = nullptr;
    try {
        memory = Unknown::operator new(sizeof(Filer));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    try {
        return ::new (memory) Filer();
    } catch (...) {
        Unknown::operator delete(memory);
        throw;
    }
}

} // namespace

Unknown* CreateJSONInFilerVisitor()
{
    return CreateFiler<JSONInFilerVisitor>();
}

Unknown* CreateJSONOutFilerVisitor()
{
    return CreateFiler<JSONOutFilerVisitor>();
}

namespace {

// Static initialisers, in the order of registration.
[[maybe_unused]] const long RegisterJSONInFilerVisitor = UnknownRegistry::Item(
    kJSONInFilerVisitorTyp, &CreateJSONInFilerVisitor, "JSON InFiler for object files", "JSONInFilerVisitor", true);
[[maybe_unused]] const long RegisterJSONOutFilerVisitor = UnknownRegistry::Item(
    kJSONOutFilerVisitorTyp, &CreateJSONOutFilerVisitor, "JSON OutFiler for object files", "JSONOutFilerVisitor", true);

} // namespace

} // namespace Tarvel

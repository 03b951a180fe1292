// The object-file import service.
#include "filer/json_in_filer_visitor.h"
#include "host/services.h"
#include "service/quillet.h"

namespace Tarvel {

AllMemb Quillet::ImportJSON(std::string path, MemberPTR<ArrayMem> objectNames, MemberPTR<ArrayMem> headerInfo)
{
    if (objectNames.IsNull()) {
        // The handle is a by-value parameter, so replacing it here leaves the caller's own handle
        // empty.
        objectNames = MemberPTR<ArrayMem>(AllMemb(new ArrayMem("")));
    }
    JSONInFilerVisitor filer;
    // The owner is a copy of the current object's id, taken before the import starts.
    const UnknownPTR<TRId> owner = Vesh_Service::Get()->GetCurrentObjectId()->GetCopy();
    return Grundklasse::GetZeichnung()->ImportObjects(owner, path, objectNames, &filer, headerInfo, 0);
}

} // namespace Tarvel

// The object-file import service.
#include <new>

#include "filer/json_in_filer_visitor.h"
#include "host/services.h"
#include "service/quillet.h"

namespace Tarvel {

AllMemb Quillet::ImportJSON(std::string path, MemberPTR<ArrayMem> objectNames, MemberPTR<ArrayMem> headerInfo)
{
    if (objectNames.IsNull()) {
        objectNames = MemberPTR<ArrayMem>(AllMemb(new ArrayMem("")));
    }
    JSONInFilerVisitor filer;
    const UnknownPTR<TRId> owner = Vesh_Service::Get()->GetCurrentObjectId()->GetCopy();
    try {
        return Grundklasse::GetZeichnung()->ImportObjects(owner, path, objectNames, &filer, headerInfo, 0);
    } catch (const std::bad_alloc&) {
        // The kernel has taken the import back by now, and its memory with it; a bare
        // std::bad_alloc would not say which file was too much.
        throw "The object file " + path + " cannot be imported: out of memory.";
    }
}

} // namespace Tarvel

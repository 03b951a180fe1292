// The export of objects as a JSON object file: the kernel's export drives the out-filer.
#include "filer/json_out_filer_visitor.h"
#include "filer/normalize_path_separators.h"
#include "host/class_administration.h"
#include "host/services.h"
#include "service/quillet.h"

namespace Tarvel {

void Quillet::ExportJSON(std::string path, MemberPTR<ArrayMem> objects, int version, bool renumberIds)
{
    const std::string file = NormalizePathSeparators(path);
    // Not consulted: a directory that could not be made shows when the file is opened.
    Vesh_Service::Get()->CreateNeededDirectories(file);
    JSONOutFilerVisitor filer;
    filer.SetVersion(version);
    int options = filer.GetFilerOptions();
    if (renumberIds) {
        options |= IndependentOutFilerVisitor::kRenumberIds;
    }
    filer.SetFilerOptions(options | IndependentOutFilerVisitor::kFileExport);
    filer.OpenFile(file, true);
    const UnknownPTR<TRId> newId(kTRIdTyp);
    const UnknownPTR<TRId> root = Grundklasse::GetZeichnung()->GetRootId();
    ClassAdministration::ExportObjs(filer, objects, root, newId, false);
}

} // namespace Tarvel

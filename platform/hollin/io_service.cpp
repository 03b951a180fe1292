/*
 * Fills the header of an export with named text records. Four records describing the file are
 * always written; the others follow the switches in the options. Numbers are turned into text
 * first, and the filer parameter is not used.
 */
#include "host/io_service.h"

#include "host/objects.h"
#include "host/services.h"

namespace Tarvel {

void IOService::SetHeaderInfos(const DoExportObjectsOptions& options, TRMainFileHeader& header, OutFilerVisitor*)
{
    header.SetRecord("Version", "1.0");
    header.SetRecord("FileKind", options.fileKind);
    header.SetRecord("Format", std::to_string(options.formatNumber));
    header.SetRecord("FileVersion", std::to_string(options.fileVersion));
    if (options.withApplication) {
        header.SetRecord("Application", "Tarvel");
        header.SetRecord("KernelId", std::to_string(Grundklasse::GetKernelId()));
    }
    if (options.withUser) {
        header.SetRecord("User", "tarvel");
    }
    TRZeichnung* drawing = Grundklasse::GetZeichnung();
    // Without a current drawing both records are left out, even when the option asks for them.
    if (options.withDrawing && drawing != nullptr) {
        const TRObject* root = drawing->GetRootId()->GetTRObject();
        // A root id that leads to no object gives an empty name instead of a failure.
        header.SetRecord("Drawing", root != nullptr ? root->GetName() : "");
        // Counts the entries of the drawing's whole database, not just the objects chosen for this
        // export.
        header.SetRecord("ObjectCount", std::to_string(drawing->GetDatabase()->GetObjectMap().size()));
    }
    // The stand-in has no clock, no unit system and no comments of its own: fixed values keep
    // exports reproducible.
    if (options.withDate) {
        header.SetRecord("Date", "1970-01-01T00:00:00Z");
    }
    if (options.withUnits) {
        header.SetRecord("Units", "mm");
    }
    if (options.withComment) {
        header.SetRecord("Comment", "");
    }
}

}  // namespace Tarvel

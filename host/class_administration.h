#pragma once
// The kernel's class administration: the export of objects through an out-filer, and the
// switches the readers of object files consult.
#include "host/member_ptr.h"

namespace Tarvel {

class OutFilerVisitor;

class TRKlassenVerwaltung {
public:
    // Writes the objects through the filer: for each id of `objects` in order the object and
    // then its descendants, depth first through the child-object members in member order, each
    // object once; then every database reference whose part id names an exported object, in id
    // order; then the filer's FinishUp. Afterwards the filer's error list is evaluated
    // (FilerErrorHandling::EvaluateAndResetErrorList). An element of `objects` that is no id of
    // an object of the drawing is a TRException* before anything is written. `root`, `newId`
    // and the last argument are the kernel's; they change nothing in this kernel.
    static void ExportObjs(OutFilerVisitor& filer, MemberPTR<ArrayMem> objects, UnknownPTR<TRId> root,
                           UnknownPTR<TRId> newId, bool all);

    // Whether readers of object files drop the prompts they read.
    bool DiscardPromptsOnRead() const;
};

using ClassAdministration = TRKlassenVerwaltung;

} // namespace Tarvel

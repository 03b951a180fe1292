/*
 * Holds shared parts of the output filers: text forwarding, id renumbering and the refusal of
 * narrow streams.
 */
#include "host/out_filer_visitor.h"

#include "host/objects.h"

namespace Tarvel {

bool OutFilerVisitor::checkDb = false;
int OutFilerVisitor::materialInfoVersion = kDefaultMaterialInfoVersion;

void OutFilerVisitor::_WFDS(std::string text)
{
    _WFDS(text.c_str());
}

long OutFilerVisitor::RenumberId(long number)
{
    if (!IsRenumberIds()) {
        return number;
    }
    // The context remembers earlier answers, so an id written twice gets the same number;
    // ResetRenumberIdMap starts the count at 1 again.
    return renumberContext.Renumber(static_cast<int32_t>(number));
}

void OutFilerVisitor::ResetRenumberIdMap()
{
    renumberContext.Reset();
}

void OutFilerVisitor::SetOwnerDb(TRObject* object)
{
    ownerDatabaseId = object->GetId()->GetDatabaseId();
}

void OutFilerVisitor::OpenNarrowStream(std::ostream&, bool)
{
    throw new TRException("This kernel's filers write wide characters only: a narrow stream cannot be opened.");
}

} // namespace Tarvel

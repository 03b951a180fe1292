/*
 * Holds a reference's list of ids: SetRefIds copies it in, GetRefIds lends it out.
 */
#include "host/db_reference.h"

#include "host/visitor.h"

namespace Tarvel {

void TRDbReference::Accept(Visitor& visitor)
{
    visitor.VisitTRDbReference(this);
}

void TRDbReference::GetRefIds(const int32_t*& ids, int& count) const
{
    // Lends the internal array, so the pointer must not be used after the next SetRefIds.
    ids = refIds_.data();
    count = static_cast<int>(refIds_.size());
}

void TRDbReference::SetRefIds(const int32_t* ids, int count)
{
    if (count < 0 || (count > 0 && ids == nullptr)) {
        throw new TRException("A reference takes a list of " + std::to_string(count) + " ids" +
                              (ids == nullptr ? " from a null array." : "."));
    }
    refIds_.assign(ids, ids + count);
}

}  // namespace Tarvel

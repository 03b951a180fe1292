#pragma once
// Every id a kernel object stores is an instance of its own, so that setting one id never
// changes another holder's.
#include "host/database.h"

namespace Tarvel {

// A copy of the id for a holder to store; an empty handle stays empty.
inline UnknownPTR<TRId> StoredCopy(const UnknownPTR<TRId>& id)
{
    const TRId* held = id.Get();
    return held != nullptr ? held->GetCopy() : UnknownPTR<TRId>();
}

} // namespace Tarvel

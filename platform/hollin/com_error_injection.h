#pragma once
// Where the accessors of kernel objects ask whether a test made them raise a _com_error
// (StandIn::RaiseComErrorOnNextAccess).
#include "stand_in_hooks.h"

namespace Tarvel {

// The number of armed accessors; 0 keeps every access to one comparison.
extern int armedComErrors;

// Raises the _com_error armed for this accessor of this object, and disarms it.
void RaiseArmedComError(const Unknown* object, StandIn::Access accessor);

inline void ComErrorAccessPoint(const Unknown* object, StandIn::Access accessor)
{
    if (armedComErrors != 0) {
        RaiseArmedComError(object, accessor);
    }
}

// Disarms every accessor.
void DisarmComErrors();

} // namespace Tarvel

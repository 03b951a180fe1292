#pragma once
// The lookup by which a mesh's operation id is found: the database object that an id number names.
#include "host/database.h"

namespace Tarvel {

// The object of the current drawing's database with the id's number (the database id plays no
// part), or null when the number is not there.
TRDbObject* FindDbObjectById(const UnknownPTR<TRId>& id);

} // namespace Tarvel

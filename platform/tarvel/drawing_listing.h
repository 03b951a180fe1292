#pragma once
// What `tarvel --list` prints: every object of a database, one line each.
#include <ostream>

#include "host/database.h"

namespace TarvelApp {

// One line per database object in id order, fields separated by tabs: id number; kind ("object"
// for a TRObject, "entity" for a CAD entity, "reference" for a database reference, "other" for
// any other database object); class name; name; parent id number (an object) or owner id number
// (an entity). A field the kind does not have is "-". Tabs, line breaks and backslashes inside
// names are written as \t, \n, \r and \\ so that every object stays on one line.
void ListDrawing(const Tarvel::TRDatabase& database, std::ostream& out);

}  // namespace TarvelApp

#pragma once
// Reading and writing the filter file "filterconfig.json".
#include <memory>
#include <string>

#include "structure/filter_config.h"

namespace Tarvel {

// The filter list that the file at `path` holds; the caller owns it. What the file does not
// hold in the expected form (not JSON at all, a top level or class entry that is not an
// object, a value of the wrong kind) is left out; nothing of that is an error. A file that
// cannot be opened or read is a std::runtime_error naming the path.
std::unique_ptr<FilterConfigList> ReadFilterConfig(std::string path);

// Writes the list to the file at `path`, replacing any file there (see OutputFile for what each
// kind of path gets), indented by four spaces and without a line break after the closing brace. A
// path that cannot be written (a read-only file, a directory, a FIFO without a reader), or a text
// that could not be written whole, is a std::runtime_error naming the path and the reason.
void WriteFilterConfig(std::string path, const FilterConfigList& list);

} // namespace Tarvel

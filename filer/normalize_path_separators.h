#pragma once
#include <string>

namespace Tarvel {

// A copy of the path with every backslash replaced by a slash.
std::string NormalizePathSeparators(std::string path);

} // namespace Tarvel

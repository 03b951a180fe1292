/*
 * Swaps characters one for one in its own copy, so positions already passed stay valid.
 */
#include "filer/normalize_path_separators.h"

namespace Tarvel {

std::string NormalizePathSeparators(std::string path)
{
    for (std::size_t found = path.find('\\'); found != std::string::npos; found = path.find('\\', found + 1)) {
        path.replace(found, 1, "/");
    }
    return path;
}

} // namespace Tarvel

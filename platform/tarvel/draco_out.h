#pragma once
// The Draco path of the kernel application: the graphic of objects converted through the loaded
// module's exported DracoConverter, as another kernel module converts it, and its buffers
// written as .drc files.
#include <ostream>
#include <string>
#include <vector>

#include "module_loader.h"

namespace TarvelApp {

// Converts the graphic of the objects (`#N` tokens; every CAD entity of the drawing, in id order,
// when there are none) and writes buffer k as `directory`/mesh-k.drc, creating the directory
// when it is missing. Each object is converted as Quillet::ExportJSONGraphic converts it when
// non-entity, sketch and visible graphic are enabled: an invisible graphic or one without meshes
// gives no buffer. Prints one line per file to `out`: its path, a tab and the object (#N); and,
// when any object gave no file, one line to `err` that names them all. A token that is no object
// number, a number that names no graphic object and a file that cannot be written are
// std::runtime_errors.
void WriteDracoMeshes(const LoadedModule& module, const std::string& directory, const std::vector<std::string>& objects,
                      std::ostream& out, std::ostream& err);

} // namespace TarvelApp

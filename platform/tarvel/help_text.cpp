/*
 * Writes the two halves of the help output to a stream the caller passes. The usage is fixed text
 * and needs no module, so it can be printed before one is loaded. The function listing reads the
 * descriptors a loaded module registered, through the pointers the module handed over, so it must
 * run while that module is still loaded.
 */
#include "help_text.h"

namespace TarvelApp {

namespace {

// Streaming a null const char* is undefined behaviour. Registration insists only on the name, so
// the other descriptor texts can be null here and then print as an empty field.
const char* OrEmpty(const char* text)
{
    return text != nullptr ? text : "";
}

}  // namespace

void PrintUsage(std::ostream& out)
{
    // One string joined from adjacent literals, so each piece carries its own line break. The
    // options are plain text here; one that changes in the command line has to be changed here as
    // well.
    out << "Usage: tarvel [--module PATH] [--app-dir DIR] [--sample|--empty] [--list] [--help] CALL...\n"
           "  --module PATH   the plug-in module to load (default: Quillet.so beside tarvel)\n"
           "  --app-dir DIR   the kernel's application directory, where filterconfig.json lives\n"
           "  --sample        start on the built-in sample drawing (default)\n"
           "  --empty         start on an empty drawing\n"
           "  --list          after the calls, list every object of the drawing: id, kind, class, name,\n"
           "                  parent or owner id, separated by tabs; also when a call failed, after its\n"
           "                  error (the exit status stays 1)\n"
           "  --help          show this text and the module's functions\n"
           "  --safe-api JSON after the calls, run the safe-API request (- reads it from standard input)\n"
           "                  through the module's Quillet::ExecuteSafeApiCommands; prints the compact\n"
           "                  response\n"
           "  --draco-out DIR [#N ...]\n"
           "                  after the calls, convert the graphic of the objects (every CAD entity when\n"
           "                  none is listed) through the module's DracoConverter and write buffer k as\n"
           "                  DIR/mesh-k.drc; prints each file's path and object\n"
           "  CALL            Name(arg, ...): 5 or -2.5 a number, \"text\" a text (\\\" and \\\\ escape),\n"
           "                  [a, b] an array, #12 object 12, #root the drawing's root; calls run in order\n"
           "                  and the first that fails ends the run\n";
}

void PrintFunctions(const LoadedModule& module, std::ostream& out)
{
    out << "\nFunctions of " << module.Path() << ":\n";
    for (const RegisteredFunction& function : module.Functions()) {
        // Registrar::Register refuses a null descriptor, so the pointer is followed without a
        // check.
        const Tarvel::ServiceFuncDescriptor& descriptor = *function.descriptor;
        out << OrEmpty(descriptor.name) << "\n"
            << "    parameters: " << OrEmpty(descriptor.parameters) << "\n"
            << "    result:     " << OrEmpty(descriptor.result) << "\n"
            << "    help:       " << OrEmpty(descriptor.help) << "\n";
    }
}

}  // namespace TarvelApp

/*
 * Writes the two halves of the help: a fixed usage text, and a listing built from the descriptors
 * a loaded module registered. The usage needs no module, so it can be printed before loading and
 * still appears when loading fails. The listing adds a line from a table kept here, which says
 * what tarvel prints for functions it knows by name.
 */
#include "help_text.h"

#include <string_view>

namespace TarvelApp {

namespace {

// Descriptor texts may be null, and neither a stream nor a std::string_view accepts a null
// character pointer.
const char* OrEmpty(const char* text)
{
    return text != nullptr ? text : "";
}

// What tarvel prints for the result of each of the module's functions; a function of another
// module gets no such line.
struct PrintedResult {
    // Both members point at string literals, which live as long as the program, so entries own
    // nothing and the table can be constexpr.
    std::string_view function;
    const char* prints;
};
// The names are matched to the module's at run time only: a function registered under a changed
// name loses its line without an error.
constexpr PrintedResult kPrintedResults[] = {
    {"Vesh_JSONExport", "nothing; the file holds what Vesh_JSONExportStr prints"},
    {"OBJ_JSONImport", "the number of each imported top-level object, one per line"},
    {"Vesh_JSONExportStr", "the object file: JSON indented by four spaces"},
    {"Vesh_JSONTreeExportStr", "the tree JSON on one line, or indented by four spaces with prettyPrint 1"},
    {"Vesh_JSONHashmapExportStr", "the hashmap JSON on one line, or indented by four spaces with prettyPrint 1"},
    {"Vesh_JSONWriteFilterConfigFile", "nothing; the filter file is filterconfig.json in the application directory"},
    {"Vesh_JSONToObjStr", "a JSON object on one line whose values are all texts: {\"a\":\"5\"}"},
    {"Vesh_JSONGraphicExportStr",
     "graphic JSON on one line, {\"containers\":[...],\"properties\":{\"version\":11}} (101 with converterType 2); "
     "nothing with converterType 1"},
    {"Vesh_JSONExportScgStr", "the SCG document on one line: {\"header\":{...},\"structure\":{...},\"graphic\":{...}}"},
};

// Null means that the table has no entry, which the caller uses to leave the line out.
const char* PrintedResultOf(std::string_view function)
{
    for (const PrintedResult& entry : kPrintedResults) {
        // The whole name has to match, including case: "Vesh_JSONExport" does not pick up the
        // entry of "Vesh_JSONExportStr", though it is its beginning.
        if (entry.function == function) {
            return entry.prints;
        }
    }
    return nullptr;
}

} // namespace

// The adjacent literals form one string. It is not generated from the command line parser, so a
// changed option or default has to be changed here too.
void PrintUsage(std::ostream& out)
{
    out << "Usage: tarvel [--module PATH] [--app-dir DIR] [--sample|--empty] [--list] [--help]\n"
           "              [--draco-out DIR [#N ...]] [--safe-api JSON|-] CALL...\n"
           "  --module PATH   the plug-in module to load (default: Quillet.so beside tarvel)\n"
           "  --app-dir DIR   the kernel's application directory, where filterconfig.json lives\n"
           "                  (default: the working directory)\n"
           "  --sample        start on the built-in sample drawing (default)\n"
           "  --empty         start on an empty drawing\n"
           "  --list          after the calls, list every object of the drawing: id, kind, class, name,\n"
           "                  parent or owner id, separated by tabs; also when a call failed, after its\n"
           "                  error (the exit status stays 1)\n"
           "  --help          show this text and the module's functions\n"
           "  --draco-out DIR [#N ...]\n"
           "                  after the calls, convert the graphic of the objects (every CAD entity when\n"
           "                  none is listed) through the module's DracoConverter and write buffer k as\n"
           "                  DIR/mesh-k.drc; prints each file's path and object, and names on standard\n"
           "                  error the objects that wrote no file\n"
           "  --safe-api JSON|-\n"
           "                  after the calls, run the safe-API request (- reads it from standard input)\n"
           "                  through the module's Quillet::ExecuteSafeApiCommands; prints the compact\n"
           "                  response\n"
           "  CALL            Name(arg, ...): 5 or -2.5 a number, \"text\" a text (\\\" and \\\\ escape),\n"
           "                  [a, b] an array, #12 object 12, #root the drawing's root; calls run in order\n"
           "                  and the first that fails ends the run\n"
           "Results go to standard output: a text as it stands, any other value in the kernel's text\n"
           "form, an array one element per line, each followed by a line break. Errors and the kernel's\n"
           "warnings go to standard error, \"tarvel: ...\"; an error ends the run with exit status 1.\n";
}

// The descriptors belong to the module, so it must stay loaded while this runs. The leading line
// break sets the listing off from the usage printed before it; a module without functions gets the
// heading alone.
void PrintFunctions(const LoadedModule& module, std::ostream& out)
{
    out << "\nFunctions of " << module.Path() << ":\n";
    for (const RegisteredFunction& function : module.Functions()) {
        const Tarvel::ServiceFuncDescriptor& descriptor = *function.descriptor;
        // A null text leaves its label with nothing behind it, so each function keeps the same
        // four lines.
        out << OrEmpty(descriptor.name) << "\n"
            << "    parameters: " << OrEmpty(descriptor.parameters) << "\n"
            << "    result:     " << OrEmpty(descriptor.result) << "\n"
            << "    help:       " << OrEmpty(descriptor.help) << "\n";
        // A null name becomes the empty text, which matches no entry, so such a function gets no
        // "prints" line.
        if (const char* prints = PrintedResultOf(OrEmpty(descriptor.name))) {
            out << "    prints:     " << prints << "\n";
        }
    }
}

} // namespace TarvelApp

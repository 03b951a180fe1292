#pragma once
// The command line of the kernel application.
#include <optional>
#include <string>
#include <vector>

namespace TarvelApp {

enum class StartDrawing { Sample, Empty };

// What the user asked for; the actions run in a fixed order (see main.cpp).
struct CommandLine {
    std::string modulePath;                          //!< --module; empty: Quillet.so beside tarvel
    std::optional<std::string> applicationDirectory; //!< --app-dir; the kernel's default when absent
    StartDrawing drawing = StartDrawing::Sample;     //!< --sample (default) or --empty
    bool list = false;                               //!< --list
    bool help = false;                               //!< --help
    std::optional<std::string> safeApiRequest;       //!< --safe-api: the JSON text, or "-" for standard input
    std::optional<std::string> dracoOutDirectory;    //!< --draco-out DIR: where the .drc files go
    std::vector<std::string> dracoOutObjects;        //!< the #N after --draco-out DIR; none: every CAD entity
    std::vector<std::string> calls;                  //!< the script calls, in order

    // Reads the arguments after the program name; a std::runtime_error for an unknown option,
    // a missing option value or contradicting options.
    static CommandLine Parse(const std::vector<std::string>& arguments);

    // The module to load: --module, else Quillet.so in tarvel's own directory, else the module
    // of the build tree that tarvel was built with.
    std::string ResolvedModulePath() const;
};

}  // namespace TarvelApp

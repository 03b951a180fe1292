// tarvel: the kernel application. Loads the plug-in module, starts on a drawing, runs the
// script calls of the command line and shows their results.
#include <iostream>

#include "call_output.h"
#include "command_line.h"
#include "draco_out.h"
#include "drawing_listing.h"
#include "help_text.h"
#include "host/services.h"
#include "module_loader.h"
#include "safe_api_request.h"
#include "sample_drawing.h"
#include "script_call.h"
#include "stand_in_hooks.h"
#include "user_interface_echo.h"

namespace {

int Fail(const std::string& what)
{
    std::cout.flush();
    std::cerr << "tarvel: " << what << std::endl;
    return 1;
}

void StartOn(TarvelApp::StartDrawing drawing)
{
    if (drawing == TarvelApp::StartDrawing::Sample) {
        TarvelApp::SampleDrawing::Build();
    } else {
        Tarvel::StandIn::ResetKernel();
    }
}

// What runs once the module is loaded, in its fixed order: the calls (the first failure ends
// them and everything after them), the Draco files, the safe-API request. 1 after a failure,
// which Fail has reported.
int RunActions(const TarvelApp::CommandLine& line, const TarvelApp::LoadedModule& module)
{
    for (const std::string& text : line.calls) {
        try {
            TarvelApp::ScriptCall call = TarvelApp::ParseScriptCall(text);
            TarvelApp::PrintResult(module.Call(call.name, std::move(call.args)), std::cout);
        } catch (...) {
            const std::string error = TarvelApp::DescribeCurrentException();
            const int status = Fail(text + ": " + error);
            const std::string note = TarvelApp::ApplicationDirectoryNote(error);
            if (!note.empty()) {
                std::cerr << "tarvel: " << note << std::endl;
            }
            return status;
        }
    }
    if (line.dracoOutDirectory) {
        try {
            TarvelApp::WriteDracoMeshes(module, *line.dracoOutDirectory, line.dracoOutObjects, std::cout, std::cerr);
        } catch (...) {
            return Fail("--draco-out: " + TarvelApp::DescribeCurrentException());
        }
    }
    if (line.safeApiRequest) {
        try {
            TarvelApp::RunSafeApiRequest(module, *line.safeApiRequest, std::cin, std::cout);
        } catch (...) {
            return Fail("--safe-api: " + TarvelApp::DescribeCurrentException());
        }
    }
    return 0;
}

// The actions in their fixed order: help, the drawing, the module, the actions above, and the
// listing, which shows what they left behind also when one of them failed.
int Run(const TarvelApp::CommandLine& line)
{
    if (line.help) {
        TarvelApp::PrintUsage(std::cout);
    }
    StartOn(line.drawing);
    const TarvelApp::UserInterfaceEcho echo(std::cerr);
    const TarvelApp::MessageLogEcho logEcho(std::cerr);
    if (line.applicationDirectory) {
        Tarvel::StandIn::SetApplicationDirectory(*line.applicationDirectory);
    }
    const TarvelApp::LoadedModule module(line.ResolvedModulePath());
    if (line.help) {
        TarvelApp::PrintFunctions(module, std::cout);
    }
    const int status = RunActions(line, module);
    if (line.list) {
        TarvelApp::ListDrawing(*Tarvel::Grundklasse::GetZeichnung()->GetDatabase(), std::cout);
    }
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        return Run(TarvelApp::CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc)));
    } catch (...) {
        return Fail(TarvelApp::DescribeCurrentException());
    }
}

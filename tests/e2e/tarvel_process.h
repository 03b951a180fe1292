#pragma once
// Runs the kernel application as a user does: a child process with its own standard streams,
// which are read back whole.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/scratch_directory.h"

namespace TarvelApp::testing {

// The defaulted comparison lets a test check all three values at once. A status of -1 means the
// child did not exit normally, and 127 may mean that it could not be started.
struct Outcome {
    int status;
    std::string out;
    std::string err;
    bool operator==(const Outcome&) const = default;
};

inline std::ostream& operator<<(std::ostream& stream, const Outcome& outcome)
{
    return stream << "status " << outcome.status << ", out \"" << outcome.out << "\", err \"" << outcome.err << "\"";
}

// A file that cannot be opened gives an empty text.
inline std::string Contents(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Where a program runs: its working directory (the test's own when empty) and the variables
// added to its environment.
struct Setting {
    std::filesystem::path workingDirectory;
    std::vector<std::pair<std::string, std::string>> environment;
};

// Runs `program` with the arguments and `input` on its standard input.
inline Outcome RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                          const std::string& input = "", const Setting& setting = {})
{
    // The child's standard streams as files of a directory of this run's own.
    const Tarvel::ScratchDirectory streams;
    const std::string in = streams.File("in"), out = streams.File("out"), err = streams.File("err");
    std::ofstream(in, std::ios::binary) << input;

    std::vector<char*> argv = {const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        if (!std::freopen(in.c_str(), "rb", stdin) || !std::freopen(out.c_str(), "wb", stdout) ||
            !std::freopen(err.c_str(), "wb", stderr)) {
            _exit(127);
        }
        if (!setting.workingDirectory.empty() && chdir(setting.workingDirectory.c_str()) != 0) {
            _exit(127);
        }
        for (const auto& [name, value] : setting.environment) {
            setenv(name.c_str(), value.c_str(), 1);
        }
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Contents(out), Contents(err)};
}

inline Outcome RunTarvel(const std::vector<std::string>& arguments, const std::string& input = "",
                         const Setting& setting = {})
{
    return RunProgram(TARVEL_PATH, arguments, input, setting);
}

} // namespace TarvelApp::testing

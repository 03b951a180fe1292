/*
 * Turns the argument list into a CommandLine and finds the path of the module to load. Parse walks
 * the arguments once with a cursor and looks each option up in a table, whose entry stores the
 * setting and takes any values from the same cursor, so the main loop resumes behind them.
 * Anything that does not look like an option is kept as a script call, in the order given.
 */
#include "command_line.h"

#include <filesystem>
#include <functional>
#include <stdexcept>

namespace TarvelApp {

namespace {

// Walks the arguments; an option that takes a value reads it from here.
class ArgumentCursor {
public:
    explicit ArgumentCursor(const std::vector<std::string>& arguments) : arguments_(arguments) {}
    bool AtEnd() const { return next_ >= arguments_.size(); }
    // Makes no range check, so callers test AtEnd first.
    const std::string& Next() { return arguments_[next_++]; }
    // Whether an argument follows and begins with `c`.
    bool NextBeginsWith(char c) const { return !AtEnd() && arguments_[next_].starts_with(c); }
    // Takes the next argument whatever it looks like: "--module --list" sets the module path to
    // "--list" and requests no listing.
    const std::string& ValueOf(const std::string& option)
    {
        if (AtEnd()) {
            throw std::runtime_error("option " + option + " needs a value");
        }
        return Next();
    }

private:
    const std::vector<std::string>& arguments_;
    size_t next_ = 0;
};

struct Option {
    const char* name;
    std::function<void(CommandLine&, ArgumentCursor&)> read;
};

// The flag is needed because the drawing already starts as Sample: without it, a lone --empty
// would count as a contradiction. Repeating the same option is accepted.
void ChooseDrawing(CommandLine& line, StartDrawing drawing, bool& chosen)
{
    if (chosen && line.drawing != drawing) {
        throw std::runtime_error("options --sample and --empty exclude each other");
    }
    line.drawing = drawing;
    chosen = true;
}

}  // namespace

CommandLine CommandLine::Parse(const std::vector<std::string>& arguments)
{
    CommandLine line;
    bool drawingChosen = false;
    // One entry per option; an option's value (if any) is the argument after it.
    const std::vector<Option> options = {
        {"--module", [](CommandLine& l, ArgumentCursor& c) { l.modulePath = c.ValueOf("--module"); }},
        {"--app-dir", [](CommandLine& l, ArgumentCursor& c) { l.applicationDirectory = c.ValueOf("--app-dir"); }},
        {"--sample", [&](CommandLine& l, ArgumentCursor&) { ChooseDrawing(l, StartDrawing::Sample, drawingChosen); }},
        {"--empty", [&](CommandLine& l, ArgumentCursor&) { ChooseDrawing(l, StartDrawing::Empty, drawingChosen); }},
        {"--list", [](CommandLine& l, ArgumentCursor&) { l.list = true; }},
        {"--help", [](CommandLine& l, ArgumentCursor&) { l.help = true; }},
        {"--safe-api", [](CommandLine& l, ArgumentCursor& c) { l.safeApiRequest = c.ValueOf("--safe-api"); }},
        // The directory, then every following #N (a call never begins with '#').
        {"--draco-out",
         [](CommandLine& l, ArgumentCursor& c) {
             l.dracoOutDirectory = c.ValueOf("--draco-out");
             // For "--draco-out out #12 #15 Run()" this takes #12 and #15 and leaves Run() to the
             // main loop as a call.
             while (c.NextBeginsWith('#')) {
                 l.dracoOutObjects.push_back(c.Next());
             }
         }},
    };

    ArgumentCursor cursor(arguments);
    while (!cursor.AtEnd()) {
        const std::string& argument = cursor.Next();
        // The empty test comes first so that argument[0] is read only when there is a character.
        if (argument.empty() || argument[0] != '-') {
            line.calls.push_back(argument);
            continue;
        }
        bool known = false;
        for (const Option& option : options) {
            if (argument == option.name) {
                option.read(line, cursor);
                known = true;
                break;
            }
        }
        if (!known) {
            throw std::runtime_error("unknown option " + argument);
        }
    }
    return line;
}

std::string CommandLine::ResolvedModulePath() const
{
    if (!modulePath.empty()) {
        return modulePath;
    }
    // With the error_code overloads a failed lookup does not throw but falls through to the
    // built-in path.
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const std::filesystem::path beside = self.parent_path() / "Quillet.so";
        if (std::filesystem::exists(beside, error)) {
            return beside.string();
        }
    }
    return TARVEL_BUILT_MODULE;
}

}  // namespace TarvelApp

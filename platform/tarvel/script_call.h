#pragma once
// The kernel's script-call syntax: `Name(arg, ...)` parsed into a function name and members.
#include <string>
#include <vector>

#include "host/members.h"

namespace TarvelApp {

// One parsed call: the function's name and its arguments, in order.
struct ScriptCall {
    std::string name;
    std::vector<Tarvel::AllMemb> args;
};

// Parses `Name(arg, ...)`. An argument is a number (a Real), "text" (a String; \" and \\ are
// the escapes), [a, b] (an ArrayMem, nesting), #12 (an AId of object 12 in the drawing's
// database) or #root (an AId of the current drawing's root). Blanks between tokens are ignored.
// A malformed call is a std::runtime_error naming the 1-based byte position of the fault.
ScriptCall ParseScriptCall(const std::string& text);

}  // namespace TarvelApp

#pragma once
// The kernel's command agent: runs a kernel API function by name for modules that are not
// scripts.
#include <string>

#include "host/members.h"

namespace Tarvel {

// Runs kernel API commands through one of the kernel's entry points.
class TRCommandAgent {
public:
    // Runs `function` of the entry point `entry` with the argument array `args`. The entry point
    // "SafeAPI" with the function "Execute" takes an array of the command's name (a String) and
    // its parameters (an ArrayMem) and sets `result` to the command's result member, which stays
    // empty for a command without result.
    // `journal`: also record the executed command in the kernel's message log.
    // `passExceptions`: a kernel exception of the command leaves as the command threw it (a
    // TRException*); otherwise it is reported through the user interface at level 2 and the
    // command counts as not executed.
    // Returns 1 when the command ran; any other value means it was not executed (an unknown
    // entry point or command, malformed arguments) and `result` is left as it was.
    static int ExecuteTarvelCommand(const std::string& entry, const std::string& function, bool journal,
                                    bool passExceptions, const AllMemb& args, AllMemb& result);
};

} // namespace Tarvel

#pragma once
// The kernel API commands that the command agent runs by name.
#include <string>

#include "host/members.h"

namespace Tarvel {

class TRObject;

// The parameters of one command run, read by kind; a parameter of the wrong kind or count is a
// TRException* whose text names the command, the parameter and what was expected.
class CommandParameters {
public:
    // `where` names the command (and the nested array) in error texts; `params` is lent for the run.
    CommandParameters(std::string where, const ArrayMem& params) : where_(std::move(where)), params_(params) {}

    int Count() const { return params_.NofElements(); }
    void ExpectCount(int min, int max) const;
    double Number(int index) const;
    // A number that is whole and fits the kernel's 32-bit integers.
    int32_t Integer(int index) const;
    std::string Text(int index) const;
    const TRPoint3d& Point(int index) const;
    const ArrayMem& Array(int index) const;
    // The drawing's object whose id number the parameter holds (a whole number or an id member).
    TRObject& Object(int index) const;

    [[noreturn]] void Fail(const std::string& text) const;

private:
    Members& At(int index) const;
    template <class T> T& OfKind(int index, T* (Members::*view)(bool), const char* expected) const;

    std::string where_;
    const ArrayMem& params_;
};

// A command of the kernel API: it reads its parameters and gives its result member, empty for
// a command without result. Failures are TRException*.
using KernelCommand = AllMemb (*)(const CommandParameters& params);

// The command of that name, or null when the kernel has none.
KernelCommand FindKernelCommand(const std::string& name);

} // namespace Tarvel

/*
 * Maps command names to functions and gives these functions checked access to their parameters.
 * The typed readers go through At, which checks presence, and OfKind, which checks the type. A
 * failed check ends in Fail, whose exception carries the command's name in front, so the commands
 * themselves need no error paths. Results travel back as new members inside an AllMemb.
 */
#include "command_table.h"

#include <cmath>

#include "host/objects.h"
#include "host/services.h"
#include "number_text.h"

namespace Tarvel {

// Both bounds are inclusive. Equal bounds shorten the message: (2, 2) with three parameters gives
// "3 parameters given, 2 expected."
void CommandParameters::ExpectCount(int min, int max) const
{
    if (Count() >= min && Count() <= max) {
        return;
    }
    const std::string expected = min == max ? std::to_string(min) : std::to_string(min) + " to " + std::to_string(max);
    Fail(std::to_string(Count()) + " parameters given, " + expected + " expected.");
}

void CommandParameters::Fail(const std::string& text) const
{
    throw new TRException(where_ + ": " + text);
}

// Indexes count from 0 in code and from 1 in messages: At(1) on a list of one reports parameter 2
// as missing. Only the upper end is tested, so callers must pass an index of 0 or more.
Members& CommandParameters::At(int index) const
{
    if (index >= Count()) {
        Fail("parameter " + std::to_string(index + 1) + " is missing.");
    }
    Members* member = params_.GetMember(index);
    if (member == nullptr) {
        Fail("parameter " + std::to_string(index + 1) + " holds no member.");
    }
    return *member;
}

// `view` is one of the GetAs methods of Members; a null from it means the wrong kind and becomes
// an error naming both the actual and the expected type.
template <class T> T& CommandParameters::OfKind(int index, T* (Members::*view)(bool), const char* expected) const
{
    Members& member = At(index);
    T* typed = (member.*view)(false);
    if (typed == nullptr) {
        Fail("parameter " + std::to_string(index + 1) + " is of type " + UnknownRegistry::TypName(member.GetTyp()) +
             ", expected " + expected + ".");
    }
    return *typed;
}

double CommandParameters::Number(int index) const
{
    return OfKind(index, &Members::GetAsReal, "Real").GetDouble();
}

int32_t CommandParameters::Integer(int index) const
{
    const double value = Number(index);
    // The range test has to precede the cast, since converting a double that int32_t cannot hold
    // is undefined. 2.5 fails the first test, 2147483648 the last, and NaN the first because it
    // equals nothing.
    if (value != std::floor(value) || value < INT32_MIN || value > INT32_MAX) {
        Fail("parameter " + std::to_string(index + 1) + " is " + NumberText(value) +
             ", expected a whole number of 32 bits.");
    }
    return static_cast<int32_t>(value);
}

std::string CommandParameters::Text(int index) const
{
    return OfKind(index, &Members::GetAsString, "String").GetVal();
}

const TRPoint3d& CommandParameters::Point(int index) const
{
    return *OfKind(index, &Members::GetAsPoint, "Punkt").GetADSP();
}

const ArrayMem& CommandParameters::Array(int index) const
{
    return OfKind(index, &Members::GetAsArray, "ArrayMem");
}

TRObject& CommandParameters::Object(int index) const
{
    // An id arrives as a number from JSON and as an id member from scripts.
    int32_t number = 0;
    if (AId* id = At(index).GetAsAId(false)) {
        if (id->GetId().IsNull()) {
            Fail("parameter " + std::to_string(index + 1) + " holds an empty id.");
        }
        number = id->GetId()->GetTRId();
    } else {
        number = Integer(index);
    }
    const TRZeichnung* drawing = Grundklasse::GetZeichnung();
    // No drawing, an unused number and an entry that is no TRObject all end as null and share one
    // message.
    auto* object = drawing != nullptr ? dynamic_cast<TRObject*>(drawing->GetDatabase()->GetDbObject(number)) : nullptr;
    if (object == nullptr) {
        Fail("no object with id " + std::to_string(number) + " in the drawing.");
    }
    return *object;
}

namespace {

AllMemb Add(const CommandParameters& params)
{
    // An empty parameter list gives 0.
    double sum = 0.0;
    for (int i = 0; i < params.Count(); ++i) {
        sum += params.Number(i);
    }
    return AllMemb(new Real(sum));
}

AllMemb GetName(const CommandParameters& params)
{
    params.ExpectCount(1, 1);
    return AllMemb(new String("", params.Object(0).GetName()));
}

AllMemb SetName(const CommandParameters& params)
{
    params.ExpectCount(2, 2);
    // Both parameters are read before SetName runs, so a wrong second one leaves the old name in
    // place.
    params.Object(0).SetName(params.Text(1));
    return AllMemb();
}

AllMemb GetChildren(const CommandParameters& params)
{
    params.ExpectCount(1, 1);
    auto* children = new ArrayMem("");
    // The result holds the array from the start; `children` only serves to fill it.
    AllMemb result(children);
    VectorIterator members(&params.Object(0), false);
    while (Members* child = members.nextOM()) {
        // Each entry gets its own copy of the id, so changing the result cannot change the id of
        // an object in the drawing.
        children->InsertMember(new AId(child->GetAsObjectMem(false)->GetId()->GetCopy()));
    }
    return result;
}

AllMemb Midpoint(const CommandParameters& params)
{
    params.ExpectCount(2, 2);
    const TRPoint3d& a = params.Point(0);
    const TRPoint3d& b = params.Point(1);
    // Averages each coordinate: (0, 0, 0) and (4, 2, 6) give (2, 1, 3).
    return AllMemb(new Punkt((a.GetX() + b.GetX()) / 2, (a.GetY() + b.GetY()) / 2, (a.GetZ() + b.GetZ()) / 2));
}

// Each parameter is one report: [text, level, code].
AllMemb Report(const CommandParameters& params)
{
    BenutzerInterface* userInterface = Grundklasse::GetBenutzerInterface();
    for (int i = 0; i < params.Count(); ++i) {
        // A reader of its own lets errors name the nested array, as in "Interface.Report, report
        // 2: parameter 2 is ...". Reports ahead of a faulty one have already been sent by then.
        const CommandParameters report("Interface.Report, report " + std::to_string(i + 1), params.Array(i));
        report.ExpectCount(3, 3);
        userInterface->ReportMessage(report.Text(0), report.Integer(1), report.Integer(2));
    }
    return AllMemb();
}

// Throws the given text as the kernel's exception, unchanged.
AllMemb FailAsAsked(const CommandParameters& params)
{
    params.ExpectCount(0, 1);
    throw new TRException(params.Count() == 1 ? params.Text(0) : "Kernel.Fail: the command failed as asked.");
}

struct NamedCommand {
    const char* name;
    KernelCommand command;
};

// A command becomes callable by its entry here. Names are compared exactly, including case, and
// the first match wins.
constexpr NamedCommand kCommands[] = {
    {"Math.Add", Add},
    {"Object.GetName", GetName},
    {"Object.SetName", SetName},
    {"Object.GetChildren", GetChildren},
    {"Geometry.Midpoint", Midpoint},
    {"Interface.Report", Report},
    {"Kernel.Fail", FailAsAsked},
};

} // namespace

KernelCommand FindKernelCommand(const std::string& name)
{
    for (const NamedCommand& entry : kCommands) {
        if (name == entry.name) {
            return entry.command;
        }
    }
    return nullptr;
}

} // namespace Tarvel

/*
 * Converts script arguments to the types the services take. The typed accessors go through View,
 * and the simpler conversions build on them, so a wrong kind of argument raises the same type
 * error from each of these. The optional forms test the index first and convert only what is
 * present.
 */
#include "service/arguments.h"

namespace Tarvel {

namespace {

// The caller passes the view method and the matching type number; the number serves only to name
// the expected type in the error.
template <class Kind> Kind& View(const AllMemb& argument, Kind* (Members::*view)(bool), long expectedTyp)
{
    Members& member = *argument.operator->();
    Kind* typed = (member.*view)(false);
    if (typed == nullptr) {
        throw member.TypErr(UnknownRegistry::TypName(expectedTyp));
    }
    return *typed;
}

} // namespace

Real& RealArgument(const AllMemb& argument)
{
    return View(argument, &Members::GetAsReal, kRealTyp);
}

String& StringArgument(const AllMemb& argument)
{
    return View(argument, &Members::GetAsString, kStringTyp);
}

AId& AIdArgument(const AllMemb& argument)
{
    return View(argument, &Members::GetAsAId, kAIdTyp);
}

ArrayMem& ArrayArgument(const AllMemb& argument)
{
    return View(argument, &Members::GetAsArray, kArrayMemTyp);
}

int IntegerArgument(const AllMemb& argument)
{
    return RealArgument(argument).GetRoundedInt();
}

// Works on the rounded number, so 0.4 counts as false and 0.6 as true.
bool SwitchArgument(const AllMemb& argument)
{
    return IntegerArgument(argument) != 0;
}

std::string FileNameArgument(const AllMemb& argument)
{
    return StringArgument(argument).GetVal();
}

UnknownPTR<TRId> IdArgument(const AllMemb& argument)
{
    return AIdArgument(argument).GetId();
}

std::vector<UnknownPTR<TRId>> IdListArgument(const AllMemb& argument)
{
    const ArrayMem& list = ArrayArgument(argument);
    std::vector<UnknownPTR<TRId>> ids;
    for (int i = 0; i < list.NofElements(); ++i) {
        // One element that is no id fails the whole list; an empty array gives an empty vector.
        ids.push_back(IdArgument(AllMemb(list.GetMember(i))));
    }
    return ids;
}

MemberPTR<ArrayMem> ObjectListArgument(const AllMemb& argument)
{
    return MemberPTR<ArrayMem>(argument);
}

int OptionalInteger(const std::vector<AllMemb>& args, std::size_t index, int absent)
{
    return index < args.size() ? IntegerArgument(args[index]) : absent;
}

bool OptionalSwitch(const std::vector<AllMemb>& args, std::size_t index)
{
    return index < args.size() && SwitchArgument(args[index]);
}

MemberPTR<ArrayMem> OptionalArrayView(const std::vector<AllMemb>& args, std::size_t index)
{
    if (index >= args.size()) {
        return MemberPTR<ArrayMem>();
    }
    // A present argument that is no array does not count as absent: its null view goes on to the
    // handle's constructor.
    return MemberPTR<ArrayMem>(AllMemb(args[index]->GetAsArray(false)));
}

} // namespace Tarvel

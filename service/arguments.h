#pragma once
// The conversions of script arguments into the types the services take. A typed view is always
// asked with report false; an argument of another kind than the service expects fails with the
// kernel's type error for the expected kind, thrown as std::string like the handles' errors.
#include <cstddef>
#include <string>
#include <vector>

#include "host/member_ptr.h"

namespace Tarvel {

Real& RealArgument(const AllMemb& argument);
String& StringArgument(const AllMemb& argument);
AId& AIdArgument(const AllMemb& argument);
ArrayMem& ArrayArgument(const AllMemb& argument);

// The number rounded half away from zero.
int IntegerArgument(const AllMemb& argument);
// True when the rounded number is not 0.
bool SwitchArgument(const AllMemb& argument);
std::string FileNameArgument(const AllMemb& argument);
UnknownPTR<TRId> IdArgument(const AllMemb& argument);
// The ids of an array of id members, in array order.
std::vector<UnknownPTR<TRId>> IdListArgument(const AllMemb& argument);
// The argument as an array handle; the handle's type error when it holds no array.
MemberPTR<ArrayMem> ObjectListArgument(const AllMemb& argument);

// Optional arguments: read only when the call has that many arguments.
int OptionalInteger(const std::vector<AllMemb>& args, std::size_t index, int absent);
bool OptionalSwitch(const std::vector<AllMemb>& args, std::size_t index);
// The array view of an optional argument; an empty handle when absent. A view that is no array
// is null and fails with the handle's type error for an empty handle.
MemberPTR<ArrayMem> OptionalArrayView(const std::vector<AllMemb>& args, std::size_t index);

} // namespace Tarvel

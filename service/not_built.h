#pragma once
// Services whose work belongs to a later build step. Their arguments are checked and converted
// as they will be, so a script meets the same argument errors; the call itself then fails with
// a clear text naming the missing function and the converted arguments, instead of answering
// nothing. Each service replaces its NotBuiltYet call by the real one when it is built.
#include <string>
#include <vector>

#include "host/database.h"
#include "host/member_ptr.h"

namespace Tarvel {

std::string DescribeArgument(const std::string& text);
std::string DescribeArgument(int number);
std::string DescribeArgument(bool value);
std::string DescribeArgument(const MemberPTR<ArrayMem>& list);

[[noreturn]] void ThrowNotBuilt(const std::string& function, const std::vector<std::string>& arguments);

template <class... Arguments> [[noreturn]] void NotBuiltYet(const std::string& function, const Arguments&... arguments)
{
    ThrowNotBuilt(function, {DescribeArgument(arguments)...});
}

} // namespace Tarvel

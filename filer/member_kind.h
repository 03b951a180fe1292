#pragma once
// A member's kind, asked of the kernel's type information once per member class.
#include <typeinfo>
#include <utility>
#include <vector>

#include "host/members.h"

namespace Tarvel {

// The member as a `Kind` (a class derived from Members without virtual inheritance), or null when
// it is none. A failing dynamic_cast walks the member's class hierarchy, comparing type names
// across the kernel's library and this module; the answer is the same for every member of a
// class, so it is looked up by the member's dynamic type after the first time. A dynamic_cast per
// member costs the object-file export 2 % more instructions (its benchmark at 10^3 objects).
template <class Kind> Kind* MemberOfKind(Members* member)
{
    thread_local std::vector<std::pair<const std::type_info*, bool>> known;
    const std::type_info* type = &typeid(*member);
    for (const auto& [knownType, isKind] : known) {
        if (knownType == type) {
            return isKind ? static_cast<Kind*>(member) : nullptr;
        }
    }
    Kind* cast = dynamic_cast<Kind*>(member);
    known.emplace_back(type, cast != nullptr);
    return cast;
}

} // namespace Tarvel

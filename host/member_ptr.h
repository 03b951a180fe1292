#pragma once
// Typed member handle over AllMemb. The plug-in's own code, like UnknownPTR: its checks produce
// the type errors that script authors see for a wrong object-list argument.
#include <string>

#include "host/members.h"

namespace Tarvel {

// The text of a type error for a member that should have been an array: the member's own
// TypErr text, or a fixed text when the handle holds no member at all.
std::string MemberPtrTypeError(const AllUnknown& held);

template <class T>
class MemberPTR;

template <>
class MemberPTR<ArrayMem> : public AllMemb {
public:
    // An empty handle; only dereferencing it fails.
    MemberPTR() = default;

    // Shares the member, which must be an array.
    explicit MemberPTR(const AllMemb& member) : AllMemb(member)
    {
        if (dynamic_cast<ArrayMem*>(object_) == nullptr) {
            throw MemberPtrTypeError(*this);
        }
    }
    MemberPTR(const MemberPTR&) = default;
    MemberPTR& operator=(const MemberPTR&) = default;
    ~MemberPTR() override = default;

    ArrayMem* operator->() const
    {
        ArrayMem* held = dynamic_cast<ArrayMem*>(object_);
        if (held == nullptr) {
            throw _Tr("Uninitialized MemberPTR");
        }
        return held;
    }
};

}  // namespace Tarvel

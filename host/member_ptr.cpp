#include "host/member_ptr.h"

namespace Tarvel {

namespace {

// The registry number of the array type, read once from a temporary array member.
long ArrayTypeNumber()
{
    static const long number = [] {
        ArrayMem* probe = new ArrayMem("");
        const long typ = probe->GetTyp();
        delete probe;
        return typ;
    }();
    return number;
}

const std::string& ArrayTypeName()
{
    static const std::string name = UnknownRegistry::TypName(ArrayTypeNumber());
    return name;
}

}  // namespace

std::string MemberPtrTypeError(const AllUnknown& held)
{
    const std::string& typeName = ArrayTypeName();
    if (auto* member = dynamic_cast<Members*>(held.GetUnknown())) {
        return member->TypErr(typeName);
    }
    return _Tr("Typfehler: MemberPTR Inkompatible Typen");
}

}  // namespace Tarvel

/*
 * Stores a user member by writing its fields one after another; Load reads them back in the same
 * order, so a new field must take the same place in both.
 */
#include "host/in_filer_visitor.h"
#include "host/out_filer_visitor.h"
#include "stand_in_hooks.h"

namespace Tarvel::StandIn {

SampleUserMember::SampleUserMember(const char* memberName)
    : UserMember(memberName), point(AllUnknown(new TRPoint3d())), axis(AllUnknown(new TRVector3d()))
{
}

void SampleUserMember::Save(OutFilerVisitor& filer)
{
    // Load reads no header, so the header must be consumed before Load is called.
    filer.WriteUserMemberHeader(AllMemb(this));
    filer._WFDS(count);
    filer._WFDS(mask);
    filer._WFDS(level);
    filer._WFDS(code);
    filer._WFDS(enabled);
    filer._WFDS(factor);
    filer._WFDS(label);
    filer._WFDS(note.CStr());
    filer._WFDS(point);
    filer._WFDS(axis);
}

void SampleUserMember::Load(InFilerVisitor& filer)
{
    filer._RFDS(count);
    filer._RFDS(mask);
    filer._RFDS(level);
    filer._RFDS(code);
    filer._RFDS(enabled);
    filer._RFDS(factor);
    filer._RFDS(label);
    filer._RFDS(note.Raw());
    filer._RFDS(point);
    filer._RFDS(axis);
}

} // namespace Tarvel::StandIn

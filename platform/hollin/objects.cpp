#include "host/objects.h"

#include <unordered_map>

#include "host/graphic.h"
#include "host/services.h"
#include "host/visitor.h"
#include "stand_in_hooks.h"

namespace Tarvel {

namespace {

// How often each graphic object prepared its graphic; a table of the stand-in's own, so that the
// kernel's objects carry no test counter. Never freed: objects may outlive any static.
std::unordered_map<const TRGrObject*, int>& PrepareCalls()
{
    static auto* calls = new std::unordered_map<const TRGrObject*, int>();
    return *calls;
}

} // namespace

TRGrObject::TRGrObject() : graphic_(new TRGraphicInfo()) {}
TRGrObject::~TRGrObject()
{
    PrepareCalls().erase(this);
}

TRGraphicInfo* TRGrObject::GetGraphicInfo() const { return static_cast<TRGraphicInfo*>(graphic_.GetUnknown()); }
bool TRGrObject::HasGraphic() const { return GetGraphicInfo()->NofPrimitives() > 0; }
// The bounding box is computed on every call (GetBoundingBox), so nothing is left to bring up to
// date; the call is only counted.
void TRGrObject::PrepareGraphic()
{
    ++PrepareCalls()[this];
}

int StandIn::PrepareGraphicCalls(const TRGrObject& object)
{
    const auto found = PrepareCalls().find(&object);
    return found != PrepareCalls().end() ? found->second : 0;
}

TRObject::TRObject(const char* objectClass, const char* objectName)
    : className(objectClass), name(objectName), coordSystem(AllUnknown(new TRMatrix3d())),
      parentId(AllUnknown(new TRId()))
{
}

std::string TRObject::GetFullName() const
{
    const TRZeichnung* drawing = Grundklasse::GetZeichnung();
    const int32_t rootNumber = drawing != nullptr ? drawing->GetRootId()->GetTRId() : 0;
    std::string fullName = GetName();
    const TRObject* current = this;
    // A parent chain in a consistent tree ends at the root; the bound keeps a broken one finite.
    for (size_t depth = 0; depth < 100000; ++depth) {
        const TRObject* parent = current->parentId->GetTRObject();
        if (parent == nullptr || parent->GetTRDbId() == rootNumber) {
            break;
        }
        fullName = parent->GetName() + "." + fullName;
        current = parent;
    }
    return fullName;
}

void TRObject::SetCoordSystem(const TRMatrix3d& matrix)
{
    coordSystem->SetOriginAndAxes(*matrix.GetOrigin(), *matrix.GetXAxis(), *matrix.GetYAxis(), *matrix.GetZAxis());
}

Members* TRObject::GetMember(const std::string& memberName) const
{
    for (const AllMemb& member : members) {
        if (member->GetName() == memberName) {
            return member.GetMember();
        }
    }
    return nullptr;
}

void TRObject::AddMember(Members* member)
{
    members.emplace_back(member);
    member->SetParentId(GetId());
}

UnknownPTR<TRId> TRObject::GetCADObjectId(int index) const
{
    if (index < 0 || index >= GetNofCADObjects()) {
        throw new TRException("CAD object index " + std::to_string(index) + " is out of range: the object has " +
                              std::to_string(GetNofCADObjects()) + " CAD objects.");
    }
    return cadObjects[static_cast<size_t>(index)];
}

void TRObject::AddCADObjectId(const UnknownPTR<TRId>& id) { cadObjects.push_back(id); }

void TRObject::Accept(Visitor& visitor) { visitor.VisitTRObject(*this); }

void AbstractCADEntity::Accept(Visitor& visitor) { visitor.VisitCADEntity(*this); }

VectorIterator::VectorIterator(const TRObject* object, bool) : members_(&object->GetMembers()) {}

Members* VectorIterator::operator()()
{
    return next_ < members_->size() ? (*members_)[next_++].GetMember() : nullptr;
}

Members* VectorIterator::nextOM()
{
    while (next_ < members_->size()) {
        Members* member = (*members_)[next_++].GetMember();
        if (member != nullptr && member->IsA(kObjectMemTyp)) {
            return member;
        }
    }
    return nullptr;
}

}  // namespace Tarvel

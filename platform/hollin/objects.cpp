#include "host/objects.h"

#include <unordered_map>

#include "com_error_injection.h"
#include "host/graphic.h"
#include "host/services.h"
#include "host/visitor.h"
#include "index_check.h"
#include "kernel_state.h"
#include "stand_in_hooks.h"
#include "stored_id.h"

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

TRGraphicInfo* TRGrObject::GetGraphicInfo() const
{
    return static_cast<TRGraphicInfo*>(graphic_.GetUnknown());
}
void TRGrObject::SetGraphicInfo(TRGraphicInfo* graphic)
{
    graphic_.Reset(graphic);
}
bool TRGrObject::HasGraphic() const
{
    const TRGraphicInfo* graphic = GetGraphicInfo();
    return graphic != nullptr && graphic->NofPrimitives() > 0;
}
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
    : className(objectClass), name(objectName), parentId(AllUnknown(new TRId()))
{
}

std::string TRObject::GetClassName() const
{
    ComErrorAccessPoint(this, StandIn::Access::ClassName);
    return className.Get();
}

std::string TRObject::GetName() const
{
    ComErrorAccessPoint(this, StandIn::Access::Name);
    return name.Get();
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

UnknownPTR<TRMatrix3d> TRObject::GetCoordSystem() const
{
    if (coordSystem.IsNull()) {
        coordSystem = UnknownPTR<TRMatrix3d>(AllUnknown(new TRMatrix3d()));
    }
    return coordSystem;
}

void TRObject::SetCoordSystem(UnknownPTR<TRMatrix3d> matrix)
{
    // Before anyone has asked for the stored one, a matrix that no one else holds (a caller's
    // temporary) becomes it: no one could tell it from a copy.
    if (coordSystem.IsNull() && StandIn::ReferenceCount(*matrix) == 1) {
        coordSystem = matrix;
        return;
    }
    GetCoordSystem()->SetOriginAndAxes(*matrix->GetOrigin(), *matrix->GetXAxis(), *matrix->GetYAxis(),
                                       *matrix->GetZAxis());
}

void TRObject::SetDerivedCoordSystem(UnknownPTR<TRMatrix3d> matrix)
{
    // A matrix that no one else holds (a caller's temporary) is kept as it is: no one could tell
    // it from a copy.
    derivedCoordSystem = StandIn::ReferenceCount(*matrix) == 1 ? matrix : matrix->GetCopy();
}

UnknownPTR<TRId> TRObject::GetParentId(bool) const
{
    return parentId;
}

void TRObject::SetParentId(const UnknownPTR<TRId>& id)
{
    parentId = StoredCopy(id);
}

Members* TRObject::GetMember(const std::string& memberName) const
{
    for (Members* member : GetMembers()) {
        if (member->GetName() == memberName) {
            return member;
        }
    }
    return nullptr;
}

void TRObject::AddMember(Members* member)
{
    members.Append(member);
    // A member that an import's reader adds keeps the parent id of its file, which the import
    // translates; the import gives the object's number to those the file gave none.
    if (State().importReading) {
        return;
    }
    // The member's own parent id takes the object's number; a member without one gets a copy.
    if (TRId* own = member->parentId.Get()) {
        own->SetTRId(GetTRDbId(), GetId()->GetDatabaseId());
    } else {
        member->SetParentId(GetId());
    }
}

UnknownPTR<TRId> TRObject::GetCADObjectId(int index, bool) const
{
    CheckIndex(index, cadObjects.size(), "object", "CAD objects");
    return cadObjects[static_cast<size_t>(index)];
}

void TRObject::AddCADObjectId(const UnknownPTR<TRId>& id, bool)
{
    cadObjects.push_back(StoredCopy(id));
}

void TRObject::Accept(Visitor& visitor)
{
    visitor.VisitTRObject(this);
}

AbstractCADEntity::AbstractCADEntity() : ownerId(AllUnknown(new TRId())) {}

void AbstractCADEntity::SetOwnerId(const UnknownPTR<TRId>& id)
{
    ownerId = StoredCopy(id);
}

bool AbstractCADEntity::GetGeometryAsText(std::string& text, int& type, int, int, RenumberContext* context) const
{
    State().lastGeometryContext = context;
    if (kernelType == -1) {
        type = -1;
        return false;
    }
    text = geometry.Get();
    type = kernelType;
    return true;
}

bool AbstractCADEntity::SetGeometryFromText(const std::string& text, int type, int, int)
{
    if (text.empty()) {
        return false;
    }
    geometry.Set(text);
    kernelType = type;
    return true;
}

void AbstractCADEntity::Accept(Visitor& visitor)
{
    visitor.VisitCADEntity(this);
}

VectorIterator::VectorIterator(const TRObject* object, bool) : members_(&object->GetMembers()) {}

Members* VectorIterator::operator()()
{
    return next_ < members_->size() ? (*members_)[next_++] : nullptr;
}

Members* VectorIterator::nextOM()
{
    while (next_ < members_->size()) {
        Members* member = (*members_)[next_++];
        if (member->IsA(kObjectMemTyp)) {
            return member;
        }
    }
    return nullptr;
}

const RenumberContext* StandIn::LastGeometryContext()
{
    return State().lastGeometryContext;
}

} // namespace Tarvel

#include "host/member_kinds.h"

#include "host/visitor.h"

namespace Tarvel {

void CodeMem::Accept(Visitor& visitor) { visitor.VisitCode(*this); }
void TypeSafeId::Accept(Visitor& visitor) { visitor.VisitTypeSafeId(*this); }
void ObjectRef::Accept(Visitor& visitor) { visitor.VisitObjectRef(*this); }
void FaceRefMem::Accept(Visitor& visitor) { visitor.VisitFaceRefMem(*this); }
void EdgeRefMem::Accept(Visitor& visitor) { visitor.VisitEdgeRefMem(*this); }
void VertexRefMem::Accept(Visitor& visitor) { visitor.VisitVertexRefMem(*this); }
void DBArrayMem::Accept(Visitor& visitor) { visitor.VisitDBArrayMem(*this); }
void ObjectIdMap::Accept(Visitor& visitor) { visitor.VisitObjectIdMap(*this); }
void CoordSysMem::Accept(Visitor& visitor) { visitor.VisitCoordSysMem(*this); }
void UserMember::Accept(Visitor& visitor) { visitor.VisitUserMember(*this); }

CoordSysMem::CoordSysMem(const char* memberName) : Members(memberName), matrix(AllUnknown(new TRMatrix3d())) {}

bool FaceRefMem::GetPointAndVector(TRPoint3d& pointOut, TRVector3d& vectorOut) const
{
    if (!hasFace) {
        return false;
    }
    pointOut.Set(facePoint.GetX(), facePoint.GetY(), facePoint.GetZ());
    vectorOut.Set(faceVector.GetX(), faceVector.GetY(), faceVector.GetZ());
    return true;
}

}  // namespace Tarvel

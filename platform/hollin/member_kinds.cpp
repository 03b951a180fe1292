/*
 * Builds the special member kinds and routes them to their own visitor methods, so the visitor
 * gets the concrete type from the call it receives. Kinds that hold an id, point or matrix
 * allocate it in the constructor, so that it can be filled in place. The face, edge and vertex
 * members share one holder, ReferenceMem; the face's reference also carries a point and a vector.
 */
#include "host/member_kinds.h"

#include "com_error_injection.h"
#include "host/database.h"
#include "host/visitor.h"

namespace Tarvel {

using StandIn::Access;

void CodeMem::Accept(Visitor& visitor)
{
    visitor.VisitCode(this);
}
void TypeSafeId::Accept(Visitor& visitor)
{
    visitor.VisitTypeSafeId(this);
}

ObjectRef::ObjectRef(const char* memberName) : Members(memberName), id(AllUnknown(new TRId())) {}
void ObjectRef::Accept(Visitor& visitor)
{
    visitor.VisitObjectRef(this);
}

std::string ObjectRef::GetFile() const
{
    // The access point runs before the text is read, so an error raised there reaches the caller
    // instead of a value.
    ComErrorAccessPoint(this, Access::File);
    return file.Get();
}

std::string ObjectRef::GetPathMember() const
{
    ComErrorAccessPoint(this, Access::PathMember);
    return pathMember.Get();
}

std::string ObjectRef::GetObjectName() const
{
    ComErrorAccessPoint(this, Access::ObjectName);
    return objectName.Get();
}

TRReference::TRReference() : referencedId(AllUnknown(new TRId())) {}

TRFaceRef::TRFaceRef() : point(AllUnknown(new TRPoint3d())), vector(AllUnknown(new TRVector3d())) {}

bool TRFaceRef::GetPointAndVector(UnknownPTR<TRPoint3d> pointOut, UnknownPTR<TRVector3d> vectorOut) const
{
    // The handles are copies, but the coordinates go into the objects they point to, so the caller
    // must pass existing ones. They are filled even when the result is false.
    pointOut->Set(point->GetX(), point->GetY(), point->GetZ());
    vectorOut->Set(vector->GetX(), vector->GetY(), vector->GetZ());
    return referencedId->ObjExists();
}

ReferenceMem::ReferenceMem(TRReference* held, const char* memberName) : Members(memberName), reference(AllUnknown(held))
{
}

FaceRefMem::FaceRefMem(const char* memberName) : ReferenceMem(new TRFaceRef(), memberName) {}
void FaceRefMem::Accept(Visitor& visitor)
{
    visitor.VisitFaceRefMem(this);
}

EdgeRefMem::EdgeRefMem(const char* memberName) : ReferenceMem(new TRReference(), memberName) {}
void EdgeRefMem::Accept(Visitor& visitor)
{
    visitor.VisitEdgeRefMem(this);
}

VertexRefMem::VertexRefMem(const char* memberName) : ReferenceMem(new TRReference(), memberName) {}
void VertexRefMem::Accept(Visitor& visitor)
{
    visitor.VisitVertexRefMem(this);
}

void DBArrayMem::Accept(Visitor& visitor)
{
    visitor.VisitDBArrayMem(this);
}
void ObjectIdMap::Accept(Visitor& visitor)
{
    visitor.VisitObjectIdMap(this);
}

CoordSysMem::CoordSysMem(const char* memberName) : Members(memberName), matrix(AllUnknown(new TRMatrix3d())) {}
void CoordSysMem::Accept(Visitor& visitor)
{
    visitor.VisitCoordSysMem(this);
}

void UserMember::Accept(Visitor& visitor)
{
    visitor.VisitUserMember(this);
}

} // namespace Tarvel

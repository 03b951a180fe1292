/*
 * Supplies the default behaviour of a visitor. A visit to a member falls through to VisitMember,
 * so a visitor that overrides only that one sees members of whatever kind, while overriding a
 * specific method takes that kind out of the common path. Visits to a database, a drawing or a
 * graphic instead pass the visitor on to what they contain.
 */
#include "host/visitor.h"

#include "host/database.h"
#include "host/graphic.h"
#include "host/member_kinds.h"
#include "host/objects.h"

namespace Tarvel {

void Visitor::VisitReferenceMem(ReferenceMem* member)
{
    VisitMember(member);
}
void Visitor::VisitString(String* member)
{
    VisitMember(member);
}
void Visitor::VisitPunkt(Punkt* member)
{
    VisitMember(member);
}
void Visitor::VisitReal(Real* member)
{
    VisitMember(member);
}
void Visitor::VisitCode(CodeMem* member)
{
    VisitMember(member);
}
void Visitor::VisitArrayMem(ArrayMem* member)
{
    VisitMember(member);
}
void Visitor::VisitDBArrayMem(DBArrayMem* member)
{
    VisitMember(member);
}
void Visitor::VisitAId(AId* member)
{
    VisitMember(member);
}
void Visitor::VisitTypeSafeId(TypeSafeId* member)
{
    VisitMember(member);
}
void Visitor::VisitObjectMem(ObjectMem* member)
{
    VisitMember(member);
}
void Visitor::VisitObjectIdMap(ObjectIdMap* member)
{
    VisitMember(member);
}
void Visitor::VisitObjectRef(ObjectRef* member)
{
    VisitMember(member);
}
void Visitor::VisitCoordSysMem(CoordSysMem* member)
{
    VisitMember(member);
}
void Visitor::VisitNullMem(NullMem* member)
{
    VisitMember(member);
}
void Visitor::VisitUserMember(UserMember* member)
{
    VisitMember(member);
}
// Face, edge and vertex references go through VisitReferenceMem first, so an override there
// catches these three as well as plain references.
void Visitor::VisitFaceRefMem(FaceRefMem* member)
{
    VisitReferenceMem(member);
}
void Visitor::VisitEdgeRefMem(EdgeRefMem* member)
{
    VisitReferenceMem(member);
}
void Visitor::VisitVertexRefMem(VertexRefMem* member)
{
    VisitReferenceMem(member);
}

void Visitor::VisitTRDatabase(TRDatabase* database)
{
    // The cast is unchecked: each entry of the map must hold a non-null TRDbObject.
    for (const auto& [number, object] : database->GetObjectMap()) {
        static_cast<TRDbObject*>(object.GetUnknown())->Accept(*this);
    }
}

void Visitor::VisitTRZeichnung(TRZeichnung* drawing)
{
    drawing->GetDatabase()->Accept(*this);
}

void Visitor::VisitTRGraphicInfo(TRGraphicInfo* graphic)
{
    for (const auto& primitive : graphic->primitives) {
        primitive->Accept(*this);
    }
}

} // namespace Tarvel

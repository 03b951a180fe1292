#pragma once
// The kernel's visitor: one visit per member class and per database, drawing, graphic and
// material class.
namespace Tarvel {

class Members;
class String;
class Punkt;
class Real;
class CodeMem;
class ArrayMem;
class AId;
class TypeSafeId;
class ObjectMem;
class ObjectRef;
class NullMem;
class ReferenceMem;
class FaceRefMem;
class EdgeRefMem;
class VertexRefMem;
class DBArrayMem;
class ObjectIdMap;
class CoordSysMem;
class UserMember;
class TRDatabase;
class TRZeichnung;
class TRObject;
class AbstractCADEntity;
class TRDbReference;
class TRGraphicInfo;
class TRMaterialInfo;
class TRColorMatInfo;
class TRTextureMatInfo;
class TRLinetypeMatInfo;
class TRGraphicPrimitive;
class TRGrMesh;
class TRGrTessEdges;
class TRGrSimpleEdge;
class TRGrLine;
class TRGrSimpleLine;
class TRGrSimpleArc;
class TRGrCircle;
class TRGrCircularArc;
class TRGrVertex;
class TRGrNamedPoint;
class TRGrNamedAxis;
class TRGrCone;
class TRGrText;
class TRGrCoordSys;

// Visits kernel objects by their class: each class's Accept calls its visit with itself. The
// member visits fall back to VisitMember (the references through VisitReferenceMem); the
// database and drawing visits walk what they hold, the graphic visit its primitives; every other
// visit does nothing unless a visitor overrides it.
class Visitor {
public:
    virtual ~Visitor() = default;

    // Members.
    virtual void VisitMember(Members*) {}
    virtual void VisitReferenceMem(ReferenceMem* member);
    virtual void VisitString(String* member);
    virtual void VisitPunkt(Punkt* member);
    virtual void VisitReal(Real* member);
    virtual void VisitCode(CodeMem* member);
    virtual void VisitArrayMem(ArrayMem* member);
    virtual void VisitDBArrayMem(DBArrayMem* member);
    virtual void VisitAId(AId* member);
    virtual void VisitTypeSafeId(TypeSafeId* member);
    virtual void VisitObjectMem(ObjectMem* member);
    virtual void VisitObjectIdMap(ObjectIdMap* member);
    virtual void VisitObjectRef(ObjectRef* member);
    virtual void VisitCoordSysMem(CoordSysMem* member);
    virtual void VisitNullMem(NullMem* member);
    virtual void VisitUserMember(UserMember* member);
    virtual void VisitFaceRefMem(FaceRefMem* member);
    virtual void VisitEdgeRefMem(EdgeRefMem* member);
    virtual void VisitVertexRefMem(VertexRefMem* member);

    // Database and drawing. The database visit walks every object in id order.
    virtual void VisitTRDatabase(TRDatabase* database);
    virtual void VisitTRZeichnung(TRZeichnung* drawing);
    virtual void VisitTRObject(TRObject*) {}
    virtual void VisitCADEntity(AbstractCADEntity*) {}
    virtual void VisitTRDbReference(TRDbReference*) {}

    // Graphic and materials. The graphic visit walks the graphic's primitives in order.
    virtual void VisitTRGraphicInfo(TRGraphicInfo* graphic);
    virtual void VisitTRMaterialInfo(TRMaterialInfo*) {}
    virtual void VisitTRColorMatInfo(TRColorMatInfo*) {}
    virtual void VisitTRTextureMatInfo(TRTextureMatInfo*) {}
    virtual void VisitTRLinetypeMatInfo(TRLinetypeMatInfo*) {}

    // Graphic primitives.
    virtual void VisitTRGrMesh(TRGrMesh*) {}
    virtual void VisitTRGrTessEdges(TRGrTessEdges*) {}
    virtual void VisitTRGrSimpleEdge(TRGrSimpleEdge*) {}
    virtual void VisitTRGrLine(TRGrLine*) {}
    virtual void VisitTRGrSimpleLine(TRGrSimpleLine*) {}
    virtual void VisitTRGrSimpleArc(TRGrSimpleArc*) {}
    virtual void VisitTRGrCircle(TRGrCircle*) {}
    virtual void VisitTRGrCircularArc(TRGrCircularArc*) {}
    virtual void VisitTRGrVertex(TRGrVertex*) {}
    virtual void VisitTRGrNamedPoint(TRGrNamedPoint*) {}
    virtual void VisitTRGrNamedAxis(TRGrNamedAxis*) {}
    virtual void VisitTRGrCone(TRGrCone*) {}
    virtual void VisitTRGrText(TRGrText*) {}
    virtual void VisitTRGrCoordSys(TRGrCoordSys*) {}
};

} // namespace Tarvel

/*
 * Fills the kernel's graphic objects from plain data structs. A GraphicBuilder method creates a
 * primitive, passes it through Add, which gives it a selection info and appends it to the graphic,
 * and returns a PrimitiveBuilder on that same primitive for later changes. Materials for graphics
 * and primitives come from Build::Material. Each setter acts on the kernel object at once, so
 * there is no closing build step, and primitives lie in the graphic in the order of the calls.
 * Build::Reference works apart from any graphic and puts its object into the drawing's database.
 */
#include "graphic_builder.h"

#include <stdexcept>

#include "drawing_builder.h"
#include "host/graphic.h"
#include "host/services.h"

namespace TarvelApp {

namespace {

// A new material of the registry number, made by the kernel's registry as any kernel object is.
TRMaterialInfo* NewMaterial(long type)
{
    // Both ends are allowed: 254 and 257 pass, 253 and 258 throw before the registry is asked for
    // anything.
    if (type < kTRMaterialInfoTyp || type > kTRLinetypeMatInfoTyp) {
        throw std::invalid_argument("a material's type is 254 to 257, not " + std::to_string(type));
    }
    return dynamic_cast<TRMaterialInfo*>(UnknownRegistry::Generate(type, true));
}

}  // namespace

TRMaterialInfo* Build::Material(const MaterialData& data)
{
    TRMaterialInfo* material = NewMaterial(data.type);
    material->SetColor(data.color);
    material->SetTransparency(data.transparency);
    material->SetLayer(data.layer);
    material->SetContext(data.context);
    material->SetLineWidth(data.lineWidth);
    material->SetLinetype(data.linetype);
    // An empty name is not passed on, so the material keeps the name state it has after
    // SetLinetype.
    if (!data.linetypeName.empty()) {
        material->SetLinetypeName(data.linetypeName);
    }
    material->SetTexture(data.texture);
    return material;
}

GraphicBuilder::GraphicBuilder(TRGrObject& object) : graphic_(AllUnknown(object.GetGraphicInfo())) {}

GraphicBuilder& GraphicBuilder::Visible(int32_t visible)
{
    graphic_->SetVisible(visible);
    return *this;
}

GraphicBuilder& GraphicBuilder::Selectable(bool selectable)
{
    graphic_->SetSelectable(selectable);
    return *this;
}

GraphicBuilder& GraphicBuilder::FileGraphics(bool fileGraphics)
{
    graphic_->SetFileGraphics(fileGraphics);
    return *this;
}

GraphicBuilder& GraphicBuilder::HighlightingStyle(int32_t style)
{
    graphic_->SetHighlightingStyle(style);
    return *this;
}

// The kernel takes both tolerances in one call, so one cannot be changed here without stating the
// other again.
GraphicBuilder& GraphicBuilder::Tolerances(double chordHeight, double angle)
{
    graphic_->SetChordHeightAndAngleTol(chordHeight, angle);
    return *this;
}

GraphicBuilder& GraphicBuilder::Material(const MaterialData& data)
{
    // Each call makes a material of its own, so graphics given equal data share none. A type out
    // of range throws before SetMaterialInfo runs, and the graphic keeps the material it had.
    graphic_->SetMaterialInfo(Build::Material(data));
    return *this;
}

// The template's body can stay in this file because Add is private and the methods that use it are
// defined here; a use from another source file would find no definition to instantiate.
template <class T>
PrimitiveBuilder<T> GraphicBuilder::Add(T* primitive, const Sel& sel)
{
    // Even a default Sel gives a selection info, one with all ids 0. To have none at all, the
    // caller uses WithoutSelInfo on the returned builder.
    primitive->SetSelInfo(new SelInfo(sel.id, sel.operationId, sel.importId, sel.importName));
    graphic_->AddPrimitive(primitive);
    return PrimitiveBuilder<T>(*primitive);
}

PrimitiveBuilder<TRGrMesh> GraphicBuilder::Mesh(const Sel& sel, const MeshData& data)
{
    // Held while it fills, so that surface data the mesh refuses does not leak it.
    const UnknownPTR<TRGrMesh> mesh(AllUnknown(new TRGrMesh()));
    mesh->SetPositions(data.positions);
    if (!data.normals.empty()) {
        mesh->SetNormals(data.normals);
    }
    // This comes after SetNormals so that a stated flag has the last word: normals given with
    // normalsFlag 0 leave the flag off, and normalsFlag 1 without normals turns it on. With -1 the
    // flag stays as the steps above left it.
    if (data.normalsFlag >= 0) {
        mesh->SetNormalsFlag(data.normalsFlag != 0);
    }
    for (const std::vector<int>& face : data.faces) {
        mesh->AddFace(face);
    }
    mesh->SetLoops(data.loops);
    mesh->SetSurface(data.surfaceType, data.surfaceParameters);
    // The mesh joins the graphic only once it is completely filled, so data refused by an earlier
    // step leaves the graphic unchanged. The local handle lets go on return, when the graphic
    // already has the mesh.
    return Add(&*mesh, sel);
}

PrimitiveBuilder<TRGrTessEdges> GraphicBuilder::Edge(const Sel& sel, const std::vector<TRGrPosition>& positions)
{
    auto* edge = new TRGrTessEdges();
    edge->SetPositions(positions);
    return Add(edge, sel);
}

// The points go on as one flat list of doubles, not as positions. The two point ids belong to the
// edge itself and are independent of the ids in the Sel.
PrimitiveBuilder<TRGrSimpleEdge> GraphicBuilder::SimpleEdge(const Sel& sel, const std::vector<double>& points,
                                                            int32_t startPointId, int32_t endPointId)
{
    return Add(new TRGrSimpleEdge(points, startPointId, endPointId), sel);
}

PrimitiveBuilder<TRGrLine> GraphicBuilder::Line(const Sel& sel, const std::vector<TRGrPosition>& positions)
{
    auto* line = new TRGrLine();
    line->SetPositions(positions);
    return Add(line, sel);
}

PrimitiveBuilder<TRGrSimpleLine> GraphicBuilder::SimpleLine(const Sel& sel, const TRGrPosition& start,
                                                            const TRGrPosition& end, int32_t startPointId,
                                                            int32_t endPointId)
{
    return Add(new TRGrSimpleLine(start, end, startPointId, endPointId), sel);
}

// The three vertices are parts of the arc and do not go through Add: the graphic gains one
// primitive, not four, and only the arc gets a selection info.
PrimitiveBuilder<TRGrCircularArc> GraphicBuilder::ArcThrough(const Sel& sel, const TRGrPosition& first,
                                                             const TRGrPosition& second, const TRGrPosition& third)
{
    return Add(new TRGrCircularArc(new TRGrVertex(first), new TRGrVertex(second), new TRGrVertex(third)), sel);
}

PrimitiveBuilder<TRGrCircle> GraphicBuilder::Circle(const Sel& sel, const TRGrPosition& center,
                                                    const TRGrVector& normal, double radius)
{
    return Add(new TRGrCircle(new TRGrVertex(center), normal, radius), sel);
}

// Angle and isCircle are handed on as given; neither is derived from the other here.
PrimitiveBuilder<TRGrSimpleArc> GraphicBuilder::SimpleArc(const Sel& sel, const TRGrSimpleArc::Frame& frame,
                                                          double angle, double radius, bool isCircle,
                                                          int32_t startPointId, int32_t endPointId)
{
    return Add(new TRGrSimpleArc(frame, angle, radius, isCircle, startPointId, endPointId), sel);
}

// Unlike the vertices inside an arc, circle or text, this one is a primitive of its own, with its
// own selection info.
PrimitiveBuilder<TRGrVertex> GraphicBuilder::Vertex(const Sel& sel, const TRGrPosition& position)
{
    return Add(new TRGrVertex(position), sel);
}

PrimitiveBuilder<TRGrNamedPoint> GraphicBuilder::NamedPoint(const Sel& sel, const TRGrPosition& position,
                                                            const std::string& designator)
{
    return Add(new TRGrNamedPoint(position, designator), sel);
}

PrimitiveBuilder<TRGrNamedAxis> GraphicBuilder::NamedAxis(const Sel& sel, const TRGrPosition& origin,
                                                          const TRGrVector& direction, const std::string& designator)
{
    return Add(new TRGrNamedAxis(origin, direction, designator), sel);
}

PrimitiveBuilder<TRGrCone> GraphicBuilder::Cone(const Sel& sel, const TRGrPosition& origin, const TRGrVector& axis,
                                                double bottomDiameter, double topDiameter)
{
    return Add(new TRGrCone(origin, axis, bottomDiameter, topDiameter), sel);
}

PrimitiveBuilder<TRGrText> GraphicBuilder::Text(const Sel& sel, const std::string& text, double fontSize,
                                                const TRGrPosition& anchor)
{
    return Add(new TRGrText(text, fontSize, new TRGrVertex(anchor)), sel);
}

PrimitiveBuilder<TRGrCoordSys> GraphicBuilder::CoordSys(const Sel& sel, const std::string& name,
                                                        const TRGrPosition& origin, const TRGrVector& xAxis,
                                                        const TRGrVector& yAxis, const TRGrVector& zAxis)
{
    return Add(new TRGrCoordSys(name, origin, xAxis, yAxis, zAxis), sel);
}

// Only the number is stored and nothing is looked up, so a child can be made first with parent 0
// and pointed at its parent once that has a number.
ReferenceBuilder& ReferenceBuilder::SplitParent(int32_t number)
{
    reference_->SetSplitParentId(number);
    return *this;
}

ReferenceBuilder Build::Reference(TRDbReference::Kind kind, const ReferenceData& data)
{
    auto* reference = new TRDbReference(kind);
    reference->SetOperationId(data.operationId);
    reference->SetSplitParentId(data.splitParentId);
    reference->SetLabel(data.label);
    reference->SetPartId(data.partId);
    reference->SetSplitIndex(data.splitIndex);
    reference->solidIndex = data.solidIndex;
    // The ids are passed as pointer and count; an empty list has count 0, and its pointer must
    // then not be read.
    reference->SetRefIds(data.refIds.data(), static_cast<int>(data.refIds.size()));
    // The number that IdNumber returns comes from joining the database, so this has to happen
    // before the builder is handed back.
    Database().AddObject(reference);
    return ReferenceBuilder(*reference);
}

}  // namespace TarvelApp

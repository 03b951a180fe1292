#pragma once
// States graphic fixtures in a few lines: a graphic's display state and material, primitives of
// every kind with their selection infos, labels and materials, and the database references that
// tie faces to the operations that made them.
//
//     EntityBuilder entity = drawing.Object("TR_Entity", "Körper").Entity().EntityType(1);
//     const int32_t extrusion = drawing.Object("TR_Extrusion", "Extrusion 1").IdNumber();
//     const int32_t face = Build::Reference(TRDbReference::FaceKind, {.operationId = extrusion}).IdNumber();
//     GraphicBuilder graphic(entity.Get());
//     graphic.Material({.color = 0x0000FF, .layer = "Körper"});
//     graphic.Mesh({.id = face}, {.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, .faces = {{0, 1, 2}}});
//     graphic.Circle({.id = 31}, {0, 0, 0}, {0, 0, 1}, 2.5).Label("Bohrung").Material({.color = 0xFF0000});
//
// Primitives get a selection info from their Sel; WithoutSelInfo takes it away again. The
// builders are handles: everything they make belongs to the graphic or the drawing's database.
#include <cstdint>
#include <string>
#include <vector>

#include "host/db_reference.h"
#include "host/graphic_markers.h"
#include "host/graphic_primitives.h"
#include "host/objects.h"
#include "app_namespace.h"

namespace TarvelApp {

// The selection values of a primitive.
struct Sel {
    int32_t id = 0;
    int32_t operationId = 0;
    int32_t importId = 0;
    std::string importName{};
};

// A material of any kind; `type` is its registry number (254 to 257).
struct MaterialData {
    long type = kTRColorMatInfoTyp;
    uint32_t color = 0;  // 0x00BBGGRR
    double transparency = 0.0;
    std::string layer{};
    Context context = ContextNone;
    double lineWidth = 0.0;
    long linetype = 0;
    // A name of the drawing's own, instead of the one the kernel's table gives the number.
    std::string linetypeName{};
    std::string texture{};
};

// The tessellation of a mesh. Given normals also set the normals flag, unless normalsFlag says
// otherwise.
struct MeshData {
    std::vector<TRGrPosition> positions{};
    std::vector<std::vector<int>> faces{};
    std::vector<TRGrVector> normals{};
    int normalsFlag = -1;  // -1: set when normals are given; 0 or 1: as given
    std::vector<std::vector<int>> loops{};
    int surfaceType = 0;
    std::vector<double> surfaceParameters{};
};

// What a database reference holds besides its kind.
struct ReferenceData {
    int32_t operationId = 0;
    int32_t splitParentId = 0;
    int32_t label = 0;
    int32_t partId = 0;
    int32_t splitIndex = 0;
    int32_t solidIndex = 0;
    std::vector<int32_t> refIds{};
};

namespace Build {

// A new kernel material of the data's type; the caller hands it over.
TRMaterialInfo* Material(const MaterialData& data);

}  // namespace Build

// Builds on one primitive: its label, material and selection info.
template <class T>
class PrimitiveBuilder {
public:
    explicit PrimitiveBuilder(T& primitive) : primitive_(AllUnknown(&primitive)) {}

    T& Get() const { return *primitive_; }
    PrimitiveBuilder& Label(const std::string& text)
    {
        primitive_->SetLabel(text);
        return *this;
    }
    PrimitiveBuilder& Material(const MaterialData& data)
    {
        primitive_->SetMaterialInfo(Build::Material(data));
        return *this;
    }
    PrimitiveBuilder& WithoutSelInfo()
    {
        primitive_->SetSelInfo(nullptr);
        return *this;
    }

private:
    UnknownPTR<T> primitive_;
};

// Builds on the graphic of one object: its display state and material, and primitives appended in
// order.
class GraphicBuilder {
public:
    explicit GraphicBuilder(TRGrObject& object);

    TRGraphicInfo& Get() const { return *graphic_; }
    GraphicBuilder& Visible(int32_t visible);
    GraphicBuilder& Selectable(bool selectable);
    GraphicBuilder& FileGraphics(bool fileGraphics);
    GraphicBuilder& HighlightingStyle(int32_t style);
    GraphicBuilder& Tolerances(double chordHeight, double angle);
    GraphicBuilder& Material(const MaterialData& data);

    PrimitiveBuilder<TRGrMesh> Mesh(const Sel& sel, const MeshData& data);
    PrimitiveBuilder<TRGrTessEdges> Edge(const Sel& sel, const std::vector<TRGrPosition>& positions);
    PrimitiveBuilder<TRGrSimpleEdge> SimpleEdge(const Sel& sel, const std::vector<double>& points, int32_t startPointId,
                                                int32_t endPointId);
    PrimitiveBuilder<TRGrLine> Line(const Sel& sel, const std::vector<TRGrPosition>& positions);
    PrimitiveBuilder<TRGrSimpleLine> SimpleLine(const Sel& sel, const TRGrPosition& start, const TRGrPosition& end,
                                                int32_t startPointId, int32_t endPointId);
    // An arc from the first position through the second to the third.
    PrimitiveBuilder<TRGrCircularArc> ArcThrough(const Sel& sel, const TRGrPosition& first, const TRGrPosition& second,
                                                 const TRGrPosition& third);
    PrimitiveBuilder<TRGrCircle> Circle(const Sel& sel, const TRGrPosition& center, const TRGrVector& normal,
                                        double radius);
    PrimitiveBuilder<TRGrSimpleArc> SimpleArc(const Sel& sel, const TRGrSimpleArc::Frame& frame, double angle,
                                              double radius, bool isCircle, int32_t startPointId, int32_t endPointId);
    PrimitiveBuilder<TRGrVertex> Vertex(const Sel& sel, const TRGrPosition& position);
    PrimitiveBuilder<TRGrNamedPoint> NamedPoint(const Sel& sel, const TRGrPosition& position,
                                                const std::string& designator);
    PrimitiveBuilder<TRGrNamedAxis> NamedAxis(const Sel& sel, const TRGrPosition& origin, const TRGrVector& direction,
                                              const std::string& designator);
    PrimitiveBuilder<TRGrCone> Cone(const Sel& sel, const TRGrPosition& origin, const TRGrVector& axis,
                                    double bottomDiameter, double topDiameter);
    PrimitiveBuilder<TRGrText> Text(const Sel& sel, const std::string& text, double fontSize,
                                    const TRGrPosition& anchor);
    PrimitiveBuilder<TRGrCoordSys> CoordSys(const Sel& sel, const std::string& name, const TRGrPosition& origin,
                                            const TRGrVector& xAxis, const TRGrVector& yAxis, const TRGrVector& zAxis);

private:
    // Gives the primitive its selection info and appends it to the graphic.
    template <class T>
    PrimitiveBuilder<T> Add(T* primitive, const Sel& sel);

    UnknownPTR<TRGraphicInfo> graphic_;
};

// Builds on one database reference of the drawing.
class ReferenceBuilder {
public:
    explicit ReferenceBuilder(TRDbReference& reference) : reference_(AllUnknown(&reference)) {}

    TRDbReference& Get() const { return *reference_; }
    int32_t IdNumber() const { return reference_->GetTRDbId(); }
    // For chains stated parent after child, and for cycles.
    ReferenceBuilder& SplitParent(int32_t number);

private:
    UnknownPTR<TRDbReference> reference_;
};

namespace Build {

// A new face, edge or vertex reference in the current drawing's database, under the next number.
ReferenceBuilder Reference(TRDbReference::Kind kind, const ReferenceData& data);

}  // namespace Build

}  // namespace TarvelApp

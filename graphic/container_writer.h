#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "graphic/container_text.h"
#include "graphic/graphic_json_writer.h"
#include "graphic/graphic_keys.h"
#include "graphic/json_graphic_converter.h"
#include "host/graphic.h"
#include "host/graphic_sort_visitor.h"

namespace Tarvel {

// What a container's head names: the converted graphic's object, its owner and the owner's kind.
struct ContainerOwner {
    int32_t id = 0;
    int32_t owner = 0;
    int type = 0;
};

// The conversion of one graphic by a JSON converter: unless the graphic is invisible and
// `includeInvisible` is false, appends its container to `containers`, numbers rounded to 6
// decimal places (10 in "arcs"). `sortVisitor` sorts the graphic's primitives for the conversion
// and is empty again when it ends, by return or by exception.
void ConvertGraphic(ContainerText& containers, GraphicPrimitiveSortVisitor& sortVisitor, const ContainerOwner& owner,
                    TRGraphicInfo& graphicInfo, bool includeInvisible, GrObjectModificationType modificationType,
                    GraphicFormat format);

// Writes the parts of one container through a writer, one step per part and per primitive kind,
// each in one body for both forms. Borrows the writer and the sort visitor, which holds the
// primitives of the graphic being converted.
class ContainerWriter {
public:
    ContainerWriter(GraphicJsonWriter& writer, const GraphicPrimitiveSortVisitor& primitives, GraphicFormat format);

    // The container's "properties": the graphic's material block and, unless the plain form
    // converts for modification type 10, the bounding box and the tolerances.
    void ConvertCommonData(const TRGraphicInfo& graphicInfo, GrObjectModificationType modificationType);

    // Each writes its array only when the visitor holds primitives of its kinds.
    void ConvertMeshes();
    void ConvertEdges();
    void ConvertLines();
    void ConvertVertices();
    void ConvertNamedPoints();
    void ConvertNamedAxes();
    void ConvertCirclesAndCircularArcs();
    void ConvertCones();
    void ConvertText();
    void ConvertCoordinateSystems();

private:
    // A primitive entry's "properties", when it would hold anything.
    void ConvertCommonProps(const TRGraphicPrimitive& primitive);
    // "material", "layer" and "context" into the open object; nothing for a null material.
    void ConvertMaterialInfo(const TRMaterialInfo* material);
    // "surface" into a mesh's open properties.
    void ConvertSurfaceProperties(const TRGrMesh& mesh);
    // "operationId" of the mesh of that id, by the split rule.
    void ConvertOperationId(long id);
    // The split rule on an operation id, in place: up the chain of split parents while the
    // operation found is a constant-radius fillet or a chamfer. An exception on the way is
    // reported as a warning through the kernel's user interface and ends the walk.
    static void OverwriteOperationId(long& operationId, long splitParentId);
    // The tail of a primitive's properties: "label" (plain form only), "importId" (a text in the
    // plain form, a number in the hybrid one) and "importName", each when not empty.
    void ConvertLabelAndImport(const std::string& label, int32_t importId, const std::string& importName);
    // Whether ConvertCommonProps writes anything for these.
    bool HasCommonProps(const TRMaterialInfo* material, const std::string& label, int32_t importId,
                        const std::string& importName) const;

    // The plain form's "vertices", "normals" and "indices" of a mesh; the hybrid form's
    // "dracoMesh" of all meshes.
    void ConvertMeshGeometry(const TRGrMesh& mesh);
    void ConvertDracoMesh(const std::vector<TRGrMesh*>& meshes);

    // Per kind of arc: the keys from "center" to "pointIds".
    void WriteCircularArc(const TRGrCircularArc& arc);
    void WriteCircle(const TRGrCircle& circle);
    void WriteSimpleArc(const TRGrSimpleArc& arc);

    // The id of the primitive's selection info; a primitive without one makes the handle throw.
    static int32_t SelectionId(const TRGraphicPrimitive& primitive);

    // Writes `key` with one entry per primitive of the lists, each "id", the kind's keys and
    // "properties"; nothing when all lists are empty.
    template <class Entries> void WriteArray(const std::string& key, bool empty, Entries&& entries)
    {
        if (empty) {
            return;
        }
        writer_.Key(key);
        writer_.StartArray();
        entries();
        writer_.EndArray();
    }
    template <class Primitive, class KindKeys>
    void WriteEntries(const std::vector<Primitive*>& primitives, KindKeys&& kindKeys)
    {
        for (const Primitive* primitive : primitives) {
            writer_.StartObject();
            writer_.Key(GraphicJson::kIdKey);
            writer_.Int(SelectionId(*primitive));
            kindKeys(*primitive);
            ConvertCommonProps(*primitive);
            writer_.EndObject();
        }
    }

    // The names of a kernel context ("SolidGeometry", "Undefined" for an unknown one) and of a
    // surface type ("plane", "any" for a type without a name of its own).
    static std::string ContextName(int context);
    static std::string GeometryTypeName(int surfaceType);

    GraphicJsonWriter& writer_;
    const GraphicPrimitiveSortVisitor& primitives_;
    GraphicFormat format_;
};

} // namespace Tarvel

#pragma once
#include <string>

#include "graphic/graphic_converter_interface.h"
#include "host/graphic_sort_visitor.h"
#include "json/rapidjson.h"

namespace Tarvel {

class PrimitiveEntryWriter;

// Builds the graphic JSON document (format version 11): one container per converted graphic,
// with its common data and its primitives grouped by kind, emitted as compact text. Numbers are
// rounded to 6 decimal places, those of arcs to 10, through the process-wide rounding factor
// that every conversion sets for itself.
class QUILLET_EXPORT GraphicConverter : public GraphicConverterInterface {
public:
    static const int VERSION_V;

    GraphicConverter();
    GraphicConverter(const GraphicConverter&) = delete;
    GraphicConverter& operator=(const GraphicConverter&) = delete;
    ~GraphicConverter() override;

    void SetOwnerId(long ownerId) override;
    void SetTROwnerId(long trOwnerId) override;
    void SetOwnerType(int ownerType) override;
    // Appends one container for the graphic (nothing for an invisible one unless
    // includeInvisible); with GrObjectMaterialModified only its head and material.
    void Convert(TRGraphicInfo& graphicInfo, bool includeInvisible, GrObjectModificationType modificationType) override;
    bool HasConvertedObjects() const override;
    // The plain converter has no binary buffers: leaves the vector as it is.
    void GetConvertedObjects(std::vector<std::tuple<char*, unsigned long long>>& buffers) override;
    // Writes the finished document after what `out` holds, then empties the converter.
    void GetConvertedObjects(std::ostringstream& out) override;
    void Clear() override;
    bool IsUseDraco() override;

protected:
    // Adds "min" and "max" as the graphic fills its bounding box into the two points, then
    // "chordHeightTol" and "angleTol".
    static void AddBoxAndTolerances(const TRGraphicInfo& graphicInfo, TRPoint3d& lower, TRPoint3d& upper,
                                    Value& properties, Allocator& allocator);

private:
    // The steps that the hybrid converter replaces: the format version, the container's
    // properties, the tail of every primitive's properties, a mesh entry's geometry, and what
    // follows the "meshes" array (nothing here).
    virtual int FormatVersion() const;
    virtual void ConvertCommonData(const TRGraphicInfo& graphicInfo, Value& container, Allocator& allocator,
                                   GrObjectModificationType modificationType) const;
    void ConvertCommonProps(const TRGraphicPrimitive& primitive, Value& entry, Allocator& allocator) const;
    void ConvertMaterialInfo(const TRMaterialInfo* material, Value& properties, Allocator& allocator) const;
    void ConvertSurfaceProperties(const TRGrMesh& mesh, Value& properties, Allocator& allocator) const;
    // "label", "importId" and "importName", each when not empty: the tail of every primitive's
    // properties.
    virtual void AddLabelAndImport(const std::string& label, int32_t importId, const std::string& importName,
                                   Value& properties, Allocator& allocator) const;
    // "vertices", "normals" (when the mesh has its normals flag) and "indices".
    virtual void ConvertMeshGeometry(const TRGrMesh& mesh, Value& entry, Allocator& allocator) const;
    virtual void ConvertCombinedMesh(const std::vector<TRGrMesh*>& meshes, Value& container,
                                     Allocator& allocator) const;

    // Meshes and their operation ids.
    void ConvertMeshes(Value& container, Allocator& allocator);
    void ConvertOperationId(long id, Value& properties, Allocator& allocator) const;
    static void OverwriteOperationId(long& operationId, long splitParentId);

    // The other primitive kinds.
    void ConvertEdges(Value& container, Allocator& allocator);
    void ConvertLines(Value& container, Allocator& allocator);
    void ConvertVertices(Value& container, Allocator& allocator);
    void ConvertNamedPoints(Value& container, Allocator& allocator);
    void ConvertNamedAxes(Value& container, Allocator& allocator);
    void ConvertCirclesAndCircularArcs(Value& container, Allocator& allocator);
    void ConvertCones(Value& container, Allocator& allocator);
    void ConvertText(Value& container, Allocator& allocator);
    void ConvertCoordinateSystems(Value& container, Allocator& allocator);

    // The entries of the kinds above, shared with the hybrid converter, with this converter's
    // primitive properties.
    PrimitiveEntryWriter EntryWriter(Allocator& allocator) const;

    // Sorts the graphic's primitives, converts them kind by kind and empties the sort lists
    // again, also when a step throws.
    void ConvertPrimitives(TRGraphicInfo& graphicInfo, Value& container, Allocator& allocator);
    void AppendContainer(Value& container);

    int32_t ownerId = 0;
    int32_t trOwnerId = 0;
    int ownerType = 0;
    GraphicPrimitiveSortVisitor sortVisitor;
    Document document;
};

}  // namespace Tarvel

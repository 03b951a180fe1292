#pragma once
#include <cstdint>

#include "graphic/container_text.h"
#include "graphic/graphic_converter_interface.h"
#include "host/graphic_sort_visitor.h"

namespace Tarvel {

// The two forms of the graphic JSON that the JSON converters write.
enum class GraphicFormat {
    Plain,  // version 11: meshes as JSON arrays of numbers
    Hybrid, // version 101: a container's meshes as one draco mesh in Base64 text, no labels,
            // import ids as numbers, the box and tolerances for every modification type
};

// The body of both JSON converters, GraphicConverter and HybridConverter: the owner of the graphic
// converted next, the sort visitor and the document text, and every operation of the interface,
// in the form and with the version the converter gives. One container per converted graphic,
// with its common data and its primitives grouped by kind, emitted as compact text; numbers are
// rounded to 6 decimal places, those of arcs to 10, through the process-wide rounding factor that
// every conversion sets for itself. Not copyable: neither is the document.
class QUILLET_EXPORT JsonGraphicConverter : public GraphicConverterInterface {
public:
    JsonGraphicConverter(const JsonGraphicConverter&) = delete;
    JsonGraphicConverter& operator=(const JsonGraphicConverter&) = delete;
    ~JsonGraphicConverter() override;

    void SetOwnerId(long ownerId) override;
    void SetTROwnerId(long trOwnerId) override;
    void SetOwnerType(int ownerType) override;
    // Appends one container for the graphic (nothing for an invisible one unless
    // includeInvisible); with GrObjectMaterialModified only its head and material (version 11)
    // or properties (version 101).
    void Convert(TRGraphicInfo& graphicInfo, bool includeInvisible, GrObjectModificationType modificationType) override;
    bool HasConvertedObjects() const override;
    // Leaves the vector as it is: a JSON converter has no binary buffers (the hybrid converter's
    // draco data travels inside the JSON).
    void GetConvertedObjects(std::vector<std::tuple<char*, unsigned long long>>& buffers) override;
    // Inserts the finished document into `out` with the stream's insertion operator, then empties
    // the converter; a failed insertion keeps what was converted.
    void GetConvertedObjects(std::ostringstream& out) override;
    void Clear() override;
    bool IsUseDraco() override;

protected:
    JsonGraphicConverter(GraphicFormat format, int version);

private:
    int32_t ownerId = 0;
    int32_t trOwnerId = 0;
    int ownerType = 0;
    GraphicPrimitiveSortVisitor sortVisitor;
    // The document as text, container by container.
    ContainerText document;
    GraphicFormat format_;
    int version_;
};

} // namespace Tarvel

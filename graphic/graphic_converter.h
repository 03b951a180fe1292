#pragma once
#include <cstdint>

#include "graphic/container_text.h"
#include "graphic/graphic_converter_interface.h"
#include "host/graphic_sort_visitor.h"

namespace Tarvel {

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
    // Inserts the finished document into `out` with the stream's insertion operator, then empties
    // the converter; a failed insertion keeps what was converted.
    void GetConvertedObjects(std::ostringstream& out) override;
    void Clear() override;
    bool IsUseDraco() override;

private:
    int32_t ownerId = 0;
    int32_t trOwnerId = 0;
    int ownerType = 0;
    GraphicPrimitiveSortVisitor sortVisitor;
    // The document as text, container by container.
    ContainerText document;
};

} // namespace Tarvel

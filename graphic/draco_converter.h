#pragma once
#include <tuple>
#include <vector>

#include "graphic/graphic_converter_interface.h"
#include "host/graphic_sort_visitor.h"

namespace Tarvel {

// Produces raw draco buffers instead of JSON: per converted graphic that has meshes, one buffer
// holding all its triangle meshes as one draco mesh with positions, normals and the graphic's
// material colour at every point. Other primitive kinds and the owner data are not converted.
// The converter owns its buffers: pointers handed out by GetConvertedObjects stay valid until
// Clear or the converter's destruction, and their users neither release nor keep them longer.
class QUILLET_EXPORT DracoConverter : public GraphicConverterInterface {
public:
    DracoConverter();
    // Copies the owner fields and the sort visitor, and every buffer into a new one of its own.
    DracoConverter(const DracoConverter& other);
    DracoConverter& operator=(const DracoConverter& other);
    ~DracoConverter() override;

    void SetOwnerId(long ownerId) override;
    void SetTROwnerId(long trOwnerId) override;
    void SetOwnerType(int ownerType) override;
    // Stores one buffer for a graphic with meshes (nothing for an invisible one unless
    // includeInvisible), for every modification type.
    void Convert(TRGraphicInfo& graphicInfo, bool includeInvisible, GrObjectModificationType modificationType) override;
    bool HasConvertedObjects() const override;
    // Appends (pointer, byte count) of every buffer, in order, behind what `buffers` holds; the
    // buffers stay the converter's.
    void GetConvertedObjects(std::vector<std::tuple<char*, unsigned long long>>& buffers) override;
    // Writes nothing: this converter has no text.
    void GetConvertedObjects(std::ostringstream& out) override;
    // Releases every buffer.
    void Clear() override;
    bool IsUseDraco() override;

private:
    void ConvertMeshes(TRGraphicInfo& graphicInfo);
    // Appends a buffer of its own holding a copy of the bytes.
    void StoreCopy(const char* bytes, unsigned long long count);

    int32_t ownerId = 0;
    int32_t trOwnerId = 0;
    int ownerType = 0;
    GraphicPrimitiveSortVisitor sortVisitor;
    // Each pointer is a byte array of this converter's, released only by Clear.
    std::vector<std::tuple<char*, unsigned long long>> encodedBuffers;
};

} // namespace Tarvel

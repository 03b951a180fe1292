#pragma once
#include <cstdint>
#include <sstream>
#include <tuple>
#include <vector>

#include "host/graphic.h"
#include "module/quillet_export.h"

namespace Tarvel {

// The one abstract type through which the service layer and other kernel modules drive every
// graphic conversion: set the owner data of an object, convert its graphic, repeat, then collect
// the result. A converter is created with new and destroyed through the virtual destructor.
// The kernel's long is 32 bits wide: owner ids are stored and written as 32-bit numbers.
class QUILLET_EXPORT GraphicConverterInterface {
public:
    GraphicConverterInterface() = default;
    GraphicConverterInterface(const GraphicConverterInterface&) = default;
    // Copies nothing: the interface holds no data.
    GraphicConverterInterface& operator=(const GraphicConverterInterface&);
    virtual ~GraphicConverterInterface();

    virtual void SetOwnerId(long ownerId) = 0;
    virtual void SetTROwnerId(long trOwnerId) = 0;
    virtual void SetOwnerType(int ownerType);
    // Converts one graphic into the converter's result.
    virtual void Convert(TRGraphicInfo& graphicInfo, bool includeInvisible,
                         GrObjectModificationType modificationType) = 0;
    virtual bool HasConvertedObjects() const = 0;
    // Receives (buffer, byte count) pairs; the buffers stay the converter's.
    virtual void GetConvertedObjects(std::vector<std::tuple<char*, unsigned long long>>& buffers) = 0;
    virtual void GetConvertedObjects(std::ostringstream& out) = 0;
    virtual void Clear() = 0;
    virtual bool IsUseDraco() = 0;
};

}  // namespace Tarvel

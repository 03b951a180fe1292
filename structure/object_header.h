#pragma once
// The header properties of a node of the tree or an entry of the hashmap: name, class, id,
// flags, coordinate system and geometry ids, each under the output key of the class record.
#include <optional>
#include <string>

#include "host/objects.h"
#include "structure/filter_config.h"

namespace Tarvel {

class JsonEmitter;

// Writes `key` with the id numbers of the object's CAD objects in index order; nothing when it
// has none.
void WriteGeometryIdList(JsonEmitter& emitter, const std::string& key, TRObject* object);

// Writes the header properties of the objects of one export. The coordinate systems are read
// into a point and three vectors that the kernel's registry makes, of the expected types ("Type
// missmatch in UnknownPTR" otherwise), when the export writes its first one; they serve every
// object after, each read overwriting all they hold.
class ObjectHeaderWriter {
public:
    // Which coordinate system an object's header holds: its own (the tree's), or its own converted
    // by the kernel into global coordinates (the hashmap's).
    enum class Frame { Own, Global };

    explicit ObjectHeaderWriter(Frame frame) : frame_(frame) {}
    ObjectHeaderWriter(const ObjectHeaderWriter&) = delete;
    ObjectHeaderWriter& operator=(const ObjectHeaderWriter&) = delete;

    // Writes the header properties whose output keys the class record sets, in the order name,
    // class, id, flags, coordinate system, geometry ids.
    void Write(TRObject* object, JsonEmitter& emitter, const FilterConfigClass& classRecord);

    // Writes `key` with the object's own coordinate system into the object being written:
    // [[origin], [x axis], [y axis], [z axis]], twelve unrounded numbers (null for one that is not
    // finite).
    void WriteCoordinateSystem(JsonEmitter& emitter, const std::string& key, TRObject* object);
    // The same with the coordinate system converted into global coordinates by the kernel, in a
    // matrix of this writer's; the object's own coordinate system stays as it is.
    void WriteGlobalCoordinateSystem(JsonEmitter& emitter, const std::string& key, TRObject* object);

private:
    struct OriginAndAxes {
        // Made in a constructor of its own: clang does not take a nested class's default member
        // initializers as a default constructor before the enclosing class is complete.
        OriginAndAxes() : origin(kTRPoint3dTyp), xAxis(kTRVector3dTyp), yAxis(kTRVector3dTyp), zAxis(kTRVector3dTyp) {}

        UnknownPTR<TRPoint3d> origin;
        UnknownPTR<TRVector3d> xAxis;
        UnknownPTR<TRVector3d> yAxis;
        UnknownPTR<TRVector3d> zAxis;

        void ReadFrom(const TRMatrix3d& matrix) { matrix.GetOriginAndAxes(origin, xAxis, yAxis, zAxis); }
    };

    OriginAndAxes& Values();
    void WriteValues(JsonEmitter& emitter, const std::string& key);

    Frame frame_;
    std::optional<OriginAndAxes> values_;
    UnknownPTR<TRMatrix3d> global_;
};

} // namespace Tarvel

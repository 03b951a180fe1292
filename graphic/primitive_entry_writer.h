#pragma once
#include <functional>
#include <string>
#include <vector>

#include "graphic/graphic_keys.h"
#include "host/graphic_sort_visitor.h"
#include "json/json_utilities.h"

namespace Tarvel {

// Writes the container arrays of every primitive kind but meshes: edges, lines, arcs and the
// placed kinds. Both JSON converters write these entries alike and differ only in a primitive's
// "properties", which each brings as its PropertiesWriter. Borrows the sort visitor's lists and the
// document's allocator for the conversion of one graphic.
class PrimitiveEntryWriter {
public:
    // Adds a primitive's "properties" to its entry (or nothing when they would be empty).
    using PropertiesWriter = std::function<void(const TRGraphicPrimitive&, Value& entry, Allocator&)>;

    PrimitiveEntryWriter(const GraphicPrimitiveSortVisitor& primitives, Allocator& allocator,
                         PropertiesWriter properties);

    // Each adds its array to the container only when the visitor holds primitives of its kinds.
    void ConvertEdges(Value& container) const;
    void ConvertLines(Value& container) const;
    void ConvertCirclesAndCircularArcs(Value& container) const;
    void ConvertVertices(Value& container) const;
    void ConvertNamedPoints(Value& container) const;
    void ConvertNamedAxes(Value& container) const;
    void ConvertCones(Value& container) const;
    void ConvertText(Value& container) const;
    void ConvertCoordinateSystems(Value& container) const;

private:
    // The id of the primitive's selection info, fetched anew at each use; a primitive without one
    // makes the handle throw.
    static int32_t SelectionId(const TRGraphicPrimitive& primitive);

    // Appends one entry per primitive of the list: "id", the kind's keys, "properties".
    template <class Primitive, class KindKeys>
    void AppendEntries(Value& array, const std::vector<Primitive*>& primitives, KindKeys kindKeys) const
    {
        for (const Primitive* primitive : primitives) {
            Value entry(rapidjson::kObjectType);
            JsonUtilities::AddMember(entry, GraphicJson::kIdKey, SelectionId(*primitive), allocator_);
            kindKeys(*primitive, entry);
            properties_(*primitive, entry, allocator_);
            array.PushBack(entry, allocator_);
        }
    }

    // The array's container key, when the array has entries.
    void AddArray(Value& container, const std::string& key, Value& array) const;

    // Per kind of arc: the keys from "center" to "pointIds".
    void WriteCircularArc(const TRGrCircularArc& arc, Value& entry) const;
    void WriteCircle(const TRGrCircle& circle, Value& entry) const;
    void WriteSimpleArc(const TRGrSimpleArc& arc, Value& entry) const;

    const GraphicPrimitiveSortVisitor& primitives_;
    Allocator& allocator_;
    PropertiesWriter properties_;
};

}  // namespace Tarvel

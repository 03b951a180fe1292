/*
 * Provides the small steps shared by the conversions of the primitive kinds: setting up the
 * borrowed references, reading a selection id and attaching a filled array to its container.
 */
#include "graphic/primitive_entry_writer.h"

#include <utility>

namespace Tarvel {

PrimitiveEntryWriter::PrimitiveEntryWriter(const GraphicPrimitiveSortVisitor& primitives, Allocator& allocator,
                                           PropertiesWriter properties)
    : primitives_(primitives), allocator_(allocator), properties_(std::move(properties))
{
}

int32_t PrimitiveEntryWriter::SelectionId(const TRGraphicPrimitive& primitive)
{
    return primitive.GetSelInfo()->GetId();
}

void PrimitiveEntryWriter::AddArray(Value& container, const std::string& key, Value& array) const
{
    // An empty array adds no key at all.
    if (!array.Empty()) {
        JsonUtilities::AddMember(container, key, array, allocator_);
    }
}

}  // namespace Tarvel

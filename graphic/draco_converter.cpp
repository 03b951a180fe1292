/*
 * Encodes the triangle meshes of each converted graphic into one draco buffer and keeps the
 * results as raw byte arrays. Convert sorts the primitives into the visitor, ConvertMeshes builds
 * and encodes the mesh, and StoreCopy adds the bytes to the list. Copies of a converter duplicate
 * every array, because each one deletes its own in Clear, which the destructor also calls.
 */
#include "graphic/draco_converter.h"

#include <cstring>

#include "graphic/draco_mesh_encoding.h"
#include "graphic/sorted_primitives.h"

namespace Tarvel {

DracoConverter::DracoConverter() = default;

DracoConverter::DracoConverter(const DracoConverter& other)
    : GraphicConverterInterface(other), ownerId(other.ownerId), trOwnerId(other.trOwnerId),
      ownerType(other.ownerType), sortVisitor(other.sortVisitor)
{
    for (const auto& [bytes, count] : other.encodedBuffers) {
        StoreCopy(bytes, count);
    }
}

DracoConverter& DracoConverter::operator=(const DracoConverter& other)
{
    ownerId = other.ownerId;
    trOwnerId = other.trOwnerId;
    ownerType = other.ownerType;
    sortVisitor = other.sortVisitor;
    // Without this test, self-assignment would delete the buffers before they could be copied.
    if (&other != this) {
        Clear();
        for (const auto& [bytes, count] : other.encodedBuffers) {
            StoreCopy(bytes, count);
        }
    }
    return *this;
}

DracoConverter::~DracoConverter() { Clear(); }

void DracoConverter::SetOwnerId(long id) { ownerId = static_cast<int32_t>(id); }

void DracoConverter::SetTROwnerId(long id) { trOwnerId = static_cast<int32_t>(id); }

void DracoConverter::SetOwnerType(int type) { ownerType = type; }

void DracoConverter::Convert(TRGraphicInfo& graphicInfo, bool includeInvisible, GrObjectModificationType)
{
    if (graphicInfo.GetVisible() == 0 && !includeInvisible) {
        return;
    }
    // Keeps the visitor filled until ConvertMeshes, which reads the mesh list from it, has
    // returned.
    const SortedPrimitives sorted(sortVisitor, graphicInfo);
    ConvertMeshes(graphicInfo);
}

void DracoConverter::ConvertMeshes(TRGraphicInfo& graphicInfo)
{
    const std::vector<TRGrMesh*>& meshes = sortVisitor.getMeshes();
    // A graphic without meshes adds no buffer, so a buffer's index need not match the graphic's
    // place in the sequence of conversions.
    if (meshes.empty()) {
        return;
    }
    const std::unique_ptr<draco::Mesh> mesh = DracoMeshEncoding::WithColor(meshes, graphicInfo.GetMaterialInfo());
    // The encoder buffer is local and its bytes end with this call, hence the copy.
    const draco::EncoderBuffer encoded = DracoMeshEncoding::Encode(*mesh);
    // Stored also after a failed encoding, so that there is one buffer per graphic with meshes.
    StoreCopy(encoded.data(), encoded.size());
}

void DracoConverter::StoreCopy(const char* bytes, unsigned long long count)
{
    // new char[0] still gives a valid, distinct pointer.
    char* copy = new char[count];
    // An empty encoding may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (count > 0) {
        std::memcpy(copy, bytes, count);
    }
    try {
        encodedBuffers.emplace_back(copy, count);
    } catch (...) {
        // The list does not hold the array until emplace_back succeeds, so it is released here.
        delete[] copy;
        throw;
    }
}

bool DracoConverter::HasConvertedObjects() const { return !encodedBuffers.empty(); }

void DracoConverter::GetConvertedObjects(std::vector<std::tuple<char*, unsigned long long>>& buffers)
{
    buffers.insert(buffers.end(), encodedBuffers.begin(), encodedBuffers.end());
}

void DracoConverter::GetConvertedObjects(std::ostringstream&) {}

void DracoConverter::Clear()
{
    // The tuples hold plain pointers, so clearing the list alone would leak the arrays.
    for (const auto& entry : encodedBuffers) {
        delete[] std::get<0>(entry);
    }
    encodedBuffers.clear();
}

bool DracoConverter::IsUseDraco() { return true; }

} // namespace Tarvel

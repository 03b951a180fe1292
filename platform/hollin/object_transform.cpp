#include <string>

#include "host/objects.h"
#include "host/services.h"

namespace Tarvel {

namespace {

constexpr int kGlobalMode = 1;

// The object that the id names, or null; the null id names none, without a look-up.
const TRObject* ObjectNamed(const TRId* id)
{
    return id != nullptr && !id->IsNullId() ? id->GetTRObject() : nullptr;
}

// The object's stored coordinate system itself, made first when it has none yet, as
// GetCoordSystem makes it; read once per ancestor of every converted system, without a copy of
// its handle.
const TRMatrix3d& StoredFrame(const TRObject& object)
{
    if (object.coordSystem.IsNull()) {
        object.GetCoordSystem();
    }
    return *object.coordSystem;
}

} // namespace

void TRObject::TransformToGlobal(const UnknownPTR<TRId>& frameOwnerId, const UnknownPTR<TRMatrix3d>& matrix,
                                 int mode) const
{
    if (mode != kGlobalMode) {
        throw new TRException("TransformToGlobal knows mode 1 (global coordinates) only; mode " + std::to_string(mode) +
                              " was asked for.");
    }
    const TRObject* ancestor = ObjectNamed(frameOwnerId.Get());
    // A consistent parent chain ends at the root within as many steps as the database has
    // objects; a longer one is a loop, which would otherwise never end (the matrix is then
    // half converted and of no use).
    const TRZeichnung* drawing = Grundklasse::GetZeichnung();
    const size_t steps = drawing != nullptr ? drawing->GetDatabase()->GetObjectMap().size() : 0;
    TRMatrix3d& global = *matrix;
    for (size_t step = 0; ancestor != nullptr; ++step, ancestor = ObjectNamed(&*ancestor->parentId)) {
        if (step >= steps) {
            throw new TRException("The parent chain above object " + std::to_string(GetTRDbId()) +
                                  " does not end at the drawing's root: it runs in a loop.");
        }
        global.ComposeInPlace(StoredFrame(*ancestor));
    }
}

} // namespace Tarvel

/*
 * Walks an object and its descendants and gathers the ids of their CAD objects that resolve to a
 * CAD entity. The list of visited objects lives in the collector and outlasts a walk, so each walk
 * needs a new collector.
 */
#include "host/collect_ids.h"

#include <algorithm>

#include "host/objects.h"
#include "index_check.h"

namespace Tarvel {

UnknownPTR<TRId> TRIdArray::GetAt(int index) const
{
    CheckIndex(index, ids_.size(), "id array", "ids");
    return ids_[static_cast<size_t>(index)];
}

CollectIdsOfCADEntities::CollectIdsOfCADEntities(bool ownEntitiesOnly, const AllMemb& ownerClass)
    : ownEntitiesOnly_(ownEntitiesOnly)
{
    // Without a member the name stays empty, which VisitTRObject takes as no class filter.
    if (const Members* member = ownerClass.GetMember()) {
        ownerClass_ = member->GetAllAsString();
    }
}

void CollectIdsOfCADEntities::VisitTRObject(TRObject* object)
{
    // An object met twice (a broken tree in which an object is its own descendant) is walked once.
    if (std::find(visited_.begin(), visited_.end(), object->GetTRDbId()) != visited_.end()) {
        return;
    }
    visited_.push_back(object->GetTRDbId());
    // The filter decides whose ids are taken, not where the walk goes: children of an object of
    // another class are still visited.
    if (ownerClass_.empty() || object->GetClassName() == ownerClass_) {
        for (int i = 0; i < object->GetNofCADObjects(); ++i) {
            const UnknownPTR<TRId> id = object->GetCADObjectId(i);
            if (id->GetCADEntity() != nullptr) {
                ids_.Add(id);
            }
        }
    }
    // A size of 1 means that this is the object the walk started at.
    if (ownEntitiesOnly_ && visited_.size() == 1) {
        return;
    }
    VectorIterator children(object, false);
    while (Members* member = children.nextOM()) {
        if (TRObject* child = member->GetAsObjectMem(false)->GetId()->GetTRObject()) {
            child->Accept(*this);
        }
    }
}

}  // namespace Tarvel

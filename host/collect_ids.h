#pragma once
// Collects the ids of the CAD entities below an object, for exports that need them all.
#include <vector>

#include "host/members.h"
#include "host/visitor.h"

namespace Tarvel {

// The kernel's array of ids.
class TRIdArray {
public:
    int Length() const { return static_cast<int>(ids_.size()); }
    // Id i; a TRException* past the end.
    UnknownPTR<TRId> GetAt(int index) const;
    void Add(const UnknownPTR<TRId>& id) { ids_.push_back(id); }

private:
    std::vector<UnknownPTR<TRId>> ids_;
};

// Accepted by a TRObject, collects the ids of the CAD entities of that object and of every
// object below it (through its child-object members): an object's own entities in list order,
// then its children's, depth first in member order.
class CollectIdsOfCADEntities : public Visitor {
public:
    // `ownEntitiesOnly` true stops at the accepting object's own entities; `ownerClass`, a text
    // member, keeps only the entities of owners of that class ("" keeps all).
    CollectIdsOfCADEntities(bool ownEntitiesOnly, const AllMemb& ownerClass);

    void VisitTRObject(TRObject* object) override;
    const TRIdArray& GetIds() const { return ids_; }

private:
    bool ownEntitiesOnly_;
    std::string ownerClass_;
    std::vector<int32_t> visited_;
    TRIdArray ids_;
};

}  // namespace Tarvel

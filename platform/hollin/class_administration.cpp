#include "host/class_administration.h"

#include <unordered_set>
#include <vector>

#include "host/db_reference.h"
#include "host/objects.h"
#include "host/out_filer_visitor.h"
#include "host/services.h"
#include "kernel_state.h"

namespace Tarvel {

namespace {

// The objects that `objects` lists; an element that is no id of an object of the drawing is a
// TRException*, so that nothing is written for a list that cannot be exported whole.
std::vector<TRObject*> ListedObjects(const ArrayMem& objects)
{
    std::vector<TRObject*> listed;
    for (int index = 0; index < objects.NofElements(); ++index) {
        Members* element = objects.GetMember(index);
        AId* id = element->GetAsAId(false);
        TRObject* object = id != nullptr && !id->GetId().IsNull() ? id->GetId()->GetTRObject() : nullptr;
        if (object == nullptr) {
            throw new TRException(
                "Element " + std::to_string(index + 1) + " of the objects to export (" + element->GetAllAsString() +
                ", of type " + UnknownRegistry::TypName(element->GetTyp()) + ") is no id of an object of the drawing.");
        }
        listed.push_back(object);
    }
    return listed;
}

// Visits the object and then its descendants, depth first through its child-object members in
// member order, each object once. A stack instead of recursion: a tree of any depth is walked.
void VisitTree(OutFilerVisitor& filer, TRObject* top, std::unordered_set<int32_t>& exported)
{
    std::vector<TRObject*> pending = {top};
    while (!pending.empty()) {
        TRObject* object = pending.back();
        pending.pop_back();
        if (!exported.insert(object->GetTRDbId()).second) {
            continue;
        }
        filer.VisitTRObject(object);
        std::vector<TRObject*> children;
        VectorIterator members(object, false);
        while (Members* member = members.nextOM()) {
            if (TRObject* child = member->GetAsObjectMem(false)->GetId()->GetTRObject()) {
                children.push_back(child);
            }
        }
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
}

} // namespace

void TRKlassenVerwaltung::ExportObjs(OutFilerVisitor& filer, MemberPTR<ArrayMem> objects, UnknownPTR<TRId>,
                                     UnknownPTR<TRId>, bool)
{
    // This kernel's export is the same into a file and into a text: the filer options' file-export
    // bit (kFileExport) changes nothing here; it is only recorded with the others.
    const auto* independent = dynamic_cast<const IndependentOutFilerVisitor*>(&filer);
    State().lastExportFilerOptions = independent != nullptr ? independent->GetFilerOptions() : -1;
    const std::vector<TRObject*> listed = ListedObjects(*objects.operator->());
    std::unordered_set<int32_t> exported;
    for (TRObject* object : listed) {
        VisitTree(filer, object, exported);
    }
    for (const auto& [number, held] : Grundklasse::GetZeichnung()->GetDatabase()->GetObjectMap()) {
        auto* reference = dynamic_cast<TRDbReference*>(held.GetUnknown());
        if (reference != nullptr && exported.count(reference->GetPartId()) != 0) {
            filer.VisitTRDbReference(reference);
        }
    }
    filer.FinishUp();
    filer.EvaluateAndResetErrorList();
}

bool TRKlassenVerwaltung::DiscardPromptsOnRead() const
{
    return State().discardPromptsOnRead;
}

TRKlassenVerwaltung* Grundklasse::GetClasses()
{
    static TRKlassenVerwaltung classes;
    return &classes;
}

int StandIn::LastExportFilerOptions()
{
    return State().lastExportFilerOptions;
}

void StandIn::SetDiscardPromptsOnRead(bool discard)
{
    State().discardPromptsOnRead = discard;
}

} // namespace Tarvel

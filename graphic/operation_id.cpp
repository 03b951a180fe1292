// The operation id of a mesh: the operation that made the face its id names, where a face that a
// constant-radius fillet or a chamfer split off reports the operation of the face it was split
// from.
#include "graphic/operation_id.h"

#include <memory>
#include <set>
#include <string>

#include "graphic/container_writer.h"
#include "host/db_reference.h"
#include "host/objects.h"
#include "host/services.h"

namespace Tarvel {

using namespace GraphicJson;

namespace {

TRDatabase* CurrentDatabase()
{
    TRZeichnung* drawing = Grundklasse::GetZeichnung();
    return drawing != nullptr ? drawing->GetDatabase() : nullptr;
}

// A new kernel id of that number in the database.
UnknownPTR<TRId> IdIn(const TRDatabase& database, long number)
{
    UnknownPTR<TRId> id(kTRIdTyp);
    id->SetTRId(number, database.GetDatabaseId());
    return id;
}

// The two operations that split faces off others; compared exactly, case and length.
bool SplitsFaces(const std::string& className)
{
    static const std::string fillet = "TR_ConstantRadiusFillet";
    static const std::string chamfer = "TR_Chamfer";
    return className == fillet || className == chamfer;
}

void ReportOverwriteFailure()
{
    Grundklasse::GetBenutzerInterface()->ReportMessage(
        _Tr("[warn] Exception while overwriting operation id for TR_ConstantRadiusFillet/TR_Chamfer."), 1, 0);
}

// One step up the chain: the operation id of the split parent when the operation splits faces.
// Gives the next split parent to follow, or 0 where the walk ends.
long StepUp(long& operationId, long splitParentId)
{
    TRDatabase* database = CurrentDatabase();
    if (database == nullptr) {
        return 0;
    }
    const TRObject* operation = database->GetObject(IdIn(*database, operationId));
    if (operation == nullptr || !SplitsFaces(operation->GetClassName())) {
        return 0;
    }
    const auto* parent = dynamic_cast<const TRDbReference*>(FindDbObjectById(IdIn(*database, splitParentId)));
    if (parent == nullptr) {
        return 0;
    }
    operationId = parent->GetOperationId();
    // A reference that names itself as its split parent ends the chain.
    return parent->GetId()->GetTRId() != parent->GetSplitParentId() ? parent->GetSplitParentId() : 0;
}

} // namespace

TRDbObject* FindDbObjectById(const UnknownPTR<TRId>& id)
{
    const TRDatabase* database = CurrentDatabase();
    if (database == nullptr) {
        return nullptr;
    }
    const auto& objects = database->GetObjectMap();
    const auto found = objects.find(id->GetTRId());
    return found != objects.end() ? dynamic_cast<TRDbObject*>(found->second.GetUnknown()) : nullptr;
}

void ContainerWriter::ConvertOperationId(long id)
{
    long operationId = 0;
    if (id > 0) {
        const TRDatabase* database = CurrentDatabase();
        const auto* face =
            database != nullptr ? dynamic_cast<const TRDbReference*>(FindDbObjectById(IdIn(*database, id))) : nullptr;
        if (face != nullptr) {
            operationId = face->GetOperationId();
            if (operationId > 0) {
                OverwriteOperationId(operationId, face->GetSplitParentId());
            }
        }
    }
    writer_.Key(kOperationIdKey);
    writer_.Int(static_cast<int32_t>(operationId));
}

void ContainerWriter::OverwriteOperationId(long& operationId, long splitParentId)
{
    // Split parents already followed: a cycle of them (A to B to A) ends the walk instead of
    // going round for ever.
    std::set<long> followed;
    while (splitParentId != 0 && followed.insert(splitParentId).second) {
        try {
            splitParentId = StepUp(operationId, splitParentId);
        } catch (TRException* error) {
            std::unique_ptr<TRException> owned(error);
            ReportOverwriteFailure();
            return;
        } catch (...) {
            ReportOverwriteFailure();
            return;
        }
    }
}

} // namespace Tarvel

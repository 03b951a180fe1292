#include "host/database.h"

#include "database_store.h"
#include "host/objects.h"
#include "host/services.h"
#include "host/visitor.h"

namespace Tarvel {

TRDbObject* TRId::GetTRDbObject() const
{
    TRZeichnung* drawing = Grundklasse::GetZeichnung();
    // An id of another database gives null even when its number is in use here.
    if (drawing == nullptr || drawing->GetDatabase()->GetDatabaseId() != databaseId_) {
        return nullptr;
    }
    return drawing->GetDatabase()->GetDbObject(number_);
}

TRObject* TRId::GetTRObject() const
{
    return UnknownCast<TRObject>(GetTRDbObject());
}
TRGrObject* TRId::GetTRGrObject() const
{
    return UnknownCast<TRGrObject>(GetTRDbObject());
}
AbstractCADEntity* TRId::GetCADEntity() const
{
    return UnknownCast<AbstractCADEntity>(GetTRDbObject());
}
bool TRId::ObjExists() const
{
    return GetTRDbObject() != nullptr;
}
UnknownPTR<TRId> TRId::GetCopy() const
{
    return UnknownPTR<TRId>(AllUnknown(new TRId(number_, databaseId_)));
}

TRDbObject::TRDbObject() : id_(AllUnknown(new TRId())) {}

TRDatabase::TRDatabase(int32_t databaseId) : databaseId_(databaseId), store_(std::make_unique<Store>()) {}

TRDatabase::~TRDatabase() = default;

const std::map<int32_t, AllUnknown>& TRDatabase::GetObjectMap() const
{
    return store_->objects;
}

int32_t TRDatabase::AddObject(TRDbObject* object)
{
    const std::map<int32_t, AllUnknown>& objects = store_->objects;
    const int32_t number = objects.empty() ? 1 : objects.rbegin()->first + 1;
    AddObjectWithId(object, number);
    return number;
}

void TRDatabase::AddObjectWithId(TRDbObject* object, int32_t number)
{
    if (object == nullptr) {
        throw new TRException("A database cannot take a null object.");
    }
    if (number == 0) {
        throw new TRException("Object number 0 is the null id and cannot be given to an object.");
    }
    if (GetDbObject(object->GetTRDbId()) == object) {
        throw new TRException("The object is already in database " + std::to_string(databaseId_) + " as number " +
                              std::to_string(object->GetTRDbId()) + ".");
    }
    if (store_->objects.count(number) != 0) {
        throw new TRException("Object number " + std::to_string(number) + " is already taken in database " +
                              std::to_string(databaseId_) + ".");
    }
    store_->objects.emplace(number, AllUnknown(object));
    store_->byNumber.emplace(number, object);
    object->GetId()->SetTRId(number);
    object->GetId()->SetDatabaseId(databaseId_);
    if (store_->additions != nullptr) {
        store_->additions->push_back(number);
    }
}

TRDbObject* TRDatabase::GetDbObject(int32_t number) const
{
    const auto found = store_->byNumber.find(number);
    return found == store_->byNumber.end() ? nullptr : found->second;
}

TRObject* TRDatabase::GetObject(const UnknownPTR<TRId>& id) const
{
    // Uses only the id's number and searches this database, whichever drawing is current.
    return UnknownCast<TRObject>(GetDbObject(id->GetTRId()));
}

TRGrObject* TRDatabase::GetGrObject(const UnknownPTR<TRId>& id) const
{
    return UnknownCast<TRGrObject>(GetDbObject(id->GetTRId()));
}

void TRDatabase::Accept(Visitor& visitor)
{
    visitor.VisitTRDatabase(this);
}

TRZeichnung::TRZeichnung() : database_(AllUnknown(new TRDatabase(1))), rootId_(AllUnknown(new TRId())) {}

void TRZeichnung::Accept(Visitor& visitor)
{
    visitor.VisitTRZeichnung(this);
}

} // namespace Tarvel

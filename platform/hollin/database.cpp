/*
 * Stores a drawing's objects under their numbers and resolves ids to them. An id leads to its
 * object by a fresh lookup through the current drawing, so it gives null once the object is
 * removed. objects_ keeps the handles and byNumber_ plain pointers for lookups; the two must
 * always change together.
 */
#include "host/database.h"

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

TRObject* TRId::GetTRObject() const { return UnknownCast<TRObject>(GetTRDbObject()); }
TRGrObject* TRId::GetTRGrObject() const { return UnknownCast<TRGrObject>(GetTRDbObject()); }
AbstractCADEntity* TRId::GetCADEntity() const { return UnknownCast<AbstractCADEntity>(GetTRDbObject()); }
bool TRId::ObjExists() const { return GetTRDbObject() != nullptr; }
UnknownPTR<TRId> TRId::GetCopy() const { return UnknownPTR<TRId>(AllUnknown(new TRId(number_, databaseId_))); }

TRDbObject::TRDbObject() : id_(AllUnknown(new TRId())) {}

TRDatabase::~TRDatabase() = default;

int32_t TRDatabase::AddObject(TRDbObject* object)
{
    // One above the highest number, so gaps stay open: 1, 2 and 5 are followed by 6. Removing the
    // highest object makes its number available again.
    const int32_t number = objects_.empty() ? 1 : objects_.rbegin()->first + 1;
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
    // Compares the object itself, because an equal number alone may stem from another database.
    if (GetDbObject(object->GetTRDbId()) == object) {
        throw new TRException("The object is already in database " + std::to_string(databaseId_) + " as number " +
                              std::to_string(object->GetTRDbId()) + ".");
    }
    if (objects_.count(number) != 0) {
        throw new TRException("Object number " + std::to_string(number) + " is already taken in database " +
                              std::to_string(databaseId_) + ".");
    }
    // All checks lie before this first change, so a refused object leaves the maps and its id as
    // they were.
    objects_.emplace(number, AllUnknown(object));
    byNumber_.emplace(number, object);
    // The existing id is updated rather than replaced, so handles already given out to it see the
    // new number.
    object->GetId()->SetTRId(number);
    object->GetId()->SetDatabaseId(databaseId_);
    if (additions_ != nullptr) {
        additions_->push_back(number);
    }
}

void TRDatabase::RemoveObject(int32_t number)
{
    // The plain pointer goes first, since erasing the handle may destroy the object. An unknown
    // number changes nothing.
    byNumber_.erase(number);
    objects_.erase(number);
}

TRDbObject* TRDatabase::GetDbObject(int32_t number) const
{
    const auto found = byNumber_.find(number);
    return found == byNumber_.end() ? nullptr : found->second;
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

}  // namespace Tarvel

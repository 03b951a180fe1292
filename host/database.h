#pragma once
// Ids, database objects, the database and the drawing.
#include <map>
#include <unordered_map>

#include "host/unknown_ptr.h"

namespace Tarvel {

class TRDbObject;
class TRObject;
class TRGrObject;
class AbstractCADEntity;
class TRDatabase;
class Visitor;

// An object id: a signed 32-bit number in a database (0 is the null id).
class TRId : public Unknown {
public:
    TRId() = default;
    explicit TRId(int32_t number, int32_t databaseId = 1) : number_(number), databaseId_(databaseId) {}

    int32_t GetTRId() const { return number_; }
    void SetTRId(long number) { number_ = static_cast<int32_t>(number); }
    void SetTRId(long number, long databaseId)
    {
        number_ = static_cast<int32_t>(number);
        databaseId_ = static_cast<int32_t>(databaseId);
    }
    int32_t GetDatabaseId() const { return databaseId_; }
    void SetDatabaseId(int32_t databaseId) { databaseId_ = databaseId; }
    bool IsNullId() const { return number_ == 0; }
    int32_t GetHashVal() const { return number_; }

    // The object the id names, when it is of that class; else null.
    TRDbObject* GetTRDbObject() const;
    TRObject* GetTRObject() const;
    TRGrObject* GetTRGrObject() const;
    // The kernel's forms with its two lookup flags; this kernel's database is always at hand, so
    // they give the same objects.
    TRObject* GetTRObject(bool, bool) const { return GetTRObject(); }
    TRGrObject* GetTRGrObject(bool, bool) const { return GetTRGrObject(); }
    AbstractCADEntity* GetCADEntity() const;
    bool ObjExists() const;
    UnknownPTR<TRId> GetCopy() const;

private:
    int32_t number_ = 0;
    int32_t databaseId_ = 1;
};

// Base of every object that lives in a database under an id.
class TRDbObject : public Unknown {
public:
    TRDbObject();
    // The stored id itself.
    UnknownPTR<TRId> GetId() const { return id_; }
    int32_t GetTRDbId() const { return id_->GetTRId(); }
    int32_t GetMark() const { return mark; }
    void SetMark(int32_t value) { mark = value; }
    virtual void Accept(Visitor& visitor) = 0;

    int32_t mark = 0;

private:
    UnknownPTR<TRId> id_;
};

// The objects of one drawing, by id number (ordered, so whole walks are deterministic).
class TRDatabase : public Unknown {
public:
    explicit TRDatabase(int32_t databaseId = 1) : databaseId_(databaseId) {}
    ~TRDatabase() override;

    int32_t GetDatabaseId() const { return databaseId_; }
    // Adds the object under the next number (largest + 1) and writes it into its id.
    int32_t AddObject(TRDbObject* object);
    // Adds the object under the given number; a TRException* when the number is taken.
    void AddObjectWithId(TRDbObject* object, int32_t number);

    TRDbObject* GetDbObject(int32_t number) const;
    TRObject* GetObject(const UnknownPTR<TRId>& id) const;
    TRGrObject* GetGrObject(const UnknownPTR<TRId>& id) const;
    const std::map<int32_t, AllUnknown>& GetObjectMap() const { return objects_; }
    void Accept(Visitor& visitor);

private:
    int32_t databaseId_;
    std::map<int32_t, AllUnknown> objects_;
    // The same objects by number for lookups, which the ordered map would make walk its depth.
    std::unordered_map<int32_t, TRDbObject*> byNumber_;
};

// The current drawing: one database and its root object.
class TRZeichnung : public Unknown {
public:
    TRZeichnung();
    // The drawing makes its database itself, so it needs no type check.
    TRDatabase* GetDatabase() const { return static_cast<TRDatabase*>(database_.GetUnknown()); }
    UnknownPTR<TRId> GetRootId() const { return rootId_; }
    void SetRootId(const UnknownPTR<TRId>& id) { rootId_ = id; }
    void Accept(Visitor& visitor);

private:
    UnknownPTR<TRDatabase> database_;
    UnknownPTR<TRId> rootId_;
};

}  // namespace Tarvel

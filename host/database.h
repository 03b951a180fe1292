#pragma once
// Ids, database objects, the database and the drawing.
#include <map>
#include <memory>
#include <string>

#include "host/unknown_ptr.h"

namespace Tarvel {

class AllMemb;
class ArrayMem;
class InFilerVisitor;
template <class T> class MemberPTR;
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
    AbstractCADEntity* GetCADEntity() const;
    bool ObjExists() const;
    // The kernel's forms with its lookup flags; this kernel's database is always at hand, so
    // they give what the forms without flags give.
    TRDbObject* GetTRDbObject(bool, bool) const { return GetTRDbObject(); }
    TRObject* GetTRObject(bool, bool) const { return GetTRObject(); }
    TRGrObject* GetTRGrObject(bool, bool) const { return GetTRGrObject(); }
    AbstractCADEntity* GetCADEntity(bool, bool) const { return GetCADEntity(); }
    bool ObjExists(bool) const { return ObjExists(); }
    // A new id of the same number and database.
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
    // The kernel's mark of an object that is on its way out of the drawing.
    bool GetMark() const { return mark_; }
    void SetMark(bool value) { mark_ = value; }
    virtual void Accept(Visitor& visitor) = 0;

private:
    bool mark_ = false;
    UnknownPTR<TRId> id_;
};

// The objects of one drawing, by id number (ordered, so whole walks are deterministic).
class TRDatabase : public Unknown {
public:
    explicit TRDatabase(int32_t databaseId = 1);
    ~TRDatabase() override;

    int32_t GetDatabaseId() const { return databaseId_; }
    // Adds the object under the next number (largest + 1) and writes it into its id.
    int32_t AddObject(TRDbObject* object);
    // Adds the object under the given number; a TRException* when the number is taken.
    void AddObjectWithId(TRDbObject* object, int32_t number);

    TRDbObject* GetDbObject(int32_t number) const;
    TRObject* GetObject(const UnknownPTR<TRId>& id) const;
    TRGrObject* GetGrObject(const UnknownPTR<TRId>& id) const;
    const std::map<int32_t, AllUnknown>& GetObjectMap() const;
    void Accept(Visitor& visitor);

    // How the kernel keeps the objects; its implementation's own.
    class Store;

private:
    int32_t databaseId_;
    std::unique_ptr<Store> store_;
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

    // Imports the file at `path` through the filer (InFilerVisitor::ReadFromFile into this
    // drawing's database), then: every number of the file that the filer's id translation
    // records is replaced, in what the new objects and references hold, by the number it stands
    // for; with `objectNames` not empty only the top-level objects of a listed name stay (the
    // others leave with everything below them); the top-level objects (those whose parent is none
    // of the file's) are placed below `owner`: parent id and a child-object member named after
    // the child. `headerInfo` and `mode` change nothing. Returns an array of the ids of the
    // top-level objects, in file order. All or nothing: when the read throws, what it added is
    // removed again before the error passes on. An owner that names no object, or no filer, is a
    // TRException* before anything is read.
    AllMemb ImportObjects(UnknownPTR<TRId> owner, std::string path, MemberPTR<ArrayMem> objectNames,
                          InFilerVisitor* filer, MemberPTR<ArrayMem> headerInfo, int mode);

private:
    UnknownPTR<TRDatabase> database_;
    UnknownPTR<TRId> rootId_;
};

} // namespace Tarvel

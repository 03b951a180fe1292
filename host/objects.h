#pragma once
// Objects of the drawing: graphic-bearing objects, the object tree and CAD entities.
#include <vector>

#include "host/database.h"
#include "host/geometry.h"
#include "host/members.h"

namespace Tarvel {

class TRGraphicInfo;

// An object that may carry a graphic.
class TRGrObject : public TRDbObject {
public:
    TRGrObject();
    ~TRGrObject() override;
    // The object's graphic info (never null: an object without graphic has an empty one).
    TRGraphicInfo* GetGraphicInfo() const;
    bool HasGraphic() const;
    // Brings the graphic's derived data up to date.
    void PrepareGraphic();

private:
    AllUnknown graphic_;
};

// An object of the object tree: class, name, flags, coordinate system, parent, members and
// the CAD entities it owns.
class TRObject : public TRGrObject {
public:
    TRObject(const char* className = "", const char* name = "");

    std::string GetClassName() const { return className.Get(); }
    void SetClassName(const std::string& text) { className.Set(text); }
    std::string GetName() const { return name.Get(); }
    void SetName(const std::string& text) { name.Set(text); }
    // The names from the topmost ancestor below the drawing root down to this object, joined by ".".
    std::string GetFullName() const;
    int32_t GetFlags() const { return flags; }
    void SetFlags(int32_t value) { flags = value; }

    // The stored coordinate system itself.
    UnknownPTR<TRMatrix3d> GetCoordSystem() const { return coordSystem; }
    void SetCoordSystem(const TRMatrix3d& matrix);

    UnknownPTR<TRId> GetParentId() const { return parentId; }
    void SetParentId(const UnknownPTR<TRId>& id) { parentId = id; }
    // The object that owns this one: in this kernel its parent (the stored id itself).
    UnknownPTR<TRId> GetOwnerId() const { return parentId; }

    // Converts `matrix` in place from the frame of the object that `parentId` names into global
    // coordinates (mode 1): composed with the coordinate system of that parent and of every
    // ancestor above it, up to the drawing's root.
    void TransformToGlobal(const UnknownPTR<TRId>& parentId, const UnknownPTR<TRMatrix3d>& matrix, int mode) const;

    std::vector<AllMemb>& GetMembers() { return members; }
    const std::vector<AllMemb>& GetMembers() const { return members; }
    // The first member of that name, or null.
    Members* GetMember(const std::string& memberName) const;
    // Appends the member; the object takes a reference and becomes its parent.
    void AddMember(Members* member);

    int GetNofCADObjects() const { return static_cast<int>(cadObjects.size()); }
    // CAD object i; a TRException* past the end.
    UnknownPTR<TRId> GetCADObjectId(int index) const;
    void AddCADObjectId(const UnknownPTR<TRId>& id);

    void Accept(Visitor& visitor) override;

    KernelText className;
    KernelText name;
    int32_t flags = 0;
    UnknownPTR<TRMatrix3d> coordSystem;
    UnknownPTR<TRId> parentId;
    std::vector<AllMemb> members;
    std::vector<UnknownPTR<TRId>> cadObjects;
};

// A CAD entity (registry 271): geometry owned by a TRObject, with its graphic.
class AbstractCADEntity : public TRGrObject {
public:
    AbstractCADEntity() = default;
    int GetEntityType() const { return entityType; }
    void SetEntityType(int value) { entityType = value; }
    UnknownPTR<TRId> GetOwnerId() const { return ownerId; }
    void SetOwnerId(const UnknownPTR<TRId>& id) { ownerId = id; }
    std::string GetGeometryAsText() const { return geometry.Get(); }
    void SetGeometryFromText(const std::string& text) { geometry.Set(text); }
    void Accept(Visitor& visitor) override;

    int entityType = 0;
    UnknownPTR<TRId> ownerId;
    KernelText geometry;
};

// Walks the members of an object in order. operator() gives every member, nextOM only the
// child-object members; both give null at the end.
class VectorIterator {
public:
    VectorIterator(const TRObject* object, bool recursive);
    Members* operator()();
    Members* nextOM();

private:
    const std::vector<AllMemb>* members_;
    size_t next_ = 0;
};

}  // namespace Tarvel

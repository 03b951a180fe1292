#pragma once
// Objects of the drawing: graphic-bearing objects, the object tree and CAD entities.
#include <vector>

#include "host/database.h"
#include "host/geometry.h"
#include "host/members.h"

namespace Tarvel {

class RenumberContext;
class TRGraphicInfo;

// An object that may carry a graphic.
class TRGrObject : public TRDbObject {
public:
    TRGrObject();
    ~TRGrObject() override;
    // The object's graphic info. This kernel gives every object one (an empty one when it shows
    // nothing) unless it is taken away with SetGraphicInfo; writers that must not fail on an object
    // without one test for null.
    TRGraphicInfo* GetGraphicInfo() const;
    // Takes a reference to the graphic, which replaces the object's; null leaves the object without one.
    void SetGraphicInfo(TRGraphicInfo* graphic);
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

    std::string GetClassName() const;
    void SetClassName(const std::string& text) { className.Set(text); }
    std::string GetName() const;
    void SetName(const std::string& text) { name.Set(text); }
    // The names from the topmost ancestor below the drawing root down to this object, joined by ".".
    std::string GetFullName() const;
    int32_t GetFlags() const { return flags; }
    void SetFlags(int32_t value) { flags = value; }

    // The stored coordinate system itself.
    UnknownPTR<TRMatrix3d> GetCoordSystem() const;
    // Copies the matrix's origin and axes into the stored coordinate system.
    void SetCoordSystem(UnknownPTR<TRMatrix3d> matrix);
    // The inverse of the coordinate system, which the kernel keeps beside it once it is set; the
    // stored one itself, an empty handle before.
    UnknownPTR<TRMatrix3d> GetDerivedCoordSystem() const { return derivedCoordSystem; }
    // Stores a copy of the matrix as the inverse.
    void SetDerivedCoordSystem(UnknownPTR<TRMatrix3d> matrix);

    // The stored parent id itself; the kernel's flag changes nothing here.
    UnknownPTR<TRId> GetParentId(bool report = false) const;
    // Stores a copy of the id (an empty handle stays empty).
    void SetParentId(const UnknownPTR<TRId>& id);
    // The object that owns this one: in this kernel its parent (the stored id itself).
    UnknownPTR<TRId> GetOwnerId() const { return parentId; }

    // Converts `matrix` in place from the frame of the object that `parentId` names into global
    // coordinates (mode 1): composed with the coordinate system of that parent and of every
    // ancestor above it, up to the drawing's root.
    void TransformToGlobal(const UnknownPTR<TRId>& parentId, const UnknownPTR<TRMatrix3d>& matrix, int mode) const;

    // The members themselves (see MemberList::Items).
    std::vector<Members*>& GetMembers() { return members.Items(); }
    const std::vector<Members*>& GetMembers() const { return members.Items(); }
    // The first member of that name, or null.
    Members* GetMember(const std::string& memberName) const;
    // Appends the member; the object takes a reference, and the member's own parent id takes the
    // object's number (the object's id is never shared with it); while the drawing's import
    // reads, the member keeps the parent id its file gives it. Null is a TRException*.
    void AddMember(Members* member);

    // Called by a reader before it fills a new object; nothing to prepare in this kernel.
    void BeginRead(bool, int) {}

    int GetNofCADObjects() const { return static_cast<int>(cadObjects.size()); }
    // The stored id of CAD object i; a TRException* past the end. The kernel's flag changes
    // nothing here.
    UnknownPTR<TRId> GetCADObjectId(int index, bool report = true) const;
    // Appends a copy of the id to the CAD-object list; the kernel's flag changes nothing here.
    void AddCADObjectId(const UnknownPTR<TRId>& id, bool report = true);

    void Accept(Visitor& visitor) override;

    KernelText className;
    KernelText name;
    int32_t flags = 0;
    // Made when first asked for (the identity) or set; a reader's object gets the one it reads.
    mutable UnknownPTR<TRMatrix3d> coordSystem;
    UnknownPTR<TRMatrix3d> derivedCoordSystem;
    UnknownPTR<TRId> parentId;
    MemberList members;
    std::vector<UnknownPTR<TRId>> cadObjects;
};

// The registry number of the CAD entity.
inline constexpr long kCadEntityTyp = 271;

// A CAD entity (registry kCadEntityTyp): geometry owned by a TRObject, with its graphic. The
// geometry is a text of the kernel's modeller and the kernel type it is of.
class AbstractCADEntity : public TRGrObject {
public:
    // No owner yet: the owner id is the null id.
    AbstractCADEntity();
    int GetEntityType() const { return entityType; }
    void SetEntityType(int value) { entityType = value; }
    // The stored owner id itself.
    UnknownPTR<TRId> GetOwnerId() const { return ownerId; }
    // Stores a copy of the id (an empty handle stays empty).
    void SetOwnerId(const UnknownPTR<TRId>& id);

    // The geometry as text and its kernel type; false, with `text` untouched and `kernelType`
    // -1, when the entity has none. The format and encoding are the kernel's numbers (0 and 1 for
    // its plain text). Ids in the geometry would be renumbered through `context`; this kernel's
    // geometry holds none.
    bool GetGeometryAsText(std::string& text, int& kernelType, int format, int encoding,
                           RenumberContext* context) const;
    // Stores the geometry text of that kernel type; false, and nothing stored, for an empty text.
    bool SetGeometryFromText(const std::string& text, int kernelType, int format, int encoding);

    void Accept(Visitor& visitor) override;

    int entityType = 0;
    UnknownPTR<TRId> ownerId;
    KernelText geometry;
    int kernelType = -1;
};

// Walks the members of an object in order. operator() gives every member, nextOM only the
// child-object members; both give null at the end.
class VectorIterator {
public:
    VectorIterator(const TRObject* object, bool recursive);
    Members* operator()();
    Members* nextOM();

private:
    const std::vector<Members*>* members_;
    size_t next_ = 0;
};

}  // namespace Tarvel

#pragma once
// The member kinds beyond the plain values: code, references, typed ids, database arrays and
// user members, with the references into solids they hold and the interface of kernel objects
// that file themselves.
#include "host/members.h"

namespace Tarvel {

class OutFilerVisitor;
class InFilerVisitor;

// A code member; 215 is the plain kind, 216 the object code. Its code is its expression
// (Members::GetExpression, set with SetWert), kept nowhere else.
class CodeMem : public Members {
public:
    explicit CodeMem(long typ = kObjectCodeTyp, const char* name = "") : Members(name), typ_(typ) {}
    long GetTyp() const override { return typ_; }
    std::string GetAllAsString() const override { return GetExpression(); }
    void Accept(Visitor& visitor) override;

    // The code's state of the kernel's code administration.
    int32_t state = 0;

private:
    long typ_;
};

// An id that also names the class its object must have.
class TypeSafeId : public AId {
public:
    explicit TypeSafeId(const char* name = "") : AId(name) {}
    long GetTyp() const override { return kTypeSafeIdTyp; }
    bool IsA(long typ) const override { return typ == kTypeSafeIdTyp || typ == kAIdTyp; }
    void Accept(Visitor& visitor) override;
    std::string GetClassName() const { return className.Get(); }
    void SetClassName(const std::string& text) { className.Set(text); }
    KernelText className;
};

// A reference to an object in another file: the file, the member path and the object's name,
// and the id of the object once it is resolved.
class ObjectRef : public Members {
public:
    explicit ObjectRef(const char* name = "");
    long GetTyp() const override { return kObjectRefTyp; }
    std::string GetAllAsString() const override { return GetObjectName(); }
    void Accept(Visitor& visitor) override;

    std::string GetFile() const;
    std::string GetPathMember() const;
    std::string GetObjectName() const;

    KernelText file;
    KernelText pathMember;
    KernelText objectName;
    UnknownPTR<TRId> id;
};

// What a reference member holds: the id of the object (a solid's CAD entity) it points into.
class TRReference : public Unknown {
public:
    TRReference();
    // The stored id itself.
    UnknownPTR<TRId> GetTarvelRefId() const { return referencedId; }
    UnknownPTR<TRId> referencedId;
};

// A face of a solid: the referenced object, a point on the face and the face's normal there.
class TRFaceRef : public TRReference {
public:
    TRFaceRef();
    // Copies the stored point and vector into the objects the handles name; true when the
    // referenced id names an existing object. An empty handle throws its text.
    bool GetPointAndVector(UnknownPTR<TRPoint3d> pointOut, UnknownPTR<TRVector3d> vectorOut) const;

    // The stored values themselves.
    UnknownPTR<TRPoint3d> point;
    UnknownPTR<TRVector3d> vector;
};

// Base of the members that reference a face, an edge or a vertex of a solid; each holds its
// reference through a handle.
class ReferenceMem : public Members {
public:
    ReferenceMem(TRReference* held, const char* name);
    std::string GetAllAsString() const override { return ""; }
    // The stored reference itself.
    UnknownPTR<TRReference> GetReference() const { return reference; }
    UnknownPTR<TRReference> reference;
};

class FaceRefMem : public ReferenceMem {
public:
    // Holds a new face reference.
    explicit FaceRefMem(const char* name = "");
    long GetTyp() const override { return kFaceRefMemTyp; }
    void Accept(Visitor& visitor) override;
    // The stored face reference itself; using the handle throws "Uninitialized UnknownPTR" when
    // the member holds no face reference.
    UnknownPTR<TRFaceRef> GetFaceRef() const { return UnknownPTR<TRFaceRef>(reference); }
};

class EdgeRefMem : public ReferenceMem {
public:
    explicit EdgeRefMem(const char* name = "");
    long GetTyp() const override { return kEdgeRefMemTyp; }
    void Accept(Visitor& visitor) override;
};

class VertexRefMem : public ReferenceMem {
public:
    explicit VertexRefMem(const char* name = "");
    long GetTyp() const override { return kVertexRefMemTyp; }
    void Accept(Visitor& visitor) override;
};

// Members the object-file format does not write: held values only.
class DBArrayMem : public ArrayMem {
public:
    explicit DBArrayMem(const char* name = "") : ArrayMem(name) {}
    long GetTyp() const override { return kDBArrayMemTyp; }
    bool IsA(long typ) const override { return typ == kDBArrayMemTyp || typ == kArrayMemTyp; }
    void Accept(Visitor& visitor) override;
};

class ObjectIdMap : public Members {
public:
    explicit ObjectIdMap(const char* name = "") : Members(name) {}
    long GetTyp() const override { return kObjectIdMapTyp; }
    std::string GetAllAsString() const override { return ""; }
    void Accept(Visitor& visitor) override;
    std::vector<std::pair<UnknownPTR<TRId>, UnknownPTR<TRId>>> pairs;
};

class CoordSysMem : public Members {
public:
    explicit CoordSysMem(const char* name = "");
    long GetTyp() const override { return kCoordSysMemTyp; }
    std::string GetAllAsString() const override { return ""; }
    void Accept(Visitor& visitor) override;
    UnknownPTR<TRMatrix3d> matrix;
};

// A kernel object that writes and reads its own data through a filer: Save writes its values
// through the filer's primitive writers (OutFilerVisitor::_WFDS), Load reads them back in the
// same order (InFilerVisitor::_RFDS).
class Storeable {
public:
    virtual ~Storeable() = default;
    virtual void Save(OutFilerVisitor& filer) = 0;
    virtual void Load(InFilerVisitor& filer) = 0;
};

// A member that files itself: a Storeable registered under a number of its own, which it is
// also filed under (GetClassFilerTyp). Its Save begins with OutFilerVisitor::WriteUserMemberHeader.
class UserMember : public Members, public Storeable {
public:
    explicit UserMember(const char* name = "") : Members(name) {}
    std::string GetAllAsString() const override { return ""; }
    void Accept(Visitor& visitor) override;
};

} // namespace Tarvel

#pragma once
// The member kinds beyond the plain values: code, references, typed ids, database arrays and
// user members. Here they hold their values; the object-file filers give them behaviour.
#include "host/members.h"

namespace Tarvel {

// A code member; its expression is its code. 215 is the plain kind, 216 the object code.
class CodeMem : public Members {
public:
    explicit CodeMem(long typ = kObjectCodeTyp, const char* name = "") : Members(name), typ_(typ) {}
    long GetTyp() const override { return typ_; }
    std::string GetAllAsString() const override { return code.Get(); }
    void Accept(Visitor& visitor) override;

    KernelText code;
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

// A reference to an object in another file.
class ObjectRef : public Members {
public:
    explicit ObjectRef(const char* name = "") : Members(name) {}
    long GetTyp() const override { return kObjectRefTyp; }
    std::string GetAllAsString() const override { return objectName.Get(); }
    void Accept(Visitor& visitor) override;

    KernelText file;
    KernelText pathMember;
    KernelText objectName;
    UnknownPTR<TRId> id;
};

// Base of the references to a face, an edge or a vertex of a solid.
class ReferenceMem : public Members {
public:
    explicit ReferenceMem(const char* name = "") : Members(name) {}
    std::string GetAllAsString() const override { return ""; }
    UnknownPTR<TRId> referencedId;
};

class FaceRefMem : public ReferenceMem {
public:
    explicit FaceRefMem(const char* name = "") : ReferenceMem(name) {}
    long GetTyp() const override { return kFaceRefMemTyp; }
    void Accept(Visitor& visitor) override;
    // The face's point and normal; false when the reference names no face.
    bool GetPointAndVector(TRPoint3d& pointOut, TRVector3d& vectorOut) const;

    bool hasFace = false;
    TRPoint3d facePoint;
    TRVector3d faceVector;
};

class EdgeRefMem : public ReferenceMem {
public:
    explicit EdgeRefMem(const char* name = "") : ReferenceMem(name) {}
    long GetTyp() const override { return kEdgeRefMemTyp; }
    void Accept(Visitor& visitor) override;
};

class VertexRefMem : public ReferenceMem {
public:
    explicit VertexRefMem(const char* name = "") : ReferenceMem(name) {}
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

// A member that files itself; `filerTyp` is the registry number it is stored under.
class UserMember : public Members {
public:
    UserMember(long filerTyp, const char* name = "") : Members(name), filerTyp_(filerTyp) {}
    long GetTyp() const override { return filerTyp_; }
    long GetClassFilerTyp() const override { return filerTyp_; }
    std::string GetAllAsString() const override { return ""; }
    void Accept(Visitor& visitor) override;

private:
    long filerTyp_;
};

}  // namespace Tarvel

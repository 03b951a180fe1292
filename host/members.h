#pragma once
// The kernel's member values: typed, named values that belong to an object (registry 205 to 277).
#include <string>
#include <vector>

#include "host/geometry.h"
#include "host/kernel_text.h"
#include "host/unknown_ptr.h"

namespace CocoR {

// The compiled form of a member's expression, as the kernel's expression compiler leaves it;
// the member owns it and deletes it with itself.
class Bytecode {
public:
    explicit Bytecode(std::string source) : source_(std::move(source)) {}
    virtual ~Bytecode() = default;
    const std::string& Source() const { return source_; }

private:
    std::string source_;
};

} // namespace CocoR

namespace Tarvel {

class Visitor;
class TRId;
class String;
class Punkt;
class Real;
class AId;
class ArrayMem;
class ObjectMem;

// Registry numbers of the member kinds and kernel values.
enum RegistryNumber : long {
    kStringTyp = 205,
    kPunktTyp = 206,
    kRealTyp = 207,
    kObjectMemTyp = 213,
    kCodeTyp = 215,
    kObjectCodeTyp = 216,
    kArrayMemTyp = 217,
    kAIdTyp = 218,
    kDBArrayMemTyp = 221,
    kObjectIdMapTyp = 224,
    kNullMemTyp = 228,
    kTRIdTyp = 229,
    kTRPoint3dTyp = 230,
    kTRVector3dTyp = 231,
    kTRMatrix3dTyp = 232,
    kTRObjectTyp = 233,
    kFaceRefMemTyp = 264,
    kEdgeRefMemTyp = 266,
    kVertexRefMemTyp = 268,
    kObjectRefTyp = 272,
    kCoordSysMemTyp = 276,
    kTypeSafeIdTyp = 277,
};

// Base of every member. Name, prompt, expression and the bookkeeping fields are plain data
// that the object-file reader sets directly; the getters are what writers read.
class Members : public Unknown {
public:
    // The kernel's member flags.
    enum EMemberFlags : int32_t {
        // The value is kept out of files unless the filer writes flagged values
        // (OutFilerVisitor::writeFlaggedValues): such a member is written as null.
        FlaggedValue = 16,
    };

    explicit Members(const char* name = "");
    // A member is one value of one holder: it is shared through handles, never copied.
    Members(const Members&) = delete;
    Members& operator=(const Members&) = delete;
    ~Members() override;

    virtual long GetTyp() const = 0;
    // The number the member is filed under; differs from GetTyp only for user members.
    virtual long GetClassFilerTyp() const { return GetTyp(); }
    // True when the member is of that registry number.
    virtual bool IsA(long typ) const { return typ == GetTyp(); }
    virtual std::string GetAllAsString() const = 0;
    virtual void Accept(Visitor& visitor) = 0;

    // Typed views: the member as that kind; with report false null for another kind, with
    // report true a TRException* with the type error.
    virtual String* GetAsString(bool report = true);
    virtual Punkt* GetAsPoint(bool report = true);
    virtual Real* GetAsReal(bool report = true);
    virtual AId* GetAsAId(bool report = true);
    virtual ArrayMem* GetAsArray(bool report = true);
    virtual ObjectMem* GetAsObjectMem(bool report = true);

    // The kernel's sentence for a member that is not of the expected type.
    std::string TypErr(const std::string& expectedTypeName) const;

    std::string GetName() const;
    void SetName(const std::string& text) { name.Set(text); }
    std::string GetPrompt() const;
    void SetPrompt(const std::string& text) { prompt.Set(text); }
    std::string GetExpression() const;
    void SetExpression(const std::string& text) { expression.Set(text); }
    // Sets the member's value from its text: the text becomes the member's expression (so a
    // code member's code). This kernel evaluates no expressions: `evaluate` true is refused
    // with a TRException*.
    void SetWert(const std::string& text, bool evaluate);
    int32_t GetVisible() const;
    void SetVisible(int32_t value) { visible = value; }
    int32_t GetFlags() const { return flags; }
    bool HasFlags(EMemberFlags flag) const { return (flags & flag) == flag; }
    void SetFlags(int32_t value) { flags = value; }
    // The member's own parent id (the id of the object that holds it), the stored one itself.
    UnknownPTR<TRId> GetParentId() const;
    // Stores a copy of the id (an empty handle stays empty).
    void SetParentId(const UnknownPTR<TRId>& id);

    KernelText name;
    KernelText prompt;
    KernelText expression;
    int32_t visible = 1;
    int32_t flags = 0;
    UnknownPTR<TRId> parentId;
    UnknownPTR<TRId> createdById;
    KernelText createdByFunction;
    int32_t compileState = 0;
    // Owned; null when the expression is not compiled.
    CocoR::Bytecode* compiledExpression = nullptr;

private:
    template <class T>
    T* View(bool report, const char* expected);
};

// A member whose value may be marked null.
class NullableMember : public Members {
public:
    using Members::Members;
    bool IsNull() const { return isNull; }
    void SetNull(bool value) { isNull = value; }
    bool isNull = false;
};

// The members of an object or an array member, in order; the list holds one reference to each.
class MemberList {
public:
    MemberList() = default;
    // The copy shares the members (one more reference to each).
    MemberList(const MemberList& other);
    MemberList& operator=(const MemberList& other);
    ~MemberList();

    // Appends the member and takes a reference to it; null is a TRException*.
    void Append(Members* member);
    // The list itself, for reading. Change it only through Append: each element stands for a
    // reference that the list holds.
    std::vector<Members*>& Items() { return items_; }
    const std::vector<Members*>& Items() const { return items_; }

private:
    static constexpr std::size_t kFirstCapacity = 8;
    std::vector<Members*> items_;
};

// Handle to one member value.
class AllMemb : public AllUnknown {
public:
    AllMemb() = default;
    explicit AllMemb(Members* member);
    // A new text member without a name holding the text.
    explicit AllMemb(const std::string& text);
    AllMemb(const AllMemb&) = default;
    AllMemb& operator=(const AllMemb&) = default;
    ~AllMemb() override = default;

    // The held member, or null when the handle is empty or holds no member.
    Members* GetMember() const;
    // The held member; a TRException* when there is none.
    Members* operator->() const;
};

class String : public NullableMember {
public:
    String(const char* name = "", const char* text = "");
    String(const std::string& name, const std::string& text) : String(name.c_str(), text.c_str()) {}
    long GetTyp() const override { return kStringTyp; }
    std::string GetAllAsString() const override { return GetVal(); }
    void Accept(Visitor& visitor) override;
    String* GetAsString(bool) override { return this; }

    // The text ("" when none); valid while the member keeps it.
    const char* GetString() const;
    std::string GetVal() const { return GetString(); }
    void SetVal(const std::string& value) { text.Set(value); }

    KernelText text;
};

class Punkt : public NullableMember {
public:
    Punkt(const char* name = "");
    Punkt(double x, double y, double z, const char* name = "");
    long GetTyp() const override { return kPunktTyp; }
    std::string GetAllAsString() const override;
    void Accept(Visitor& visitor) override;
    Punkt* GetAsPoint(bool) override { return this; }

    // The stored point itself.
    UnknownPTR<TRPoint3d> GetADSP() const { return point; }
    UnknownPTR<TRPoint3d> point;
};

class Real : public NullableMember {
public:
    explicit Real(double value = 0.0, const char* name = "");
    long GetTyp() const override { return kRealTyp; }
    std::string GetAllAsString() const override;
    void Accept(Visitor& visitor) override;
    Real* GetAsReal(bool) override { return this; }

    double GetVal() const { return value; }
    double GetDouble() const { return value; }
    void SetVal(double v) { value = v; }
    // Rounded half away from zero.
    int32_t GetRoundedInt() const;

    double value = 0.0;
};

class ArrayMem : public NullableMember {
public:
    explicit ArrayMem(const char* name = "");
    long GetTyp() const override { return kArrayMemTyp; }
    std::string GetAllAsString() const override;
    void Accept(Visitor& visitor) override;
    ArrayMem* GetAsArray(bool) override { return this; }

    int NofElements() const { return static_cast<int>(elements.Items().size()); }
    // Element i; a TRException* past the end.
    Members* GetMember(int index) const;
    // Appends the member; the array takes a reference to it. Null is a TRException*.
    void InsertMember(Members* member);
    // The elements themselves (see MemberList::Items).
    std::vector<Members*>& GetMembers() { return elements.Items(); }
    const std::vector<Members*>& GetMembers() const { return elements.Items(); }

    MemberList elements;
};

// A member that holds an object id.
class AId : public NullableMember {
public:
    explicit AId(const char* name = "");
    // Holds a copy of the id (an empty handle stays empty).
    AId(const UnknownPTR<TRId>& id, const char* name = "");
    long GetTyp() const override { return kAIdTyp; }
    std::string GetAllAsString() const override;
    void Accept(Visitor& visitor) override;
    AId* GetAsAId(bool) override { return this; }

    // The stored id itself.
    UnknownPTR<TRId> GetId() const { return id; }
    // Stores a copy of the id (an empty handle stays empty).
    void SetId(const UnknownPTR<TRId>& value);
    UnknownPTR<TRId> id;
};

// A member that holds a child object, by its id.
class ObjectMem : public Members {
public:
    explicit ObjectMem(const char* name = "");
    // Holds a copy of the id (an empty handle stays empty).
    ObjectMem(const UnknownPTR<TRId>& id, const char* name = "");
    long GetTyp() const override { return kObjectMemTyp; }
    std::string GetAllAsString() const override;
    void Accept(Visitor& visitor) override;
    ObjectMem* GetAsObjectMem(bool) override { return this; }

    // The stored id itself.
    UnknownPTR<TRId> GetId() const { return id; }
    // Stores a copy of the id (an empty handle stays empty).
    void SetId(const UnknownPTR<TRId>& value);
    UnknownPTR<TRId> id;
};

// The null member. GetInstance is the kernel's one shared instance, which is never freed; the
// registry makes a new one for every request (registry 228), so that a reader that fills the
// one it asked for changes no other holder's.
class NullMem : public Members {
public:
    static NullMem* GetInstance();
    long GetTyp() const override { return kNullMemTyp; }
    std::string GetAllAsString() const override { return ""; }
    void Accept(Visitor& visitor) override;

protected:
    // `shared` keeps a reference of the instance's own, so that no handle frees it.
    explicit NullMem(bool shared);
};

} // namespace Tarvel

#include "host/members.h"

#include <cmath>

#include "com_error_injection.h"
#include "host/database.h"
#include "host/visitor.h"
#include "index_check.h"
#include "number_text.h"
#include "stored_id.h"

namespace Tarvel {

namespace {

using StandIn::Access;

UnknownPTR<TRId> NewNullId() { return UnknownPTR<TRId>(AllUnknown(new TRId())); }

} // namespace

// Both ids start as real TRId objects, not empty handles, so TRObject::AddMember can write the
// object's number into the parent id in place.
Members::Members(const char* memberName) : name(memberName), parentId(NewNullId()), createdById(NewNullId()) {}

Members::~Members()
{
    delete compiledExpression;
}

template <class T>
T* Members::View(bool report, const char* expected)
{
    // No cast is tried here: the caller gets null or, with report set, an exception that names the
    // actual and the expected type.
    if (report) {
        throw new TRException(TypErr(expected));
    }
    return nullptr;
}

String* Members::GetAsString(bool report) { return View<String>(report, "String"); }
Punkt* Members::GetAsPoint(bool report) { return View<Punkt>(report, "Punkt"); }
Real* Members::GetAsReal(bool report) { return View<Real>(report, "Real"); }
AId* Members::GetAsAId(bool report) { return View<AId>(report, "AId"); }
ArrayMem* Members::GetAsArray(bool report) { return View<ArrayMem>(report, "ArrayMem"); }
ObjectMem* Members::GetAsObjectMem(bool report) { return View<ObjectMem>(report, "ObjectMem"); }

std::string Members::TypErr(const std::string& expectedTypeName) const
{
    const std::string who = name.Empty() ? std::string("The member without a name") : "The member \"" + GetName() + "\"";
    return "Type error: " + who + " is of type " + UnknownRegistry::TypName(GetTyp()) + ", expected type " +
           expectedTypeName + ".";
}

std::string Members::GetName() const
{
    ComErrorAccessPoint(this, Access::Name);
    return name.Get();
}

std::string Members::GetPrompt() const
{
    ComErrorAccessPoint(this, Access::Prompt);
    return prompt.Get();
}

std::string Members::GetExpression() const
{
    ComErrorAccessPoint(this, Access::Expression);
    return expression.Get();
}

void Members::SetWert(const std::string& text, bool evaluate)
{
    if (evaluate) {
        throw new TRException("The member \"" + name.Get() + "\" cannot evaluate \"" + text +
                              "\": this kernel evaluates no expressions.");
    }
    expression.Set(text);
}

int32_t Members::GetVisible() const
{
    ComErrorAccessPoint(this, Access::Visible);
    return visible;
}

UnknownPTR<TRId> Members::GetParentId() const
{
    ComErrorAccessPoint(this, Access::ParentId);
    return parentId;
}

void Members::SetParentId(const UnknownPTR<TRId>& id)
{
    parentId = StoredCopy(id);
}

MemberList::MemberList(const MemberList& other) : items_(other.items_)
{
    // The copy shares the members and does not clone them, so a change to a member shows in both
    // lists. Each entry needs its own reference because both destructors release it.
    for (Members* member : items_) {
        member->AddRef();
    }
}

MemberList& MemberList::operator=(const MemberList& other)
{
    if (this != &other) {
        // The copy takes its references before the old entries are given up, so a member that is
        // in both lists never drops to zero. After the swap the copy holds the old entries and
        // releases them at the end of the block.
        MemberList copy(other);
        std::swap(items_, copy.items_);
    }
    return *this;
}

MemberList::~MemberList()
{
    // Arrays may hold arrays to any depth, and releasing each inside the release of the array that
    // holds it would take stack frames by the level. So the outermost list being destroyed takes
    // over the members of every list destroyed meanwhile and releases them one after the other.
    thread_local std::vector<Members*>* releasing = nullptr;
    if (releasing != nullptr) {
        releasing->insert(releasing->end(), items_.begin(), items_.end());
        return;
    }
    std::vector<Members*> pending = std::move(items_);
    releasing = &pending;
    for (std::size_t index = 0; index < pending.size(); ++index) {
        Members* member = pending[index];
        member->Release();
    }
    releasing = nullptr;
}

void MemberList::Append(Members* member)
{
    if (member == nullptr) {
        throw new TRException("A member list cannot take a null member.");
    }
    // Room for a few at once: most lists hold a handful.
    if (items_.capacity() == 0) {
        items_.reserve(kFirstCapacity);
    }
    // The reference is taken after the entry is stored: if the vector cannot grow, the count is
    // unchanged. The same member appended twice holds two references.
    items_.push_back(member);
    member->AddRef();
}

AllMemb::AllMemb(Members* member) : AllUnknown(member) {}

AllMemb::AllMemb(const std::string& text) : AllUnknown(new String("", text.c_str())) {}

// Gives null both for an empty handle and for an object that is not a member.
Members* AllMemb::GetMember() const { return dynamic_cast<Members*>(object_); }

Members* AllMemb::operator->() const
{
    Members* member = GetMember();
    if (member == nullptr) {
        throw new TRException("Access to an empty member handle.");
    }
    return member;
}

String::String(const char* memberName, const char* value) : NullableMember(memberName), text(value) {}
void String::Accept(Visitor& visitor)
{
    visitor.VisitString(this);
}

const char* String::GetString() const
{
    ComErrorAccessPoint(this, Access::Text);
    return text.CStr();
}

Punkt::Punkt(const char* memberName) : NullableMember(memberName), point(AllUnknown(new TRPoint3d())) {}
Punkt::Punkt(double x, double y, double z, const char* memberName)
    : NullableMember(memberName), point(AllUnknown(new TRPoint3d(x, y, z)))
{
}
std::string Punkt::GetAllAsString() const
{
    return NumberText(point->GetX()) + ", " + NumberText(point->GetY()) + ", " + NumberText(point->GetZ());
}
void Punkt::Accept(Visitor& visitor)
{
    visitor.VisitPunkt(this);
}

Real::Real(double v, const char* memberName) : NullableMember(memberName), value(v) {}
std::string Real::GetAllAsString() const { return NumberText(value); }
void Real::Accept(Visitor& visitor)
{
    visitor.VisitReal(this);
}
int32_t Real::GetRoundedInt() const
{
    // The kernel's integers are 32 bits: values beyond them saturate, and a NaN counts as 0.
    if (std::isnan(value)) {
        return 0;
    }
    // Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3. The limits are tested before
    // the cast, because casting a double outside the range is undefined.
    const double rounded = std::round(value);
    if (rounded >= 2147483647.0) {
        return INT32_MAX;
    }
    if (rounded <= -2147483648.0) {
        return INT32_MIN;
    }
    return static_cast<int32_t>(rounded);
}

ArrayMem::ArrayMem(const char* memberName) : NullableMember(memberName) {}

std::string ArrayMem::GetAllAsString() const
{
    std::string all = "[";
    const std::vector<Members*>& members = GetMembers();
    for (size_t i = 0; i < members.size(); ++i) {
        // Nested arrays nest their brackets: 1 and an array of 2 and 3 give [1, [2, 3]], and an
        // empty array gives [].
        all += (i == 0 ? "" : ", ") + members[i]->GetAllAsString();
    }
    return all + "]";
}

void ArrayMem::Accept(Visitor& visitor)
{
    visitor.VisitArrayMem(this);
}

Members* ArrayMem::GetMember(int index) const
{
    CheckIndex(index, GetMembers().size(), "array", "elements");
    return GetMembers()[static_cast<size_t>(index)];
}

void ArrayMem::InsertMember(Members* member)
{
    elements.Append(member);
}

AId::AId(const char* memberName) : NullableMember(memberName), id(NewNullId()) {}
AId::AId(const UnknownPTR<TRId>& value, const char* memberName) : NullableMember(memberName), id(StoredCopy(value)) {}
std::string AId::GetAllAsString() const { return id.IsNull() ? "" : std::to_string(id->GetTRId()); }
void AId::Accept(Visitor& visitor)
{
    visitor.VisitAId(this);
}
void AId::SetId(const UnknownPTR<TRId>& value)
{
    id = StoredCopy(value);
}

ObjectMem::ObjectMem(const char* memberName) : Members(memberName), id(NewNullId()) {}
ObjectMem::ObjectMem(const UnknownPTR<TRId>& value, const char* memberName) : Members(memberName), id(StoredCopy(value))
{
}
std::string ObjectMem::GetAllAsString() const { return id.IsNull() ? "" : std::to_string(id->GetTRId()); }
void ObjectMem::Accept(Visitor& visitor)
{
    visitor.VisitObjectMem(this);
}
void ObjectMem::SetId(const UnknownPTR<TRId>& value)
{
    id = StoredCopy(value);
}

NullMem::NullMem(bool shared)
{
    // The shared instance holds a reference to itself, so handles that come and go never bring its
    // count to zero. A null member made with false lives by its holders' references alone.
    if (shared) {
        AddRef();
    }
}

NullMem* NullMem::GetInstance()
{
    static NullMem* instance = new NullMem(true);
    return instance;
}

void NullMem::Accept(Visitor& visitor)
{
    visitor.VisitNullMem(this);
}

} // namespace Tarvel

#include "host/members.h"

#include <cmath>

#include "host/database.h"
#include "host/visitor.h"
#include "number_text.h"

namespace Tarvel {

namespace {

UnknownPTR<TRId> NewNullId() { return UnknownPTR<TRId>(AllUnknown(new TRId())); }

}  // namespace

Members::Members(const char* memberName) : name(memberName), parentId(NewNullId()), createdById(NewNullId()) {}

template <class T>
T* Members::View(bool report, const char* expected)
{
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

AllMemb::AllMemb(Members* member) : AllUnknown(member) {}

AllMemb::AllMemb(const std::string& text) : AllUnknown(new String("", text.c_str())) {}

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
void String::Accept(Visitor& visitor) { visitor.VisitString(*this); }

Punkt::Punkt(const char* memberName)
    : NullableMember(memberName), point(AllUnknown(new TRPoint3d()))
{
}
Punkt::Punkt(double x, double y, double z, const char* memberName)
    : NullableMember(memberName), point(AllUnknown(new TRPoint3d(x, y, z)))
{
}
std::string Punkt::GetAllAsString() const
{
    return NumberText(point->GetX()) + ", " + NumberText(point->GetY()) + ", " + NumberText(point->GetZ());
}
void Punkt::Accept(Visitor& visitor) { visitor.VisitPunkt(*this); }

Real::Real(double v, const char* memberName) : NullableMember(memberName), value(v) {}
std::string Real::GetAllAsString() const { return NumberText(value); }
void Real::Accept(Visitor& visitor) { visitor.VisitReal(*this); }
int32_t Real::GetRoundedInt() const
{
    // The kernel's integers are 32 bits: values beyond them saturate, and a NaN counts as 0.
    if (std::isnan(value)) {
        return 0;
    }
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
    std::string text = "[";
    for (size_t i = 0; i < elements.size(); ++i) {
        text += (i == 0 ? "" : ", ") + elements[i]->GetAllAsString();
    }
    return text + "]";
}

void ArrayMem::Accept(Visitor& visitor) { visitor.VisitArrayMem(*this); }

Members* ArrayMem::GetMember(int index) const
{
    if (index < 0 || index >= NofElements()) {
        throw new TRException("Array index " + std::to_string(index) + " is out of range: the array has " +
                              std::to_string(NofElements()) + " elements.");
    }
    return elements[static_cast<size_t>(index)].GetMember();
}

void ArrayMem::InsertMember(Members* member) { elements.emplace_back(member); }

AId::AId(const char* memberName) : NullableMember(memberName), id(NewNullId()) {}
AId::AId(const UnknownPTR<TRId>& value, const char* memberName) : NullableMember(memberName), id(value) {}
std::string AId::GetAllAsString() const { return id.IsNull() ? "" : std::to_string(id->GetTRId()); }
void AId::Accept(Visitor& visitor) { visitor.VisitAId(*this); }

ObjectMem::ObjectMem(const char* memberName) : Members(memberName), id(NewNullId()) {}
ObjectMem::ObjectMem(const UnknownPTR<TRId>& value, const char* memberName) : Members(memberName), id(value) {}
std::string ObjectMem::GetAllAsString() const { return id.IsNull() ? "" : std::to_string(id->GetTRId()); }
void ObjectMem::Accept(Visitor& visitor) { visitor.VisitObjectMem(*this); }

NullMem::NullMem()
{
    // The shared instance keeps one reference of its own, so no handle ever frees it.
    AddRef();
}

NullMem* NullMem::GetInstance()
{
    static NullMem* instance = new NullMem();
    return instance;
}

void NullMem::Accept(Visitor& visitor) { visitor.VisitNullMem(*this); }

}  // namespace Tarvel

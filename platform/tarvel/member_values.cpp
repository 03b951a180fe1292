/*
 * Makes kernel members on the heap and returns them in AllMemb handles. Array-like kinds and
 * references into a solid share a template each, and the unnamed overloads forward to the named
 * ones with an empty name. Where filling a member can run other code, the handle usually takes it
 * first, so that an exception does not leave it behind. Nulled differs from the rest: it makes
 * nothing and changes the member it is given.
 */
#include "member_values.h"

#include <stdexcept>

#include "host/database.h"

namespace TarvelApp::Build {

namespace {

// Inserts the elements in the order given; an empty vector gives an empty array. The raw pointer
// stays usable through the loop because the handle already keeps the array alive.
template <class ArrayKind> AllMemb MakeArray(const std::string& name, const std::vector<AllMemb>& elements)
{
    auto* array = new ArrayKind(name.c_str());
    AllMemb held(array);
    for (const AllMemb& element : elements) {
        array->InsertMember(element.GetMember());
    }
    return held;
}

// Writes the number into the id object the new member's reference already has, instead of putting
// another id in its place.
template <class ReferenceKind> AllMemb MakeReference(const std::string& name, int32_t referenced)
{
    auto* member = new ReferenceKind(name.c_str());
    AllMemb held(member);
    member->GetReference()->referencedId->SetTRId(referenced);
    return held;
}

}  // namespace

// Each call makes a separate TRId, so two members built for the same number do not share an id
// object.
UnknownPTR<TRId> IdOf(int32_t number)
{
    return UnknownPTR<TRId>(AllUnknown(new TRId(number)));
}

AllMemb Text(const std::string& name, const std::string& value)
{
    return AllMemb(new String(name, value));
}
AllMemb Text(const std::string& value)
{
    return Text("", value);
}

AllMemb Number(const std::string& name, double value)
{
    // Real takes the value before the name, the reverse of String above.
    return AllMemb(new Real(value, name.c_str()));
}
AllMemb Number(double value)
{
    return Number("", value);
}

AllMemb Point(const std::string& name, double x, double y, double z)
{
    return AllMemb(new Punkt(x, y, z, name.c_str()));
}
AllMemb Point(double x, double y, double z)
{
    return Point("", x, y, z);
}

AllMemb Id(const std::string& name, int32_t number)
{
    return AllMemb(new AId(IdOf(number), name.c_str()));
}
AllMemb Id(int32_t number)
{
    return Id("", number);
}

AllMemb Array(const std::string& name, const std::vector<AllMemb>& elements)
{
    return MakeArray<ArrayMem>(name, elements);
}
AllMemb Array(const std::vector<AllMemb>& elements)
{
    return Array("", elements);
}

AllMemb Code(const std::string& name, const std::string& code, long typ)
{
    auto* member = new CodeMem(typ, name.c_str());
    AllMemb held(member);
    member->SetWert(code, false);
    return held;
}

// The class name is stored as given and not compared with the class of the numbered object;
// keeping the two consistent is up to the caller.
AllMemb TypedId(const std::string& name, const std::string& className, int32_t number)
{
    auto* member = new TypeSafeId(name.c_str());
    member->SetClassName(className);
    member->SetId(IdOf(number));
    return AllMemb(member);
}

AllMemb FileReference(const std::string& name, const std::string& file, const std::string& pathMember,
                      const std::string& objectName, int32_t number)
{
    auto* member = new ObjectRef(name.c_str());
    member->file.Set(file);
    member->pathMember.Set(pathMember);
    member->objectName.Set(objectName);
    member->id = IdOf(number);
    return AllMemb(member);
}

AllMemb FaceRef(const std::string& name, int32_t referenced, const TRPoint3d& facePoint, const TRVector3d& faceVector)
{
    AllMemb held = MakeReference<FaceRefMem>(name, referenced);
    // The cast holds because MakeReference has just made this member as a FaceRefMem. Point and
    // vector are written as given, without normalizing: a vector (0, 0, 2) is passed on with
    // length 2.
    const UnknownPTR<TRFaceRef> face = static_cast<FaceRefMem*>(held.GetMember())->GetFaceRef();
    face->point->Set(facePoint.GetX(), facePoint.GetY(), facePoint.GetZ());
    face->vector->Set(faceVector.GetX(), faceVector.GetY(), faceVector.GetZ());
    return held;
}

AllMemb EdgeRef(const std::string& name, int32_t referenced)
{
    return MakeReference<EdgeRefMem>(name, referenced);
}

AllMemb VertexRef(const std::string& name, int32_t referenced)
{
    return MakeReference<VertexRefMem>(name, referenced);
}

AllMemb DBArray(const std::string& name, const std::vector<AllMemb>& elements)
{
    return MakeArray<DBArrayMem>(name, elements);
}

AllMemb IdMap(const std::string& name, const std::vector<std::pair<int32_t, int32_t>>& pairs)
{
    auto* member = new ObjectIdMap(name.c_str());
    for (const auto& [from, to] : pairs) {
        // Pairs keep their order and duplicates stay: {5, 9} and {5, 12} become two entries, both
        // from 5.
        member->pairs.emplace_back(IdOf(from), IdOf(to));
    }
    return AllMemb(member);
}

AllMemb CoordSys(const std::string& name, const TRPoint3d& origin, const TRVector3d& xAxis, const TRVector3d& yAxis,
                 const TRVector3d& zAxis)
{
    auto* member = new CoordSysMem(name.c_str());
    member->matrix->SetOriginAndAxes(origin, xAxis, yAxis, zAxis);
    return AllMemb(member);
}

// Sets the mark on the passed member itself, not on a copy, so the caller sees it null through its
// own handle too. A null pointer from GetMember also ends in the exception, since dynamic_cast
// turns null into null.
AllMemb Nulled(const AllMemb& member)
{
    auto* nullable = dynamic_cast<NullableMember*>(member.GetMember());
    if (nullable == nullptr) {
        throw std::invalid_argument("Build::Nulled needs a member of a kind that can be null");
    }
    nullable->SetNull(true);
    return member;
}

AllMemb User(const std::string& name, const std::function<void(StandIn::SampleUserMember&)>& fill)
{
    auto* member = new StandIn::SampleUserMember(name.c_str());
    AllMemb held(member);
    // The default argument is an empty std::function, and calling that would throw
    // std::bad_function_call.
    if (fill) {
        fill(*member);
    }
    return held;
}

}  // namespace TarvelApp::Build

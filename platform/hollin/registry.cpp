// The kernel's type registry, created on first use so that modules may register from their
// static initialisers before the kernel has run any code of its own.
#include <map>

#include "host/database.h"
#include "host/db_reference.h"
#include "host/geometry.h"
#include "host/materials.h"
#include "host/member_kinds.h"
#include "host/objects.h"
#include "host/services.h"
#include "stand_in_hooks.h"

namespace Tarvel {

namespace {

// The level of the message log's warnings.
constexpr int kWarningLevel = 1;

// One registered type. The description stands before the name, as in the table below and in Item's
// parameters; the name is what TypName puts into type errors.
struct Entry {
    UnknownRegistry::Factory factory;
    std::string description;
    std::string name;
};

template <class T>
Unknown* Make()
{
    return new T();
}

// A null member of its own, which the registry hands out instead of the shared instance.
class FreshNullMem final : public NullMem {
public:
    // False leaves out the shared instance's extra reference, so this object is freed with its
    // last holder.
    FreshNullMem() : NullMem(false) {}
};

// A factory is called without arguments, so the kind is fixed at compile time and each kind gets a
// function of its own.
template <TRDbReference::Kind kind>
Unknown* MakeReference()
{
    return new TRDbReference(kind);
}

std::map<long, Entry>& Registry()
{
    static std::map<long, Entry> registry = {
        {kStringTyp, {&Make<String>, "Text member", "String"}},
        {kPunktTyp, {&Make<Punkt>, "Point member", "Punkt"}},
        {kRealTyp, {&Make<Real>, "Number member", "Real"}},
        {kObjectMemTyp, {&Make<ObjectMem>, "Child object member", "ObjectMem"}},
        {kCodeTyp, {[]() -> Unknown* { return new CodeMem(kCodeTyp); }, "Code member", "Code"}},
        {kObjectCodeTyp,
         {[]() -> Unknown* { return new CodeMem(kObjectCodeTyp); }, "Object code member", "ObjectCode"}},
        {kArrayMemTyp, {&Make<ArrayMem>, "Array member", "ArrayMem"}},
        {kAIdTyp, {&Make<AId>, "Object id member", "AId"}},
        {kDBArrayMemTyp, {&Make<DBArrayMem>, "Database array member", "DBArrayMem"}},
        {kObjectIdMapTyp, {&Make<ObjectIdMap>, "Object id map member", "ObjectIdMap"}},
        {kNullMemTyp, {&Make<FreshNullMem>, "Null member", "NullMem"}},
        {kTRIdTyp, {&Make<TRId>, "Object id", "TRId"}},
        {kTRPoint3dTyp, {&Make<TRPoint3d>, "Point", "TRPoint3d"}},
        {kTRVector3dTyp, {&Make<TRVector3d>, "Vector", "TRVector3d"}},
        {kTRMatrix3dTyp, {&Make<TRMatrix3d>, "Coordinate system", "TRMatrix3d"}},
        {kTRObjectTyp, {&Make<TRObject>, "Object", "TRObject"}},
        {kTRMaterialInfoTyp, {&Make<TRMaterialInfo>, "Material", "TRMaterialInfo"}},
        {kTRTextureMatInfoTyp, {&Make<TRTextureMatInfo>, "Texture material", "TRTextureMatInfo"}},
        {kTRColorMatInfoTyp, {&Make<TRColorMatInfo>, "Colour material", "TRColorMatInfo"}},
        {kTRLinetypeMatInfoTyp, {&Make<TRLinetypeMatInfo>, "Line-type material", "TRLinetypeMatInfo"}},
        {kFaceRefMemTyp, {&Make<FaceRefMem>, "Face reference member", "FaceRefMem"}},
        {kEdgeRefMemTyp, {&Make<EdgeRefMem>, "Edge reference member", "EdgeRefMem"}},
        {kVertexRefMemTyp, {&Make<VertexRefMem>, "Vertex reference member", "VertexRefMem"}},
        {kCadEntityTyp, {&Make<AbstractCADEntity>, "CAD entity", "AbstractCADEntity"}},
        {kObjectRefTyp, {&Make<ObjectRef>, "Object reference member", "ObjectRef"}},
        {kCoordSysMemTyp, {&Make<CoordSysMem>, "Coordinate system member", "CoordSysMem"}},
        {kTypeSafeIdTyp, {&Make<TypeSafeId>, "Typed object id member", "TypeSafeId"}},
        {kTRDbFaceRefTyp, {&MakeReference<TRDbReference::FaceKind>, "Face reference", "TRDbFaceRef"}},
        {kTRDbEdgeRefTyp, {&MakeReference<TRDbReference::EdgeKind>, "Edge reference", "TRDbEdgeRef"}},
        {kTRDbVertexRefTyp, {&MakeReference<TRDbReference::VertexKind>, "Vertex reference", "TRDbVertexRef"}},
        {StandIn::SampleUserMember::kTyp,
         {&Make<StandIn::SampleUserMember>, "User member of the stand-in's tests and sample drawing",
          "SampleUserMember"}},
    };
    return registry;
}

// Every number that Item registered, in order, for the modules' records of their registrations.
std::vector<long>& RegistrationLog()
{
    static std::vector<long> log;
    return log;
}

const Entry* Find(long number)
{
    // The pointer stays valid while other types come and go, because a map does not move its
    // entries; it ends when this entry is erased.
    auto found = Registry().find(number);
    return found == Registry().end() ? nullptr : &found->second;
}

// The message log's warning for a registration that is refused.
long Refuse(long number, const std::string& name, const std::string& why)
{
    VerboseInterface::AddMessage("The registration of type " + std::to_string(number) + " (\"" + name +
                                     "\") is refused: " + why + ".",
                                 kWarningLevel);
    return 0;
}

} // namespace

Unknown* UnknownRegistry::Generate(long number, bool)
{
    const Entry* entry = Find(number);
    // An unregistered number gives null and no exception, so the caller has to check.
    return entry != nullptr ? entry->factory() : nullptr;
}

long UnknownRegistry::Item(long number, Factory factory, std::string description, std::string name, bool)
{
    if (factory == nullptr) {
        return Refuse(number, name, "it has no factory");
    }
    // The first registration wins: a second one for the same number leaves the existing factory
    // and names untouched.
    if (const Entry* taken = Find(number)) {
        return Refuse(number, name, "the number is already registered for \"" + taken->name + "\"");
    }
    Registry().emplace(number, Entry{factory, std::move(description), std::move(name)});
    // Logged only after success. A refused number in the log would let a module's
    // ModuleRegistrations erase an entry that belongs to someone else.
    RegistrationLog().push_back(number);
    return number;
}

std::string UnknownRegistry::TypName(long number)
{
    const Entry* entry = Find(number);
    return entry != nullptr ? entry->name : std::string();
}

std::string UnknownRegistry::Description(long number)
{
    const Entry* entry = Find(number);
    return entry != nullptr ? entry->description : std::string();
}

namespace StandIn {

TypeOverride::TypeOverride(long number, UnknownRegistry::Factory factory) : number_(number), previous_(nullptr)
{
    // For an unregistered number the lookup creates an empty entry with a null factory, and that
    // null later tells the destructor to remove the entry. A registered type keeps its name and
    // description. Overrides of one number must end in reverse order: if the outer one saved A and
    // set B, the inner one saves B and sets C, and ending the inner one first brings back B and
    // then A.
    Entry& entry = Registry()[number];
    previous_ = entry.factory;
    entry.factory = factory;
}

TypeOverride::~TypeOverride()
{
    if (previous_ != nullptr) {
        Registry()[number_].factory = previous_;
    } else {
        Registry().erase(number_);
    }
}

// Only the log's length is kept, so registrations made earlier do not count as this module's.
ModuleRegistrations::ModuleRegistrations() : start_(RegistrationLog().size()) {}

ModuleRegistrations::~ModuleRegistrations()
{
    // Needed when nobody stopped the recording earlier; otherwise it does nothing and the numbers
    // already taken stand.
    StopRecording();
    for (const long number : numbers_) {
        // The log itself is not shortened, since other recorders hold positions in it.
        Registry().erase(number);
    }
}

void ModuleRegistrations::StopRecording()
{
    if (recording_) {
        const std::vector<long>& log = RegistrationLog();
        // With start 3 and five numbers in the log, this takes the entries at 3 and 4. Once the
        // flag is cleared, registrations that follow are not added to this module.
        numbers_.assign(log.begin() + static_cast<std::ptrdiff_t>(start_), log.end());
        recording_ = false;
    }
}

} // namespace StandIn

} // namespace Tarvel

// The kernel's type registry, created on first use so that modules may register from their
// static initialisers before the kernel has run any code of its own.
#include <map>

#include "host/database.h"
#include "host/db_reference.h"
#include "host/geometry.h"
#include "host/materials.h"
#include "host/member_kinds.h"
#include "host/objects.h"

namespace Tarvel {

namespace {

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
        {kObjectCodeTyp, {[]() -> Unknown* { return new CodeMem(kObjectCodeTyp); }, "Object code member",
                          "ObjectCode"}},
        {kArrayMemTyp, {&Make<ArrayMem>, "Array member", "ArrayMem"}},
        {kAIdTyp, {&Make<AId>, "Object id member", "AId"}},
        {kDBArrayMemTyp, {&Make<DBArrayMem>, "Database array member", "DBArrayMem"}},
        {kObjectIdMapTyp, {&Make<ObjectIdMap>, "Object id map member", "ObjectIdMap"}},
        {kNullMemTyp, {[]() -> Unknown* { return NullMem::GetInstance(); }, "Null member", "NullMem"}},
        {kTRIdTyp, {&Make<TRId>, "Object id", "TRId"}},
        {kTRPoint3dTyp, {&Make<TRPoint3d>, "Point", "TRPoint3d"}},
        {kTRVector3dTyp, {&Make<TRVector3d>, "Vector", "TRVector3d"}},
        {kTRMatrix3dTyp, {&Make<TRMatrix3d>, "Coordinate system", "TRMatrix3d"}},
        {kTRObjectTyp, {&Make<TRObject>, "Object", "TRObject"}},
        {kFaceRefMemTyp, {&Make<FaceRefMem>, "Face reference member", "FaceRefMem"}},
        {kEdgeRefMemTyp, {&Make<EdgeRefMem>, "Edge reference member", "EdgeRefMem"}},
        {kVertexRefMemTyp, {&Make<VertexRefMem>, "Vertex reference member", "VertexRefMem"}},
        {kTRMaterialInfoTyp, {&Make<TRMaterialInfo>, "Material", "TRMaterialInfo"}},
        {kTRTextureMatInfoTyp, {&Make<TRTextureMatInfo>, "Texture material", "TRTextureMatInfo"}},
        {kTRColorMatInfoTyp, {&Make<TRColorMatInfo>, "Colour material", "TRColorMatInfo"}},
        {kTRLinetypeMatInfoTyp, {&Make<TRLinetypeMatInfo>, "Line-type material", "TRLinetypeMatInfo"}},
        {271, {&Make<AbstractCADEntity>, "CAD entity", "AbstractCADEntity"}},
        {kObjectRefTyp, {&Make<ObjectRef>, "Object reference member", "ObjectRef"}},
        {kCoordSysMemTyp, {&Make<CoordSysMem>, "Coordinate system member", "CoordSysMem"}},
        {kTypeSafeIdTyp, {&Make<TypeSafeId>, "Typed object id member", "TypeSafeId"}},
        {kTRDbFaceRefTyp, {&MakeReference<TRDbReference::FaceKind>, "Face reference", "TRDbFaceRef"}},
        {kTRDbEdgeRefTyp, {&MakeReference<TRDbReference::EdgeKind>, "Edge reference", "TRDbEdgeRef"}},
        {kTRDbVertexRefTyp, {&MakeReference<TRDbReference::VertexKind>, "Vertex reference", "TRDbVertexRef"}},
    };
    return registry;
}

const Entry* Find(long number)
{
    auto found = Registry().find(number);
    return found == Registry().end() ? nullptr : &found->second;
}

}  // namespace

Unknown* UnknownRegistry::Generate(long number, bool)
{
    const Entry* entry = Find(number);
    return entry != nullptr ? entry->factory() : nullptr;
}

long UnknownRegistry::Item(long number, Factory factory, std::string description, std::string name, bool)
{
    Registry()[number] = Entry{factory, std::move(description), std::move(name)};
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

}  // namespace Tarvel

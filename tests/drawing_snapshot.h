/*
 * Walks the object map of the current database once and picks the fields to print for each entry
 * by its runtime type. The entry's map key opens its line, and small helpers append ids, graphic
 * settings and members to the same local stream, the member helper calling itself for array
 * elements. Nothing is kept between calls, so a caller takes one snapshot before an operation and
 * one after it and compares the two strings.
 */
#pragma once
// The whole of the current drawing as text: every database object with everything the object
// file carries of it (objects with their info, members at every depth and CAD-object ids,
// entities with their graphic and geometry, references with every field), one line each in id
// order, so that a test or a fuzz target can see that a failed import changed nothing at all.
#include <sstream>
#include <string>

#include "host/db_reference.h"
#include "host/graphic.h"
#include "host/materials.h"
#include "host/member_kinds.h"
#include "host/objects.h"
#include "host/services.h"

namespace TarvelApp {

namespace SnapshotDetail {

// Appends one field with a leading space: an id numbered 12 gives " parent=12", a null one "
// parent=-", so a cleared id never reads like a number.
inline void Id(std::ostream& out, const char* name, const Tarvel::UnknownPTR<Tarvel::TRId>& id)
{
    out << ' ' << name << '=' << (id.IsNull() ? std::string("-") : std::to_string(id->GetTRId()));
}

inline void Graphic(std::ostream& out, const Tarvel::TRGrObject& object)
{
    // The graphic info is dereferenced unchecked, so the object must have one. The material is
    // optional, and gaining or losing it changes the line by the whole material part.
    const Tarvel::TRGraphicInfo& graphic = *object.GetGraphicInfo();
    out << " graphic=" << graphic.GetVisible() << '/' << graphic.GetSelectable() << '/' << graphic.GetFileGraphics()
        << '/' << graphic.GetHighlightingStyle() << '/' << graphic.GetChordHeightTol() << '/' << graphic.GetAngleTol();
    if (const Tarvel::TRMaterialInfo* material = graphic.GetMaterialInfo()) {
        out << " material=" << material->GetType() << '/' << material->GetColor() << '/' << material->GetTransparency()
            << '/' << material->GetLayer() << '/' << material->GetContext() << '/' << material->GetLineWidth() << '/'
            << material->GetLinetype() << '/' << material->GetLinetypeName() << '/' << material->GetTexture();
    }
}

// Writes the member's own line, then its elements, each two spaces deeper: a top-level array
// stands at two spaces, its elements at four.
inline void Member(std::ostream& out, const Tarvel::Members& member, const std::string& indent)
{
    out << indent << member.GetTyp() << " \"" << member.GetName() << "\" \"" << member.GetAllAsString() << '"';
    Id(out, "parent", member.parentId);
    Id(out, "createdBy", member.createdById);
    out << " visible=" << member.visible << " prompt=\"" << member.prompt.CStr() << "\" expression=\""
        << member.expression.CStr() << "\" flags=" << member.flags;
    // These type tests are separate, not an else chain, so a member that passes several of them
    // gets the fields of each.
    if (const auto* nullable = dynamic_cast<const Tarvel::NullableMember*>(&member)) {
        out << " null=" << nullable->IsNull();
    }
    if (const auto* id = dynamic_cast<const Tarvel::AId*>(&member)) {
        Id(out, "id", id->id);
    }
    if (const auto* child = dynamic_cast<const Tarvel::ObjectMem*>(&member)) {
        Id(out, "id", child->id);
    }
    if (const auto* reference = dynamic_cast<const Tarvel::ReferenceMem*>(&member)) {
        // A member without a reference object prints no field here, while a reference object with
        // a null id prints "referenced=-", so the two states stay distinct.
        if (const Tarvel::TRReference* held = reference->reference.Get()) {
            Id(out, "referenced", held->referencedId);
        }
    }
    out << '\n';
    // The recursion ends at members that are no arrays and at empty arrays.
    if (const auto* array = dynamic_cast<const Tarvel::ArrayMem*>(&member)) {
        for (const Tarvel::Members* element : array->GetMembers()) {
            Member(out, *element, indent + "  ");
        }
    }
}

} // namespace SnapshotDetail

// A current drawing with a database must exist, since both are dereferenced unchecked.
inline std::string DrawingSnapshot()
{
    using namespace SnapshotDetail;
    std::ostringstream out;
    for (const auto& [number, held] : Tarvel::Grundklasse::GetZeichnung()->GetDatabase()->GetObjectMap()) {
        out << '#' << number;
        const Tarvel::Unknown* object = held.GetUnknown();
        if (const auto* treeObject = dynamic_cast<const Tarvel::TRObject*>(object)) {
            out << " object " << treeObject->GetClassName() << " \"" << treeObject->GetName()
                << "\" flags=" << treeObject->GetFlags();
            Id(out, "parent", treeObject->parentId);
            const Tarvel::TRMatrix3d& system = *treeObject->GetCoordSystem();
            // The casts give the four pointers one type, which the braced list needs for its
            // element type to be deduced.
            for (const Tarvel::TRCoordinates* axis :
                 {static_cast<const Tarvel::TRCoordinates*>(system.GetOrigin().Get()),
                  static_cast<const Tarvel::TRCoordinates*>(system.GetXAxis().Get()),
                  static_cast<const Tarvel::TRCoordinates*>(system.GetYAxis().Get()),
                  static_cast<const Tarvel::TRCoordinates*>(system.GetZAxis().Get())}) {
                out << " (" << axis->GetX() << ',' << axis->GetY() << ',' << axis->GetZ() << ')';
            }
            Graphic(out, *treeObject);
            out << " cad=";
            // The ids keep their stored order, so a reordering shows too; 7 and 9 give "cad=7,9,".
            for (const auto& id : treeObject->cadObjects) {
                out << id->GetTRId() << ',';
            }
            out << '\n';
            for (const Tarvel::Members* member : treeObject->GetMembers()) {
                Member(out, *member, "  ");
            }
        } else if (const auto* entity = dynamic_cast<const Tarvel::AbstractCADEntity*>(object)) {
            out << " entity type=" << entity->GetEntityType() << " geometry=\"" << entity->geometry.CStr() << "\"/"
                << entity->kernelType;
            Id(out, "owner", entity->ownerId);
            Graphic(out, *entity);
            out << '\n';
        } else if (const auto* reference = dynamic_cast<const Tarvel::TRDbReference*>(object)) {
            // Null and zero are the starting values, so the loop below prints nothing for a count
            // of zero.
            const int32_t* ids = nullptr;
            int count = 0;
            reference->GetRefIds(ids, count);
            out << " reference kind=" << reference->GetKind() << " operation=" << reference->GetOperationId()
                << " label=" << reference->GetLabel() << " part=" << reference->GetPartId()
                << " split=" << reference->GetSplitIndex() << '/' << reference->GetSplitParentId()
                << " solid=" << reference->solidIndex << " ids=";
            for (int at = 0; at < count; ++at) {
                out << ids[at] << ',';
            }
            out << '\n';
        } else {
            // Only the number and this word stand for any other type. A null pointer fails every
            // cast and ends here as well.
            out << " other\n";
        }
    }
    return out.str();
}

} // namespace TarvelApp

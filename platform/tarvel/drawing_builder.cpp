/*
 * Builds drawing fixtures directly in the kernel's current drawing, through small handles whose
 * calls can be chained. A DrawingBuilder comes first, since it resets the kernel; its Root and
 * Object then give handles from which children and entities are made. Each new object is added to
 * the current database and linked with its parent or owner in both directions.
 */
#include "drawing_builder.h"

#include <stdexcept>

#include "host/services.h"
#include "stand_in_hooks.h"

namespace TarvelApp {

TRDatabase& Database()
{
    TRZeichnung* drawing = Grundklasse::GetZeichnung();
    if (drawing == nullptr) {
        throw std::logic_error("the kernel has no drawing: build fixtures through a DrawingBuilder");
    }
    return *drawing->GetDatabase();
}

namespace {

// Rejects an empty handle before the callers change anything.
Members& HeldMember(const AllMemb& member)
{
    Members* held = member.GetMember();
    if (held == nullptr) {
        throw std::invalid_argument("ObjectBuilder::Member needs a handle that holds a member");
    }
    return *held;
}

}  // namespace

ObjectBuilder& ObjectBuilder::Member(const AllMemb& member)
{
    object_->AddMember(&HeldMember(member));
    return *this;
}

// The attributes are set on the member itself, not on a copy, so whoever else holds this member
// sees them too.
ObjectBuilder& ObjectBuilder::Member(const AllMemb& member, const MemberAttributes& attributes)
{
    Members& held = HeldMember(member);
    held.SetPrompt(attributes.prompt);
    // A code member keeps its code in its expression: no expression given leaves it.
    if (!attributes.expression.empty()) {
        held.SetExpression(attributes.expression);
    }
    held.SetVisible(attributes.visible);
    held.SetFlags(attributes.flags);
    return Member(member);
}

ObjectBuilder& ObjectBuilder::Flags(int32_t flags)
{
    object_->SetFlags(flags);
    return *this;
}

ObjectBuilder& ObjectBuilder::CoordSystem(const TRPoint3d& origin, const TRVector3d& xAxis, const TRVector3d& yAxis,
                                          const TRVector3d& zAxis)
{
    object_->GetCoordSystem()->SetOriginAndAxes(origin, xAxis, yAxis, zAxis);
    return *this;
}

// Returns a handle to the child, so a chain continues there: in part.Child(...).Member(...) the
// member goes to the child, not to part.
ObjectBuilder ObjectBuilder::Child(const std::string& className, const std::string& name)
{
    auto* child = new TRObject(className.c_str(), name.c_str());
    Database().AddObject(child);
    child->SetParentId(object_->GetId());
    object_->AddMember(new ObjectMem(child->GetId(), name.c_str()));
    return ObjectBuilder(*child);
}

EntityBuilder ObjectBuilder::Entity()
{
    auto* entity = new AbstractCADEntity();
    Database().AddObject(entity);
    entity->SetOwnerId(object_->GetId());
    object_->AddCADObjectId(entity->GetId());
    return EntityBuilder(*entity);
}

EntityBuilder& EntityBuilder::EntityType(int type)
{
    object_->SetEntityType(type);
    return *this;
}

EntityBuilder& EntityBuilder::Geometry(const std::string& text, int kernelType)
{
    // A false return becomes an exception, so a fixture does not silently go on without its
    // geometry.
    if (!object_->SetGeometryFromText(text, kernelType, 0, 1)) {
        throw std::invalid_argument("an entity's geometry needs a text");
    }
    return *this;
}

// The reset affects the whole kernel: constructing a second DrawingBuilder also replaces the
// drawing that the first one works on.
DrawingBuilder::DrawingBuilder()
{
    StandIn::ResetKernel();
}

// Looks the root up anew on each call, as the builder stores nothing; after another reset it gives
// the root of the new drawing.
ObjectBuilder DrawingBuilder::Root() const
{
    TRObject* root = Grundklasse::GetZeichnung()->GetRootId()->GetTRObject();
    if (root == nullptr) {
        throw std::logic_error("the drawing has no root object");
    }
    return ObjectBuilder(*root);
}

ObjectBuilder DrawingBuilder::Object(const std::string& className, const std::string& name) const
{
    return Root().Child(className, name);
}

DrawingBuilder& DrawingBuilder::Class(const std::string& className, const std::vector<std::string>& bases)
{
    StandIn::AddClass(className, bases);
    return *this;
}

}  // namespace TarvelApp

#pragma once
// States a drawing fixture in a few lines: objects with class, name, members, flags, coordinate
// systems and children, and the CAD entities they own.
//
//     DrawingBuilder drawing;                              // a fresh kernel and drawing
//     ObjectBuilder part = drawing.Object("TR_Part", "Plate")
//                              .Member(Build::Number("mass", 2.5), {.expression = "density * volume"})
//                              .Member(Build::Array("size", {Build::Number(120), Build::Number(80)}));
//     part.Child("TR_ExpressionSet", "Expressions");
//     part.Entity().EntityType(1);
//
// The builders are handles: copying one names the same kernel object. Everything they make
// belongs to the drawing's database.
#include <string>
#include <vector>

#include "host/graphic.h"
#include "host/objects.h"
#include "member_values.h"
#include "app_namespace.h"

namespace TarvelApp {

// The current drawing's database, which builders add to; a logic_error before any
// DrawingBuilder has made a drawing.
TRDatabase& Database();

class EntityBuilder;

// What a member carries beyond its value. An empty expression leaves the member's own (a code
// member's code).
struct MemberAttributes {
    std::string prompt = "";
    std::string expression = "";
    int32_t visible = 1;
    int32_t flags = 0;
};

// What every built database object offers: its id, and its graphic, which both objects and
// CAD entities carry.
template <class Self, class T>
class DbObjectBuilder {
public:
    T& Get() const { return *object_; }
    // A new handle to a copy of the object's id.
    UnknownPTR<TRId> Id() const { return object_->GetId()->GetCopy(); }
    int32_t IdNumber() const { return object_->GetTRDbId(); }

    // Appends a primitive to the object's graphic, which takes it over.
    Self& Primitive(TRGraphicPrimitive* primitive)
    {
        object_->GetGraphicInfo()->AddPrimitive(primitive);
        return static_cast<Self&>(*this);
    }
    Self& GraphicVisible(bool visible)
    {
        object_->GetGraphicInfo()->SetVisible(visible);
        return static_cast<Self&>(*this);
    }

protected:
    explicit DbObjectBuilder(T& object) : object_(AllUnknown(&object)) {}

    UnknownPTR<T> object_;
};

// Builds on one TRObject of the drawing.
class ObjectBuilder : public DbObjectBuilder<ObjectBuilder, TRObject> {
public:
    explicit ObjectBuilder(TRObject& object) : DbObjectBuilder(object) {}

    // Appends the member; the object shares the handle's member. The second form first sets
    // the member's attributes.
    ObjectBuilder& Member(const AllMemb& member);
    ObjectBuilder& Member(const AllMemb& member, const MemberAttributes& attributes);
    ObjectBuilder& Flags(int32_t flags);
    ObjectBuilder& CoordSystem(const TRPoint3d& origin, const TRVector3d& xAxis = TRVector3d(1, 0, 0),
                               const TRVector3d& yAxis = TRVector3d(0, 1, 0),
                               const TRVector3d& zAxis = TRVector3d(0, 0, 1));

    // A new object below this one: an ObjectMem member named after the child holds its id, and
    // its parent id names this object.
    ObjectBuilder Child(const std::string& className, const std::string& name);
    // A new CAD entity owned by this object: its id joins this object's CAD-object list, and its
    // owner id names this object.
    EntityBuilder Entity();
};

// Builds on one CAD entity of the drawing.
class EntityBuilder : public DbObjectBuilder<EntityBuilder, AbstractCADEntity> {
public:
    explicit EntityBuilder(AbstractCADEntity& entity) : DbObjectBuilder(entity) {}

    EntityBuilder& EntityType(int type);
    // The geometry as the modeller's text, of the kernel type given.
    EntityBuilder& Geometry(const std::string& text, int kernelType = 1);
};

// Resets the kernel and gives access to the fresh drawing.
class DrawingBuilder {
public:
    // A fresh kernel: a new drawing whose database holds only its root object, cleared records,
    // the built-in class table.
    DrawingBuilder();

    ObjectBuilder Root() const;
    // A new object below the root.
    ObjectBuilder Object(const std::string& className, const std::string& name) const;
    // Adds a class with its direct bases to the kernel's class table.
    DrawingBuilder& Class(const std::string& className, const std::vector<std::string>& bases);
};

}  // namespace TarvelApp

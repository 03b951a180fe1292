#pragma once
// The graphic of a graphic-bearing object: its info block and its primitives.
#include <vector>

#include "host/unknown_ptr.h"

namespace Tarvel {

class Visitor;

// Base of every graphic primitive.
class TRGraphicPrimitive : public Unknown {
public:
    virtual void Accept(Visitor& visitor) = 0;
};

// The graphic of one object: display state and the primitives, in order.
class TRGraphicInfo : public Unknown {
public:
    bool GetVisible() const { return visible; }
    void SetVisible(bool value) { visible = value; }
    int NofPrimitives() const { return static_cast<int>(primitives.size()); }
    // Appends the primitive; the graphic takes a reference to it.
    void AddPrimitive(TRGraphicPrimitive* primitive);
    // Visits the graphic, then each primitive in order.
    void Accept(Visitor& visitor);

    bool visible = true;
    std::vector<UnknownPTR<TRGraphicPrimitive>> primitives;
};

}  // namespace Tarvel

#pragma once
#include "host/graphic_sort_visitor.h"

namespace Tarvel {

// Sorts a graphic's primitives into a converter's sort visitor for one conversion and empties its
// lists again when the conversion ends, by return or by exception: the lists point into the
// graphic, which the next conversion must not see.
class SortedPrimitives {
public:
    SortedPrimitives(GraphicPrimitiveSortVisitor& visitor, TRGraphicInfo& graphicInfo) : visitor_(visitor)
    {
        visitor_.VisitTRGraphicInfo(&graphicInfo);
    }
    SortedPrimitives(const SortedPrimitives&) = delete;
    SortedPrimitives& operator=(const SortedPrimitives&) = delete;
    ~SortedPrimitives() { visitor_.Clear(); }

private:
    GraphicPrimitiveSortVisitor& visitor_;
};

} // namespace Tarvel

#pragma once
// What the sample drawing adds so that its object file shows every kind the format writes: member
// kinds and states the other sample parts lack, CAD objects of every material type, a marked
// CAD object and one that names no object, and the database references of a part.
#include <cstdint>

#include "drawing_builder.h"

namespace TarvelApp {

struct SampleObjectFile {
    int32_t part;          // the part that holds all of it
    int32_t markedEntity;  // a CAD entity that carries the kernel's mark
    int32_t faceReference; // references whose part is `part`, of the three kinds the format reads back
    int32_t edgeReference;
    int32_t vertexReference;
    int32_t labelZeroReference; // a face reference of label 0, whose referenced ids are [-1]
};

// Adds the part below `assemblyRoot`.
SampleObjectFile AddSampleObjectFile(ObjectBuilder& assemblyRoot);

} // namespace TarvelApp

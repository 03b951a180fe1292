#pragma once
// The graphic of the sample drawing: a bearing block whose solid faces come from an extrusion, a
// constant-radius fillet and a chamfer (split off one another), with its edges and corners, a
// sketch with lines and arcs of every kind, and reference geometry with named points and axes, a
// cone, a text label and a coordinate system, in colour and line-type materials.
#include <cstdint>

#include "drawing_builder.h"

namespace TarvelApp {

// The id numbers of the graphic's objects, for tests that look at them.
struct SampleGraphic {
    int32_t part;
    int32_t solidEntity;
    int32_t sketchEntity;
    int32_t referenceEntity;
    int32_t extrusion;
    int32_t fillet;
    int32_t chamfer;
    // The side face of the extrusion, the fillet face split off it, and the chamfer face split off
    // the fillet face.
    int32_t sideFace;
    int32_t filletFace;
    int32_t chamferFace;
};

// Adds the bearing block as a part below `assemblyRoot`, and its operations' classes to the
// kernel's class table.
SampleGraphic AddSampleGraphic(DrawingBuilder& drawing, ObjectBuilder& assemblyRoot);

}  // namespace TarvelApp

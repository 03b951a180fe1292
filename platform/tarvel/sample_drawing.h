#pragma once
// The built-in sample drawing of the kernel application: a small product structure whose
// members cover every member kind and whose names carry non-ASCII letters (UTF-8), so every
// export shows that kernel texts survive byte for byte.
#include <cstdint>

namespace TarvelApp {

// The id numbers of the sample's main objects, for tests that look at them.
struct SampleDrawing {
    int32_t assemblyRoot;
    int32_t assembly;
    int32_t basePlate;
    int32_t flangeNut;
    int32_t basePlateReference;
    int32_t flangeNutReference;
    int32_t basePlateEntity;
    int32_t flangeNutEntity;
    // Graphic that the graphic export shows only when asked: a hidden body, and an object that
    // carries graphic without a CAD entity.
    int32_t hiddenEntity;
    int32_t annotation;
    // The part whose members, CAD objects and database references show the rest of what an
    // object file can hold (sample_object_file.h).
    int32_t objectFilePart;

    // Resets the kernel and builds the sample drawing in the fresh drawing.
    static SampleDrawing Build();
};

}  // namespace TarvelApp

#pragma once

namespace Tarvel {

// A colour component from 0 to 1 as a byte value (0 to 255 for components in range), rounded half
// away from zero: the "color" of the graphic JSON's material block, and the colour bytes of Draco
// meshes.
int ColorByte(double component);

} // namespace Tarvel

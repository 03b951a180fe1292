#pragma once
// Narrow JSON keys that more than one part of the plug-in writes or reads.

namespace Tarvel {

// The coordinates of a point, as the safe API passes and returns kernel points.
inline constexpr char kPointXKey[] = "x";
inline constexpr char kPointYKey[] = "y";
inline constexpr char kPointZKey[] = "z";

} // namespace Tarvel

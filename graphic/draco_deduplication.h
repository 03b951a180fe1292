#pragma once
// The deduplication that the combined draco mesh goes through before it is encoded.
#include "graphic/draco.h"

namespace Tarvel {

// Leaves the mesh as draco's own DeduplicateAttributeValues and DeduplicatePointIds leave it, so
// that the encoder writes the same bytes, at a cost per point that stays the same however large
// the mesh: draco's hash maps grow slower than linearly at millions of points. Equal values of an
// attribute (the same bytes) become one value, numbered in the order of their first point; the
// 64-bit attribute values, which draco does not deduplicate, stay as they are. Then, when every
// attribute has shared values, points that share all their values become one point, numbered in
// the order of their first occurrence, and the faces follow. The attributes must still map their
// points one to one, as the combined mesh is built.
void DeduplicateAsDracoDoes(draco::Mesh& mesh);

} // namespace Tarvel

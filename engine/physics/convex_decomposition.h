#pragma once

#include <span>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// Splits a simple polygon outline (either winding, no self-crossings) into convex pieces of at
// most `maxVertices` points each: ear clipping, then merging neighbouring triangles while the
// union stays convex. Returns false for fewer than three distinct points or an outline that
// crosses itself; `out` then holds nothing.
bool decomposeConvex(std::span<const Vec2> outline, int maxVertices,
                     std::vector<std::vector<Vec2>>& out);

// Whether the outline (either winding) is convex.
[[nodiscard]] bool isConvex(std::span<const Vec2> outline);

}  // namespace engine

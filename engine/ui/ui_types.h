/*
 * Gives the UI its basic rectangle, text-anchor and colour arithmetic. UiRect has y up and counts
 * all four edges as inside, while the SDL_FRect helpers leave out the right and bottom edges.
 */
#pragma once

#include <SDL.h>

#include <algorithm>

#include "engine/core/math.h"

namespace engine {

// A rectangle in canvas units with y up: (x, y) is the bottom-left corner.
struct UiRect {
    float x = 0, y = 0, w = 0, h = 0;

    [[nodiscard]] constexpr float xMax() const { return x + w; }
    [[nodiscard]] constexpr float yMax() const { return y + h; }
    [[nodiscard]] constexpr Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    [[nodiscard]] constexpr bool contains(Vec2 p) const {
        return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h;
    }
    constexpr bool operator==(const UiRect&) const = default;
};

// Nine ways to place text in its rectangle.
enum class TextAnchor : int {
    // The order is used as arithmetic, three per row: MiddleRight is 5, so 5 % 3 = 2 gives 1
    // across and 5 / 3 = 1 gives 0.5 down.
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
// 0, 0.5 or 1 across; 0, 0.5 or 1 down from the top.
[[nodiscard]] constexpr float anchorX(TextAnchor a) {
    return static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
}
[[nodiscard]] constexpr float anchorY(TextAnchor a) {
    return static_cast<float>(static_cast<int>(a) / 3) * 0.5f;
}

[[nodiscard]] inline bool pointIn(const SDL_FRect& r, Vec2 p) {
    return p.x >= r.x && p.x < r.x + r.w && p.y >= r.y && p.y < r.y + r.h;
}
[[nodiscard]] inline SDL_FRect intersect(const SDL_FRect& a, const SDL_FRect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
// Strict comparisons, so rectangles that only share an edge do not overlap.
[[nodiscard]] inline bool overlaps(const SDL_FRect& a, const SDL_FRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
[[nodiscard]] constexpr Color multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace engine

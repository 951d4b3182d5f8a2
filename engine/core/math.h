/*
 * Provides small float value types for 2D and 3D vectors, colours and boxes, plus free functions
 * that blend or step between values. Arithmetic returns new values, and only the compound
 * assignment operators change their object. The types build on one another: Vec2 widens to Vec3,
 * Bounds holds two Vec3, and the Color blend applies the scalar lerp per channel. Nothing here
 * keeps shared state, so calls may come in any order.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Compares components exactly, with no tolerance, so results of different roundings can
    // differ; use distance() against a small limit for nearness.
    constexpr bool operator==(const Vec2&) const = default;

    [[nodiscard]] float length() const { return std::sqrt(x * x + y * y); }
    [[nodiscard]] constexpr float lengthSquared() const { return x * x + y * y; }
    // Vectors no longer than 1e-9 give the zero vector, which avoids dividing by zero. {3, 4} has
    // length 5 and gives {0.6, 0.8}.
    [[nodiscard]] Vec2 normalized() const {
        const float l = length();
        return l > 1e-9f ? Vec2{x / l, y / l} : Vec2{};
    }
    [[nodiscard]] static float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
    [[nodiscard]] static constexpr float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: widening like the game expects

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vec3& operator-=(Vec3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vec3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr bool operator==(const Vec3&) const = default;

    [[nodiscard]] constexpr Vec2 xy() const { return {x, y}; }
    [[nodiscard]] float length() const { return std::sqrt(x * x + y * y + z * z); }
    [[nodiscard]] static float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
    [[nodiscard]] static constexpr Vec3 scale(Vec3 a, Vec3 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    [[nodiscard]] static constexpr Vec3 one() { return {1, 1, 1}; }
};

// Colour with straight (not premultiplied) alpha, each channel 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr bool operator==(const Color&) const = default;
    [[nodiscard]] constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    [[nodiscard]] static constexpr Color white() { return {1, 1, 1, 1}; }
    [[nodiscard]] static constexpr Color black() { return {0, 0, 0, 1}; }
    [[nodiscard]] static constexpr Color clear() { return {0, 0, 0, 0}; }
    // Maps 0..255 to 0..1, so 51 becomes 0.2. Channels are not clamped: 510 would give 2.
    [[nodiscard]] static constexpr Color rgba8(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
};

// Axis-aligned box given by centre and half-size, as the game's bounds checks use it.
struct Bounds {
    Vec3 center;
    Vec3 extents;

    [[nodiscard]] constexpr Vec3 min() const { return center - extents; }
    [[nodiscard]] constexpr Vec3 max() const { return center + extents; }
    [[nodiscard]] constexpr Vec3 size() const { return extents * 2.0f; }
    // Edges count as inside and z is not tested. With centre x 2 and half-size 1, x from 1 to 3
    // passes.
    [[nodiscard]] constexpr bool contains(Vec3 p) const {
        return p.x >= center.x - extents.x && p.x <= center.x + extents.x &&
               p.y >= center.y - extents.y && p.y <= center.y + extents.y;
    }
    // 2D overlap (z is ignored: sorting depth, not space).
    [[nodiscard]] constexpr bool intersects(const Bounds& o) const {
        // Boxes that merely touch also overlap: half-widths 1 and 2 meet when the centres are 3
        // apart.
        return std::abs(center.x - o.center.x) <= extents.x + o.extents.x &&
               std::abs(center.y - o.center.y) <= extents.y + o.extents.y;
    }
    // Expects lo <= hi on each axis, since a negative half-size makes contains() reject every
    // point. From {0, 0} to {4, 2} gives centre {2, 1} and extents {2, 1}.
    static constexpr Bounds fromMinMax(Vec3 lo, Vec3 hi) {
        return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
    }
};

// t is not clamped, so values outside 0..1 extrapolate: lerp(0, 10, 1.5) is 15. Pass t through
// clamp01() to stay between the ends.
[[nodiscard]] constexpr float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
// NaN fails both comparisons and is returned unchanged.
[[nodiscard]] constexpr float clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}
[[nodiscard]] constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}
[[nodiscard]] constexpr Color lerp(Color a, Color b, float t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}
// Lands exactly on the target instead of overshooting: from 0 to 10 by 3, repeated calls give 3,
// 6, 9, 10. A negative maxDelta moves away from the target.
[[nodiscard]] inline float moveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
[[nodiscard]] inline Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta) {
    const Vec3 d = target - current;
    const float dist = d.length();
    // The second test matters when maxDelta is negative: without it, a zero distance would reach
    // the division below.
    if (dist <= maxDelta || dist < 1e-9f) return target;
    // Scales the whole offset so the step has length maxDelta, z included. From the origin to {3,
    // 4, 0} by 1, the factor is 0.2 and the result {0.6, 0.8, 0}.
    return current + d * (maxDelta / dist);
}

}  // namespace engine

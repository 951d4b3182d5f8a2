#pragma once

#include <limits>

#include "engine/core/math.h"

namespace engine {

// Moves `current` towards `target` like a critically damped spring that reaches it in about
// `smoothTime` seconds, carrying its speed between calls in `velocity`. The step never
// overshoots the target, a zero or negative `dt` leaves everything as it is, and `maxSpeed`
// caps how fast it may move. `smoothTime` below 1e-4 s is treated as 1e-4 s.
[[nodiscard]] float smoothDamp(float current, float target, float& velocity, float smoothTime,
                               float dt,
                               float maxSpeed = std::numeric_limits<float>::infinity()) noexcept;

// The same for each axis of a point, with the speed cap on the length of the movement.
[[nodiscard]] Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt,
                              float maxSpeed = std::numeric_limits<float>::infinity()) noexcept;

}  // namespace engine

#include "engine/core/smooth_damp.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kMinSmoothTime = 1e-4f;

// The spring's decay over one step: a Pade-style approximation of exp(-omega dt) that keeps
// the step stable for any dt (the classic game-programming form).
float decayOf(float omega, float dt) {
    const float x = omega * dt;
    return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
}

}  // namespace

float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt,
                 float maxSpeed) noexcept {
    if (!(dt > 0)) return current;
    smoothTime = std::max(kMinSmoothTime, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float decay = decayOf(omega, dt);
    float change = current - target;
    const float maxChange = maxSpeed * smoothTime;
    change = std::clamp(change, -maxChange, maxChange);
    const float goal = current - change;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = goal + (change + temp) * decay;
    // Arriving: stop at the target rather than swing past it.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = 0;
    }
    return out;
}

Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt,
                float maxSpeed) noexcept {
    if (!(dt > 0)) return current;
    smoothTime = std::max(kMinSmoothTime, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float decay = decayOf(omega, dt);
    Vec3 change = current - target;
    const float maxChange = maxSpeed * smoothTime;
    const float length = change.length();
    if (length > maxChange && length > 0) change = change * (maxChange / length);
    const Vec3 goal = current - change;
    const Vec3 temp = (velocity + change * omega) * dt;
    velocity = (velocity - temp * omega) * decay;
    Vec3 out = goal + (change + temp) * decay;
    // Arriving: stop at the target rather than swing past it.
    const Vec3 toTarget = target - current;
    const Vec3 past = out - target;
    if (toTarget.x * past.x + toTarget.y * past.y + toTarget.z * past.z > 0) {
        out = target;
        velocity = Vec3{};
    }
    return out;
}

}  // namespace engine

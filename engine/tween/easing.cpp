/*
 * Turns linear progress into eased progress with closed formulas that keep no state. The ends are
 * settled first, so the formulas see only values strictly between 0 and 1. Power and bounce curves
 * share helpers, and their out and in-out forms are mirrored or rescaled copies of one base shape.
 * Results may leave the 0 to 1 range for the back and elastic curves, so a caller must not use
 * them as an index or a clamped fraction.
 */
#include "engine/tween/easing.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kPiF = 3.14159265358979323846f;
constexpr float kBack = 1.70158f;  // 10 % overshoot
// Each half of the in-out curve is scaled by 1/2, so the larger factor is needed to keep the
// overshoot near 10 %.
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElastic = 2 * kPiF / 3;  // period 0.3
// One sine cycle spans 4.5 / 20 = 0.225 of t.
constexpr float kElasticInOut = 2 * kPiF / 4.5f;

// Four parabola pieces that touch 1 where they meet; the dips between them are 1/4, 1/16 and 1/64
// deep. For t = 0.5 the second piece applies: t becomes -1/22, giving 0.015625 + 0.75 = 0.765625.
float outBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float power(float t, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i)
        r *= t;
    return r;
}

float inPower(float t, int n) {
    return power(t, n);
}
// The in curve turned half a circle about the middle: t = 0.5 with n = 3 gives 1 - 0.125 = 0.875.
float outPower(float t, int n) {
    return 1 - power(1 - t, n);
}
// With n = 3, t = 0.25 gives 4 * 0.015625 = 0.0625 and t = 0.75 gives 1 - 0.125 / 2 = 0.9375; both
// halves meet at 0.5.
float inOutPower(float t, int n) {
    // 2^(n-1) t^n on the first half, mirrored on the second.
    return t < 0.5f ? power(2, n - 1) * power(t, n) : 1 - power(-2 * t + 2, n) / 2;
}

}  // namespace

float evaluateEase(Ease ease, float t) {
    // The ends are exact whatever the formula gives there (expo and elastic do not quite reach
    // them), so a finished tween lands on its target with no drift.
    if (!(t > 0)) return 0;  // also NaN
    // Without this, OutExpo would end at 1 - 2^-10, about 0.999.
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPiF / 2);
        case Ease::OutSine:
            return std::sin(t * kPiF / 2);
        case Ease::InOutSine:
            return -(std::cos(kPiF * t) - 1) / 2;
        case Ease::InQuad:
            return inPower(t, 2);
        case Ease::OutQuad:
            return outPower(t, 2);
        case Ease::InOutQuad:
            return inOutPower(t, 2);
        case Ease::InCubic:
            return inPower(t, 3);
        case Ease::OutCubic:
            return outPower(t, 3);
        case Ease::InOutCubic:
            return inOutPower(t, 3);
        case Ease::InQuart:
            return inPower(t, 4);
        case Ease::OutQuart:
            return outPower(t, 4);
        case Ease::InOutQuart:
            return inOutPower(t, 4);
        case Ease::InExpo:
            return std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo:
            return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2
                            : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case Ease::InBack:
            // Negative until t is about 0.63, with its lowest point near -0.1 at t = 0.42.
            return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            const float u = t - 1;
            return 1 + (kBack + 1) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            const float u = 2 * t;
            if (t < 0.5f) return u * u * ((kBackInOut + 1) * u - kBackInOut) / 2;
            const float v = u - 2;
            return (v * v * ((kBackInOut + 1) * v + kBackInOut) + 2) / 2;
        }
        case Ease::InBounce:
            return 1 - outBounce(1 - t);
        case Ease::OutBounce:
            return outBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
        case Ease::InElastic:
            // The offset 10.75 puts the sine at -1 when t = 1, so the curve arrives at 1 on a
            // peak.
            return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * kElastic);
        case Ease::OutElastic:
            return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * kElastic) + 1;
        case Ease::InOutElastic: {
            // At t = 0.5 the sine is -1, and both branches below give 0.5, so the halves join
            // without a jump.
            const float s = std::sin((20 * t - 11.125f) * kElasticInOut);
            return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * s) / 2
                            : (std::pow(2.0f, -20 * t + 10) * s) / 2 + 1;
        }
    }
    // Reached only by a value that is no enumerator, which then eases linearly.
    return t;
}

std::string_view easeName(Ease ease) {
    // Indexed by the enum value, so the order must match Ease; a forgotten name at the end would
    // compile and leave an empty view.
    static constexpr std::string_view kNames[kEaseCount] = {
        "Linear",    "InSine",      "OutSine",    "InOutSine",  "InQuad",
        "OutQuad",   "InOutQuad",   "InCubic",    "OutCubic",   "InOutCubic",
        "InQuart",   "OutQuart",    "InOutQuart", "InExpo",     "OutExpo",
        "InOutExpo", "InBack",      "OutBack",    "InOutBack",  "InBounce",
        "OutBounce", "InOutBounce", "InElastic",  "OutElastic", "InOutElastic"};
    const auto i = static_cast<int>(ease);
    return i >= 0 && i < kEaseCount ? kNames[i] : std::string_view{"?"};
}

}  // namespace engine

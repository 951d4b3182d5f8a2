#include "engine/random/random.h"

namespace engine {

float Random::range(float min, float max) noexcept {
    // 32 bits spread over [0, 1] with both ends reachable. The arithmetic is plain IEEE double
    // (no library calls, no fused multiply-add under -std=c++20), so it is the same everywhere.
    const double t = static_cast<double>(gen_.next()) / 4294967295.0;
    const double lo = min;
    const double hi = max;
    auto v = static_cast<float>(lo + (hi - lo) * t);
    // Rounding to float can step just past an end; keep the result inside the closed range.
    const float a = min < max ? min : max;
    const float b = min < max ? max : min;
    if (v < a) v = a;
    if (v > b) v = b;
    return v;
}

namespace {
// Constant-initialised, so it is ready before any other static initialiser runs.
constinit Random global;
}  // namespace

Random& globalRandom() noexcept {
    return global;
}

void seedGlobalRandom(std::uint64_t seed) noexcept {
    globalRandom().reseed(seed);
}

}  // namespace engine

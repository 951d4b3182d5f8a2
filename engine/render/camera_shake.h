#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace engine {

// A short decaying random offset of the view (the desktop stand-in for vibration). Runs on
// unscaled time so that it also plays over a paused game; deterministic for a given seed.
class CameraShake {
  public:
    void start(float duration, float amplitude) {
        duration_ = duration > 0 ? duration : 0;
        remaining_ = duration_;
        amplitude_ = amplitude;
    }
    void stop() { remaining_ = 0; }
    [[nodiscard]] bool active() const { return remaining_ > 0; }
    void advance(float unscaledDt) {
        if (remaining_ <= 0) {
            offset_ = {};
            return;
        }
        remaining_ = remaining_ > unscaledDt ? remaining_ - unscaledDt : 0;
        const float strength = amplitude_ * (duration_ > 0 ? remaining_ / duration_ : 0);
        offset_ = {next() * strength, next() * strength};
    }
    // Offset of the view in world units.
    [[nodiscard]] Vec2 offset() const { return offset_; }

  private:
    float next() {  // uniform in [-1, 1]
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<float>((state_ >> 40) & 0xFFFFFF) / 8388607.5f - 1.0f;
    }

    float duration_ = 0;
    float remaining_ = 0;
    float amplitude_ = 0;
    Vec2 offset_{};
    std::uint64_t state_ = 0x2545F4914F6CDD1Dull;
};

}  // namespace engine

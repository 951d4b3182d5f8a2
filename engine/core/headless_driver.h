#pragma once

#include <cstdint>
#include <functional>

namespace engine {

class World;

// Runs a world with a fixed frame step and no window: the base of tests, bots, scripted
// scenarios and replays, which must come out the same from the same seed and input.
class HeadlessDriver {
  public:
    explicit HeadlessDriver(World& world, float frameStep = 1.0f / 60.0f)
        : world_(world), frameStep_(frameStep) {}

    [[nodiscard]] float frameStep() const { return frameStep_; }
    // One frame.
    void step();
    // Frames until `seconds` more of unscaled time have passed, the world asks to quit, or
    // `stop` returns true (checked before each frame). Returns the number of frames run.
    std::int64_t runFor(double seconds, const std::function<bool()>& stop = {});
    // Frames until the world's unscaled clock reaches `unscaledTime`.
    std::int64_t runUntil(double unscaledTime, const std::function<bool()>& stop = {});
    std::int64_t runFrames(std::int64_t frames);

  private:
    World& world_;
    float frameStep_;
};

}  // namespace engine

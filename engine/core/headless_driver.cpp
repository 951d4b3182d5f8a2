#include "engine/core/headless_driver.h"

#include "engine/core/world.h"

namespace engine {

void HeadlessDriver::step() {
    world_.step(frameStep_);
}

std::int64_t HeadlessDriver::runFor(double seconds, const std::function<bool()>& stop) {
    return runUntil(world_.time().unscaledTime() + seconds, stop);
}

std::int64_t HeadlessDriver::runUntil(double unscaledTime, const std::function<bool()>& stop) {
    std::int64_t frames = 0;
    // Half a step of slack so that float rounding never adds or drops a frame.
    while (world_.time().unscaledTime() + frameStep_ * 0.5 < unscaledTime &&
           !world_.quitRequested()) {
        if (stop && stop()) break;
        world_.step(frameStep_);
        ++frames;
    }
    return frames;
}

std::int64_t HeadlessDriver::runFrames(std::int64_t frames) {
    for (std::int64_t i = 0; i < frames; ++i)
        world_.step(frameStep_);
    return frames;
}

}  // namespace engine

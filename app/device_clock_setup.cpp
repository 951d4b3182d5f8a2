#include "app/device_clock_setup.h"

#include "engine/clock/device_clock.h"
#include "engine/core/world.h"

namespace app {

std::unique_ptr<engine::DeviceClock> makeDeviceClock(const Options& options,
                                                     const engine::World& world) {
    auto gameSeconds = [&world] { return world.time().unscaledTime(); };
    if (!options.headless && !options.clockStart) {
        auto clock = std::make_unique<engine::DeviceClock>();
        // A `clock set` in a window's script then runs on with game time.
        clock->setGameSeconds(std::move(gameSeconds));
        return clock;
    }
    return std::make_unique<engine::DeviceClock>(
        options.clockStart.value_or(engine::DeviceClock::defaultStart()), std::move(gameSeconds));
}

}  // namespace app

#pragma once

#include <memory>

#include "app/app_options.h"

namespace engine {
class DeviceClock;
class World;
}  // namespace engine

namespace app {

// The device clock of a run. Headless, or with --clock: scripted, starting at --clock (default
// 2027-03-05T16:00:00 local time) and following the world's unscaled game time. Otherwise the
// system clock. The world must outlive the clock.
[[nodiscard]] std::unique_ptr<engine::DeviceClock> makeDeviceClock(const Options& options,
                                                                   const engine::World& world);

}  // namespace app

#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/clock/device_clock.h"
#include "engine/clock/local_time.h"
#include "engine/core/service_registry.h"
#include "engine/core/world.h"

namespace zoomaloo::testing {

// The world's device clock, scripted as a headless run's is: it starts at a local time and runs
// on with the world's unscaled time; `set` moves it as a player changing the device's time would.
class ScriptedClock {
  public:
    ScriptedClock(engine::World& world, const std::string& localIso)
        : clock_(epoch(localIso), [&world] { return world.time().unscaledTime(); }) {
        engine::provideService(world, &clock_);
    }
    void set(const std::string& localIso) { clock_.set(epoch(localIso)); }

  private:
    static std::int64_t epoch(const std::string& localIso) {
        std::string error;
        const auto t = engine::parseLocalIsoTime(localIso, error);
        if (!t) throw std::invalid_argument(localIso + ": " + error);
        return *t;
    }
    engine::DeviceClock clock_;
};

}  // namespace zoomaloo::testing

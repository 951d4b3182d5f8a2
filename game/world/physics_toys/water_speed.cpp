/*
 * Turns the run's speed into a flow value for water. start() takes the run's speed limits once,
 * and update() maps the current speed through FlowAt() each frame and stores the result.
 */
#include "game/world/physics_toys/water_speed.h"

#include <spdlog/spdlog.h>

#include "engine/core/inspect.h"
#include "game/run/level_manager.h"

namespace zoomaloo {

void WaterSpeed::start() {
    const LevelManager* lm = LevelManager::Instance;
    // Outside a run (a showcase) the water keeps its slowest flow; that is no fault.
    if (!lm) return;
    _initialSpeed = lm->InitialSpeed;
    _maximumSpeed = lm->MaximumSpeed;
    if (_maximumSpeed == _initialSpeed)
        spdlog::error(
            "water flow: the run's initial and maximum speed are both {}; the water "
            "keeps its slowest flow",
            _initialSpeed);
}

float WaterSpeed::FlowAt(float runSpeed) const {
    const float span = _maximumSpeed - _initialSpeed;
    // Also guards the division below, and covers the case without a level manager, where both
    // limits stay 0 by default.
    if (span == 0) return MinimumWaterSpeed;
    // With limits 10 and 20 and the default flows, speed 15 gives 0.2 + 0.5 * 0.8 = 0.6, and speed
    // 25 gives 1.4.
    return MinimumWaterSpeed +
           (runSpeed - _initialSpeed) / span * (MaximumWaterSpeed - MinimumWaterSpeed);
}

void WaterSpeed::update() {
    const LevelManager* lm = LevelManager::Instance;
    _currentSpeed = lm ? lm->Speed : _initialSpeed;
    _FlowSpeedY = FlowAt(_currentSpeed);
}

void WaterSpeed::inspect(engine::Inspector& in) {
    in.field("MinimumWaterSpeed", MinimumWaterSpeed);
    in.field("MaximumWaterSpeed", MaximumWaterSpeed);
    in.field("_currentSpeed", _currentSpeed);
    in.field("_FlowSpeedY", _FlowSpeedY);
    in.field("_initialSpeed", _initialSpeed);
    in.field("_maximumSpeed", _maximumSpeed);
}

}  // namespace zoomaloo

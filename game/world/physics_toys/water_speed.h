#pragma once

#include "engine/core/component.h"

namespace zoomaloo {

// A water surface whose flow follows the run: from `MinimumWaterSpeed` at the run's initial
// speed to `MaximumWaterSpeed` at its maximum, in a straight line (beyond both as the run goes
// beyond them). The flow is published as `_FlowSpeedY` for the water's renderer to read.
class WaterSpeed : public engine::Behaviour<WaterSpeed> {
  public:
    float MinimumWaterSpeed = 0.2f;
    float MaximumWaterSpeed = 1.0f;
    float _currentSpeed = 0;
    float _initialSpeed = 0;
    float _maximumSpeed = 0;
    float _FlowSpeedY = 0;

    void start() override;
    void update() override;
    void inspect(engine::Inspector& inspector) override;

    // The flow at a run speed; the slowest flow when the run's speeds are equal.
    [[nodiscard]] float FlowAt(float runSpeed) const;
};

}  // namespace zoomaloo

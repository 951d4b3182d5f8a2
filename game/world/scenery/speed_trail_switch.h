#pragma once

#include "engine/core/component.h"

namespace zoomaloo {

// Shows the character's speed trail while it goes faster than a run can: in flight (its fly
// effect shows) and while the run is boosted past its top speed (the booster, a speed bonus).
// The trail is hidden the rest of the time; showing it again starts it empty (TrailReset).
class SpeedTrailSwitch : public engine::Behaviour<SpeedTrailSwitch> {
  public:
    engine::GameObject* trail = nullptr;
    engine::GameObject* flyEffect = nullptr;

    void update() override;
    void onDisable() override;
    void remapReferences(const engine::CloneMap& map) override;
    void inspect(engine::Inspector& inspector) override;

    // Whether the trail should show now.
    [[nodiscard]] bool fast() const;
};

}  // namespace zoomaloo

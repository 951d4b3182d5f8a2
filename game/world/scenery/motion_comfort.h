#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace zoomaloo {

// Holds a spinning or pulsing object still while the player asks for reduced motion (the comfort
// setting, which the pause screen can change mid-run): the motion component is switched off and
// the object shown at `stillScale`, upright; switched on again when the setting is cleared.
class MotionComfort : public engine::Behaviour<MotionComfort> {
  public:
    engine::Component* motion = nullptr;  // a Rotate or ContinousScaling on the same object
    engine::Vec3 stillScale{1, 1, 1};

    void update() override;
    void remapReferences(const engine::CloneMap& map) override;
    void inspect(engine::Inspector& inspector) override;
};

}  // namespace zoomaloo

#pragma once

#include "engine/core/component.h"

namespace zoomaloo {

// An eye (a pupil's pivot) that turns towards the player character every physics step, easing
// in by twenty times the step each time. Idle while there is no character.
class EyeLook : public engine::Behaviour<EyeLook> {
  public:
    void fixedUpdate() override;

    // The angle in degrees from `from` to `to` eased by `factor` (0..1) the short way round.
    [[nodiscard]] static float turnTowards(float from, float to, float factor);
};

}  // namespace zoomaloo

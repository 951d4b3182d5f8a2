#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace zoomaloo {

// A keyboard mover for trying the camera out: left or right on the horizontal axis sets the
// direction, and the object goes on moving that way by `speed` world units per frame after the
// key is released. Nothing in a run uses it.
class CameraS : public engine::Behaviour<CameraS> {
  public:
    engine::Vec3 v{};
    float speed = 0;

    void update() override;
    void inspect(engine::Inspector& inspector) override;
};

}  // namespace zoomaloo

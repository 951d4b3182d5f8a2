#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace zoomaloo {

// Snaps an object onto the ground above it each time it is activated: a ray cast straight up,
// RaycastLength long, against the "Ground" layer; on a hit the object moves to the hit
// object's position plus PositionOffset. Nothing within reach: the object stays where it is.
class RepositionOnStart2D : public engine::Behaviour<RepositionOnStart2D> {
  public:
    engine::Vec3 PositionOffset{};
    float RaycastLength = 20;

    void onEnable() override;
    void inspect(engine::Inspector& inspector) override;

    virtual void Reposition(engine::Vec3 repositionOrigin);
};

}  // namespace zoomaloo

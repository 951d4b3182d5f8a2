#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class FollowTarget;
}

namespace zoomaloo {

// Settles its object onto the ground below it once: the object takes the ground's height and
// slope where a ray straight down meets the layer "Ground", and from then on rides along with
// the piece of ground it landed on (the follow-target part). Until some ground is found, it
// tries again every frame.
//
// The ray starts `RaycastStartHeight` above the object and is `RaycastLength` long: a ray of
// millions of units from far above would cost the physics, in single precision, a good part
// of a unit of accuracy at the hit.
class StickToHill : public engine::Behaviour<StickToHill> {
  public:
    float RaycastLength = 100;
    float RaycastStartHeight = 50;
    engine::Vec2 origin{};                        // where the last ray started
    engine::Vec2 groundPoint{};                   // where it met the ground
    float slopeAngle = 0;                         // degrees, of the ground below
    float cross = 0;                              // z of (object up x hit normal) of the last hit
    engine::GameObject* spawnedObject = nullptr;  // not used
    engine::Vec3 newPosition{};
    engine::FollowTarget* followTarget = nullptr;
    bool _stuck = false;

    void onCreate() override;
    void update() override;
    void remapReferences(const engine::CloneMap& map) override;
    void inspect(engine::Inspector& inspector) override;

    // One settling attempt; true when the object found ground and is stuck to it.
    bool Settle();
};

}  // namespace zoomaloo

#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class Rigidbody2D;
}

namespace zoomaloo {

// The weight at a rope's end: hung by a hinge `DistanceFromChainEnd` below the last link.
class Weight : public engine::Behaviour<Weight> {
  public:
    float DistanceFromChainEnd = 0.6f;

    // Adds the hinge to `endRB` (the rope's last link). Needs a Rigidbody2D on the weight.
    void ConnectRopeEnd(engine::Rigidbody2D& endRB);
    void inspect(engine::Inspector& inspector) override;
};

// A rope of `Links` links hanging from `Hook`, with a weight at its end. Each link is a copy of
// `LinkPrefab` (a body with a HingeJoint2D, tagged "Link" so that a touch can cut it) placed
// one prefab offset below the one before: the prefab's local position is the step from link to
// link.
class Rope : public engine::Behaviour<Rope> {
  public:
    engine::Rigidbody2D* Hook = nullptr;
    const engine::GameObject* LinkPrefab = nullptr;
    Weight* weight = nullptr;
    int Links = 7;

    void start() override;
    void remapReferences(const engine::CloneMap& map) override;
    void inspect(engine::Inspector& inspector) override;
};

}  // namespace zoomaloo

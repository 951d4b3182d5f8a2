#pragma once

#include "engine/core/component.h"
#include "engine/random/random.h"

namespace zoomaloo {

// The boss bee's wandering: each activation starts a loop that glides `BossAttack` to a random
// local point (x in [0, 5], y in [0, 15]) over 2 s, waits 2 s and picks the next one, forever.
// The attack object is named "BossBeeAttack" and tagged "Obstacles"; its AnimatedObstacles of
// type Boss fires the bullet.
class BossController : public engine::Behaviour<BossController> {
  public:
    engine::GameObject* BossIdle = nullptr;  // not used by code
    engine::GameObject* BossAttack = nullptr;

    static constexpr float kMoveTime = 2;
    static constexpr float kWait = 2;
    static constexpr float kMaxX = 5;
    static constexpr float kMaxY = 15;

    void onEnable() override;
    void onDisable() override;
    void update() override;
    void remapReferences(const engine::CloneMap& map) override;
    void inspect(engine::Inspector& inspector) override;

    // The two halves of the loop: each sends the bee to a new point and hands over to the
    // other one `kWait` seconds later. The loop runs on the controller's frames (no routine
    // frame is made per step) and stops with its activation.
    void BossUp();
    void BossDown();

  private:
    void wander();
    engine::Random& random();
    engine::Random ownRandom_{0xB055};
    bool wandering_ = false;
    bool nextIsUp_ = false;
    float clock_ = 0;
};

}  // namespace zoomaloo

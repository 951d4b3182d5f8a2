#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace zoomaloo {

// An obstacle's or the boss's projectile. It lives under its owner; each activation puts it back
// there, then it flies left in world space on its own until it leaves the screen far left or is
// told to stop. Tagged "Obstacles" and named "bullet", so the player is hurt by it and fireballs
// pass through it.
class Bullet : public engine::Behaviour<Bullet> {
  public:
    engine::Vec3 startingPosition;
    engine::GameObject* parentObject = nullptr;
    bool stopShooting = false;

    static constexpr float kStepPerFrame = 0.7f;  // world units per frame, not scaled by time
    static constexpr float kLeftEdge = -25;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void remapReferences(const engine::CloneMap& map) override;
    void inspect(engine::Inspector& inspector) override;

    // Leaves the owner where it stands and flies from the next frame on (activation calls it).
    void Shoot();

  private:
    engine::Vec3 startingScale_{1, 1, 1};
    bool shooting_ = false;
};

}  // namespace zoomaloo

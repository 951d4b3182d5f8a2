#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "game/world/obstacles/obstacle_types.h"

namespace engine {
class Animator;
class BoxCollider2D;
}  // namespace engine

namespace zoomaloo {

// The behaviour shared by every obstacle on a platform and by the boss bee: opens when the
// player comes near, bobs (Insect), drifts left, fires its bullet once, and (Boss only) fires
// every 2 s. Obstacles are pooled with their platform, so every activation starts afresh:
// back at the creation position, collider on, "open" and shot flags cleared.
class AnimatedObstacles : public engine::Behaviour<AnimatedObstacles> {
  public:
    engine::Animator* animController = nullptr;
    engine::BoxCollider2D* boxCollider = nullptr;
    engine::GameObject* bullet = nullptr;
    bool haveOwnSpeed = false;
    bool canAnimateForPlayer = false;
    bool canShoot = false;
    float speed = 0;  // units per frame, not scaled by frame time
    float dist = 0;
    bool isAnimating = false;
    bool shot = false;
    engine::Vec3 origPos;
    ObstacleTypes obstacleType = ObstacleTypes::Stones;
    bool IsBulletEnable = true;

    // Distances to the player below which the obstacle opens and fires.
    static constexpr float kOpenDistance = 30;
    static constexpr float kShootDistance = 40;
    static constexpr float kBossFirePeriod = 2;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void remapReferences(const engine::CloneMap& map) override;
    void inspect(engine::Inspector& inspector) override;

    // Starts the 2 s firing loop (again); only a Boss fires, and only while its bullet is not
    // flying. The loop runs on the obstacle's frames and ends with its activation.
    void BossBullet();

  private:
    [[nodiscard]] const engine::GameObject* player() const;
    void tickFiring();
    bool firing_ = false;
    float firingClock_ = 0;
};

}  // namespace zoomaloo

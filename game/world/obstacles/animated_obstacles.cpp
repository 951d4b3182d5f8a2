/*
 * Runs an obstacle's reactions from one update: opening near the player, the single shot, its own
 * drift and the repeating boss shot. Activation resets the position and the once-only flags, and
 * update() then works from those flags. IsBulletEnable is the request that starts the firing loop,
 * while firing_ and firingClock_ carry it from frame to frame.
 */
#include "game/world/obstacles/animated_obstacles.h"

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/clone_map.h"
#include "engine/core/inspect.h"
#include "engine/physics/box_collider2d.h"
#include "engine/tween/tween.h"
#include "game/run/level_manager.h"
#include "game/world/obstacles/hazard_calls.h"

namespace zoomaloo {

// Gives null for a missing level manager, a missing player or an inactive one, so a single test in
// update() covers all three.
const engine::GameObject* AnimatedObstacles::player() const {
    const LevelManager* lm = LevelManager::Instance;
    const engine::GameObject* p = lm ? lm->newPlayerObj : nullptr;
    return p && p->activeInHierarchy() ? p : nullptr;
}

void AnimatedObstacles::onCreate() {
    origPos = transform().localPosition();
}

void AnimatedObstacles::onEnable() {
    isAnimating = false;
    shot = false;
    // Comes before the bob starts: the tween moves by an offset, so a leftover displacement would
    // shift the whole swing.
    transform().setLocalPosition(origPos);
    if (obstacleType == ObstacleTypes::Insect) {
        engine::tween::moveLocalBy(transform(), {0, 2, 0}, 0.5f)
            .setEase(engine::Ease::InOutSine)
            .setLoops(-1, engine::LoopType::PingPong);
    }
    if (animController) animController->resetTrigger("idle");
    if (boxCollider) boxCollider->setEnabled(true);
    // The next update() consumes this flag through BossBullet(), which also zeroes the clock, so
    // no time carries over from an earlier activation.
    IsBulletEnable = true;
}

void AnimatedObstacles::onDisable() {
    // A pooled platform parks its obstacles; a bob left running would move them while parked.
    if (engine::tween::isTweening(transform())) engine::tween::kill(transform());
    firing_ = false;
}

void AnimatedObstacles::update() {
    const engine::GameObject* p = player();
    // isAnimating stays set until the next activation, so the obstacle opens once even if the
    // player leaves and returns.
    if (!isAnimating && canAnimateForPlayer && p) {
        dist = engine::Vec2::distance(transform().position().xy(), p->transform().position().xy());
        if (dist < kOpenDistance) {
            if (animController) animController->setTrigger("open");
            isAnimating = true;
            if (obstacleType == ObstacleTypes::ScareBox)
                hazard::play(AudioManager::ClipType::scarebox);
        }
    }
    if (canShoot && !shot && p) {
        const float d =
            engine::Vec2::distance(transform().position().xy(), p->transform().position().xy());
        if (d < kShootDistance) {
            if (bullet) bullet->setActive(true);
            shot = true;
        }
    }
    if (haveOwnSpeed) {
        // Along its own x axis: a turned obstacle drifts the way it faces.
        const float a = transform().rotationZ() * engine::kDegToRad;
        // At rotation 0 the offset is {-speed, 0, 0}; at 90 degrees it is about {0, -speed, 0}.
        transform().translate(engine::Vec3{std::cos(a), std::sin(a), 0} * -speed);
    }
    tickFiring();  // before a (re)start: the frame that starts the loop does not count
    if (IsBulletEnable) BossBullet();
}

void AnimatedObstacles::BossBullet() {
    IsBulletEnable = false;
    firing_ = true;
    firingClock_ = 0;
}

void AnimatedObstacles::tickFiring() {
    if (!firing_) return;
    firingClock_ += time().deltaTime();
    if (firingClock_ < kBossFirePeriod) return;
    // Subtracting keeps the surplus, so late frames do not stretch the rhythm: 1.99 + 0.03 = 2.02
    // leaves 0.02. One call handles one period at most.
    firingClock_ -= kBossFirePeriod;
    // The period is already spent here, so a shot that finds the bullet still active is skipped,
    // not postponed.
    if (obstacleType == ObstacleTypes::Boss && bullet && !bullet->activeSelf()) {
        bullet->transform().setEulerAngles({0, 0, 0});
        bullet->setActive(true);
    }
}

void AnimatedObstacles::remapReferences(const engine::CloneMap& map) {
    engine::remapInspected(*this, map);  // the references inspect() lists
    animController = map.remap(animController);
    boxCollider = map.remap(boxCollider);
    bullet = map.remap(bullet);
}

void AnimatedObstacles::inspect(engine::Inspector& in) {
    in.field("bullet", bullet);
    in.field("haveOwnSpeed", haveOwnSpeed);
    in.field("canAnimateForPlayer", canAnimateForPlayer);
    in.field("canShoot", canShoot);
    in.field("speed", speed);
    in.field("dist", dist);
    in.field("isAnimating", isAnimating);
    in.field("shot", shot);
    in.field("origPos", origPos);
    in.field("obstacleType", obstacleType);
    in.field("IsBulletEnable", IsBulletEnable);
    in.field("animController", animController);
    in.field("boxCollider", boxCollider);
    in.op("BossBullet", [this] { BossBullet(); });
}

}  // namespace zoomaloo

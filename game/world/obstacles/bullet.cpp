/*
 * Flies a projectile that is reused through activation rather than created per shot. Enabling
 * returns it to its owner, restores the pose recorded at creation and then detaches it through
 * Shoot(). From there update() moves it until it deactivates itself.
 */
#include "game/world/obstacles/bullet.h"

#include "engine/core/clone_map.h"
#include "engine/core/inspect.h"
#include "game/world/obstacles/hazard_calls.h"

namespace zoomaloo {

void Bullet::onCreate() {
    startingPosition = transform().localPosition();
    startingScale_ = transform().localScale();
    parentObject = gameObject().parent();
}

void Bullet::onEnable() {
    // Reattached before the pose is restored, because the stored position and scale are relative
    // to the owner.
    if (parentObject && gameObject().parent() != parentObject)
        gameObject().setParent(parentObject, false);
    transform().setLocalPosition(startingPosition);
    transform().setLocalScale(startingScale_);
    stopShooting = false;
    Shoot();
}

void Bullet::onDisable() {
    shooting_ = false;
}

void Bullet::Shoot() {
    // In place and at the size it had under its owner (a scaled boss shoots small bullets).
    const engine::Vec3 size = transform().lossyScale();
    // The size is read before this detaches the bullet: local scale 0.5 under an owner scaled 2
    // stays 1.
    gameObject().setParent(nullptr, true);
    transform().setLocalScale(size);
    shooting_ = true;
}

void Bullet::update() {
    if (!shooting_) return;
    if (hazard::status() != framework::GameStatus::Paused)
        transform().translate({-kStepPerFrame, 0, 0});
    // Checked during a pause too, although movement stops then.
    if (transform().position().x <= kLeftEdge || stopShooting) gameObject().setActive(false);
}

void Bullet::remapReferences(const engine::CloneMap& map) {
    engine::remapInspected(*this, map);  // the references inspect() lists
    parentObject = map.remap(parentObject);
}

void Bullet::inspect(engine::Inspector& in) {
    in.field("startingPosition", startingPosition);
    in.field("parentObject", parentObject);
    in.field("stopShooting", stopShooting);
    in.op("Shoot", [this] { Shoot(); });
}

}  // namespace zoomaloo

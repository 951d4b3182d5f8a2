#include "game/world/obstacles/bullet.h"

#include "engine/core/clone_map.h"
#include "engine/core/inspect.h"
#include "game/world/obstacles/hazard_calls.h"

namespace zoomaloo {

void Bullet::onCreate() {
    startingPosition = transform().localPosition();
    parentObject = gameObject().parent();
}

void Bullet::onEnable() {
    if (parentObject && gameObject().parent() != parentObject)
        gameObject().setParent(parentObject, false);
    transform().setLocalPosition(startingPosition);
    stopShooting = false;
    Shoot();
}

void Bullet::onDisable() {
    shooting_ = false;
}

void Bullet::Shoot() {
    gameObject().setParent(nullptr, true);
    shooting_ = true;
}

void Bullet::update() {
    if (!shooting_) return;
    if (hazard::status() != framework::GameStatus::Paused)
        transform().translate({-kStepPerFrame, 0, 0});
    if (transform().position().x <= kLeftEdge || stopShooting) gameObject().setActive(false);
}

void Bullet::remapReferences(const engine::CloneMap& map) {
    parentObject = map.remap(parentObject);
}

void Bullet::inspect(engine::Inspector& in) {
    in.field("startingPosition", startingPosition);
    in.field("parentObject", parentObject);
    in.field("stopShooting", stopShooting);
    in.op("Shoot", [this] { Shoot(); });
}

}  // namespace zoomaloo

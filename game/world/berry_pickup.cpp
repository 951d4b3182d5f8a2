#include "game/world/berry_pickup.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/run/jumper.h"

namespace zoomaloo {

void BerryPickup::onCreate() {
    baseY_ = transform().localPosition().y;
}

void BerryPickup::onEnable() {
    phase_ = transform().localPosition().x;  // neighbours bob out of step
}

void BerryPickup::update() {
    phase_ += BobSpeed * time().deltaTime();
    engine::Vec3 p = transform().localPosition();
    p.y = baseY_ + std::sin(phase_) * BobHeight;
    transform().setLocalPosition(p);
}

void BerryPickup::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().getComponentInParent<Jumper>()) return;
    // Hidden once the contact pass is over, so the character's own handler sees it too.
    invoke("Hide", 0, [this] { gameObject().setActive(false); });
}

}  // namespace zoomaloo

/*
 * Turns a press into one upward impulse, ignoring presses inside the cooldown, and raises a flag
 * for the derived class to show and clear.
 */
#include "game/world/enemies/flappy_character.h"

#include "engine/core/inspect.h"
#include "engine/physics/rigidbody2d.h"

namespace zoomaloo {

void FlappyCharacter::MainActionStart() {
    const auto now = static_cast<float>(time().time());
    if (now - _lastFlapTime < CooldownBetweenFlaps) return;
    _lastFlapTime = now;
    _jumping = true;
    if (!rigidbody_) return;
    // Zeroing the vertical speed makes flaps equal: falling at -8 or rising at 3, the impulse
    // starts from 0.
    rigidbody_->setVelocity({rigidbody_->velocity().x, 0});
    rigidbody_->addForce({0, FlapForce}, engine::ForceMode2D::Impulse);
}

void FlappyCharacter::inspect(engine::Inspector& in) {
    PlayableCharacter::inspect(in);
    in.field("FlapForce", FlapForce);
    in.field("CooldownBetweenFlaps", CooldownBetweenFlaps);
    in.field("_jumping", _jumping);
    in.field("_lastFlapTime", _lastFlapTime);
    in.op("MainActionStart", [this] { MainActionStart(); });
}

}  // namespace zoomaloo

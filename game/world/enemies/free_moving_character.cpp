/*
 * Turns the held direction into a sideways step each frame and can keep the result inside the
 * death box. The move is done before the base class update, which thus starts from the new x.
 */
#include "game/world/enemies/free_moving_character.h"

#include <algorithm>

#include "engine/core/inspect.h"
#include "game/run/level_manager.h"

namespace zoomaloo {

void FreeMovingCharacter::update() {
    HandleHorizontalMovement();
    PlayableCharacter::update();
}

void FreeMovingCharacter::HandleHorizontalMovement() {
    engine::Vec3 p = transform().position();
    p.x += _currentMovement * MoveSpeed * time().deltaTime();
    if (const LevelManager* lm = LevelManager::Instance; lm && ConfineToDeathBounds) {
        // A box from -20 to 20 with margin 10 allows -10 to 10; one from -6 to 6 gives lo = 4 and
        // hi = -4, a reversed range that std::clamp must not be given.
        const float lo = lm->DeathBounds.min().x + BoundsMargin;
        const float hi = lm->DeathBounds.max().x - BoundsMargin;
        // A box narrower than twice the margin leaves only its centre.
        p.x = lo <= hi ? std::clamp(p.x, lo, hi) : lm->DeathBounds.center.x;
    }
    transform().setPosition(p);
}

void FreeMovingCharacter::inspect(engine::Inspector& in) {
    PlayableCharacter::inspect(in);
    in.field("MoveSpeed", MoveSpeed);
    in.field("ConfineToDeathBounds", ConfineToDeathBounds);
    in.field("BoundsMargin", BoundsMargin);
    in.field("_currentMovement", _currentMovement);
    in.op("LeftStart", [this] { LeftStart(); });
    in.op("LeftEnd", [this] { LeftEnd(); });
    in.op("RightStart", [this] { RightStart(); });
    in.op("RightEnd", [this] { RightEnd(); });
    in.op("HandleHorizontalMovement", [this] { HandleHorizontalMovement(); });
}

}  // namespace zoomaloo

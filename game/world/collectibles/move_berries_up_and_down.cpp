/*
 * Bobs pickups with tweens made once in start and then paused and resumed as the object is
 * disabled and enabled. The berry version also listens for an animation event that hides its
 * parent.
 */
#include "game/world/collectibles/move_berries_up_and_down.h"

#include "engine/core/game_object.h"
#include "engine/core/inspect.h"
#include "game/world/collectibles/bobbing.h"

namespace zoomaloo {

void MoveBerriesUpAndDown::start() {
    // The tween targets local y 1 as an absolute value, so the berry swings between its starting
    // height and 1.
    bob_ = collectibles::bobLocalY(*this, 1, 0.5f, _delay);
}

void MoveBerriesUpAndDown::onEnable() {
    collectibles::pauseWhileHidden(bob_, false);
}

void MoveBerriesUpAndDown::onDisable() {
    collectibles::pauseWhileHidden(bob_, true);
}

void MoveBerriesUpAndDown::onAnimationEvent(const engine::AnimationEvent& event) {
    // Events with other names are ignored.
    if (event.function == "DisableParent") DisableParent();
}

void MoveBerriesUpAndDown::DisableParent() {
    // The parent is switched off, not just this sprite, so the berry's other children go with it.
    if (engine::GameObject* parent = gameObject().parent()) parent->setActive(false);
}

void MoveBerriesUpAndDown::inspect(engine::Inspector& in) {
    in.field("_delay", _delay);
    in.op("DisableParent", [this] { DisableParent(); });
}

void MoveObjectUpAndDown::start() {
    bob_ = collectibles::bobLocalY(*this, 1, 1.5f);
    // Without a sprite on the first child blink_ stays empty and the pickup only bobs.
    blink_ = collectibles::blinkFirstChildSprite(*this, 0.5f);
}

void MoveObjectUpAndDown::onEnable() {
    collectibles::pauseWhileHidden(bob_, false);
    collectibles::pauseWhileHidden(blink_, false);
}

void MoveObjectUpAndDown::onDisable() {
    collectibles::pauseWhileHidden(bob_, true);
    collectibles::pauseWhileHidden(blink_, true);
}

}  // namespace zoomaloo

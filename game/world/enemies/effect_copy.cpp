/*
 * Finds or makes the effect object once, then moves and restarts that same object on each call.
 */
#include "game/world/enemies/effect_copy.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace zoomaloo {

engine::GameObject* EffectCopy::showAt(engine::GameObject& owner, const engine::GameObject* effect,
                                       engine::Vec3 at) {
    if (!effect) return nullptr;
    if (!copy_) {
        for (engine::GameObject* child : owner.children())
            if (child->name() == effect->name()) copy_ = child;
        if (!copy_) copy_ = &owner.world().instantiate(*effect);
    }
    // Off and on again: the effect restarts its animation and its life time.
    copy_->setActive(false);
    // Detached and placed while inactive, so that it starts at its final place; from then on it is
    // reached through copy_, no longer among the owner's children.
    if (copy_->parent()) copy_->setParent(nullptr, true);
    copy_->transform().setPosition(at);
    copy_->transform().setEulerAngles({0, 0, 0});
    copy_->setActive(true);
    return copy_;
}

}  // namespace zoomaloo

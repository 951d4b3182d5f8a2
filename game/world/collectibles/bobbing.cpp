/*
 * Builds the endless tweens shared by the pickups and lets their owners pause them. The caller
 * keeps the returned handle and passes it to pauseWhileHidden from its enable and disable
 * handlers.
 */
#include "game/world/collectibles/bobbing.h"

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"

namespace zoomaloo::collectibles {

engine::TweenHandle bobLocalY(engine::Component& owner, float toY, float duration, float delay) {
    engine::TweenHandle t = engine::tween::moveLocalY(owner.transform(), toY, duration);
    t.setEase(engine::Ease::Linear).setLoops(-1, engine::LoopType::PingPong).setOwner(owner);
    if (delay > 0) t.setDelay(delay);
    return t;
}

engine::TweenHandle blinkFirstChildSprite(engine::Component& owner, float duration) {
    engine::GameObject* first = owner.gameObject().child(0);
    auto* sprite = first ? first->getComponent<engine::SpriteRenderer>() : nullptr;
    // Without a child or a sprite the caller gets an empty handle, which it can still hand to
    // pauseWhileHidden.
    if (!sprite) return {};
    engine::ColorAccessor access;
    access.get = [sprite] { return sprite->color(); };
    access.set = [sprite](const engine::Color& c) { sprite->setColor(c); };
    // The sprite sits on the child, so the child is named as owner, not the calling component's
    // object.
    access.owner = first;
    access.component = sprite;
    engine::TweenHandle t = engine::tween::alphaTo(owner.world(), std::move(access), 0, duration);
    t.setEase(engine::Ease::Linear).setLoops(-1, engine::LoopType::PingPong);
    return t;
}

void pauseWhileHidden(engine::TweenHandle& tween, bool hidden) {
    // The check matters because an enable handler may run before start has made the tween.
    if (tween.alive()) tween.setPaused(hidden);
}

}  // namespace zoomaloo::collectibles

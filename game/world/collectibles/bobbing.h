#pragma once

#include "engine/tween/tween_handle.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace zoomaloo::collectibles {

// The pickups' forever back-and-forth tweens. They live as long as their object; a hidden pickup
// pauses them (see pauseWhileHidden) so that pooled pickups cost nothing.
engine::TweenHandle bobLocalY(engine::Component& owner, float toY, float duration, float delay = 0);
// Fades the sprite of the object's first child to transparent and back; none without a sprite.
engine::TweenHandle blinkFirstChildSprite(engine::Component& owner, float duration);
void pauseWhileHidden(engine::TweenHandle& tween, bool hidden);

}  // namespace zoomaloo::collectibles

/*
 * Puts a pooled penguin at the top or bottom edge of the sky band each time its spawner has placed
 * it. The callback registered on enabling reads the placed sprite's bounds, picks the half it lies
 * in, and sets the flip and y; there is no per-frame work.
 */
#include "game/world/enemies/flappy_cloud_penguin.h"

#include "engine/core/clone_map.h"
#include "engine/core/inspect.h"
#include "engine/core/service_registry.h"
#include "engine/core/world.h"
#include "engine/random/random.h"
#include "engine/render/sprite_renderer.h"
#include "framework/pools/poolable_object.h"

namespace zoomaloo {

void FlappyCloudPenguin::onCreate() {
    if (!_renderer) _renderer = getComponent<engine::SpriteRenderer>();
    poolable_ = getComponent<framework::PoolableObject>();
}

void FlappyCloudPenguin::start() {
    _middleY = (SkyBottomY + SkyTopY) / 2;
}

void FlappyCloudPenguin::onEnable() {
    if (poolable_) poolable_->onSpawnComplete(this, [this] { OnSpawnComplete(); });
}

void FlappyCloudPenguin::onDisable() {
    if (poolable_) poolable_->componentRemoved(this);
}

void FlappyCloudPenguin::OnSpawnComplete() {
    if (!_renderer) return;
    // Placed before its first frame: the band's middle may not be worked out yet.
    _middleY = (SkyBottomY + SkyTopY) / 2;
    const engine::Bounds b = _renderer->bounds();
    const float h = b.size().y;
    auto* shared = engine::findService<engine::Random>(world());
    const float r = (shared ? *shared : engine::globalRandom()).range(1.0f, h - 2);
    engine::Vec3 p = transform().position();
    // With the default band, -4 to 7, the middle is 1.5; a centre exactly on it counts as the
    // lower half.
    if (b.center.y > _middleY) {
        transform().setLocalScale(_oddVector);
        // With the position at the sprite's centre, height 6 and r = 2, y = 7 + 3 - 2 = 8, so the
        // lower edge hangs at 5, 2 units into the band.
        p.y = SkyTopY + h / 2 - r;
    } else {
        // A reused penguin may still be flipped from its last spawn.
        transform().setLocalScale({1, 1, 1});
        p.y = SkyBottomY - h / 2 + r;
    }
    transform().setPosition(p);
}

void FlappyCloudPenguin::remapReferences(const engine::CloneMap& map) {
    engine::remapInspected(*this, map);  // the references inspect() lists
    _renderer = map.remap(_renderer);
    poolable_ = nullptr;
}

void FlappyCloudPenguin::inspect(engine::Inspector& in) {
    in.field("SkyBottomY", SkyBottomY);
    in.field("SkyTopY", SkyTopY);
    in.field("_middleY", _middleY);
    in.field("_oddVector", _oddVector);
    in.field("_renderer", _renderer);
    in.op("OnSpawnComplete", [this] { OnSpawnComplete(); });
}

}  // namespace zoomaloo

/*
 * Casts a ray down from the object each frame and works out the shadow's place and scale from the
 * hit and the object's height above it. start() makes the copy and records the scale and renderer
 * that update() relies on; while _shadow is null, update() does nothing. Both use the same ray
 * helper, so they agree on what counts as ground.
 */
#include "game/world/scenery/shadow.h"

#include <cmath>
#include <optional>

#include "engine/core/clone_map.h"
#include "engine/core/inspect.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/sprite_renderer.h"

namespace zoomaloo {

namespace {

std::optional<engine::RaycastHit> groundBelow(const Shadow& c, float length, std::uint32_t mask) {
    auto* physics = c.world().system<engine::PhysicsWorld>();
    // With an empty mask no layer is ground, so there is no hit and the shadow stays hidden.
    if (!physics || mask == 0) return std::nullopt;
    const engine::Vec2 from = c.transform().position().xy() + engine::Vec2{0, c.RayStartHeight};
    // The raised start is added to the length, so the reach below the object stays the same: 10
    // with a start 0.5 up casts 10.5.
    return physics->raycast(from, {0, -1}, length + c.RayStartHeight, mask);
}

}  // namespace

// Without a box the object's own position counts as its bottom. With a box 2 high, no offset, the
// object at y 3 and ground at 0: 0 - 3 + 1 = -2.
float Shadow::heightAbove(float groundY) const {
    const float y = transform().position().y;
    if (!_box) return groundY - y;
    // The box's bottom is at y + offset - height / 2 (world scale taken into account).
    const engine::Vec3 scale = transform().lossyScale();
    // A flipped object has a negative y scale: its height must stay positive, while the offset
    // flips with it.
    const float height = _box->size().y * std::abs(scale.y);
    const float offset = _box->offset().y * scale.y;
    return groundY - y + height / 2 - offset;
}

void Shadow::start() {
    _box = getComponent<engine::BoxCollider2D>();
    const auto hit = groundBelow(*this, _rayLength, GroundMask);
    if (!ShadowPrefab) return;
    const engine::Vec3 at =
        hit ? engine::Vec3{hit->point.x, hit->point.y, 0} : transform().position();
    _shadow = &world().instantiate(*ShadowPrefab, &gameObject());
    _shadow->transform().setPosition(at);
    _shadow->transform().setEulerAngles({0, 0, 0});
    _shadow->setActive(true);
    // Recorded before update() first rescales the shadow; later scales derive from this one, so
    // the shrinking does not build up over frames.
    _initialScale = _shadow->transform().localScale();
    shadowRenderer_ = _shadow->getComponent<engine::SpriteRenderer>();
    if (!shadowRenderer_)
        shadowRenderer_ = _shadow->getComponentInChildren<engine::SpriteRenderer>();
    if (shadowRenderer_ && !hit) shadowRenderer_->setEnabled(false);
}

void Shadow::update() {
    if (!_shadow) return;
    const auto hit = groundBelow(*this, _rayLength, GroundMask);
    if (!hit) {
        if (shadowRenderer_) shadowRenderer_->setEnabled(false);
        return;
    }
    if (shadowRenderer_) shadowRenderer_->setEnabled(true);
    _lastHit = hit->point;
    engine::Vec3 at = engine::Vec3{hit->point.x, hit->point.y, 0} + ShadowOffset;
    _shadow->transform().setPosition(at);
    const float h = heightAbove(at.y);
    _heightOffset = h;
    // Slides aside in proportion to the height: with the defaults 0.3 units per unit.
    if (MaximumVerticalDistance != 0 && h != 0)
        at.x += ShadowMaxHorizontalDistance * std::abs(h / MaximumVerticalDistance);
    _shadow->transform().setPosition(at);
    _shadow->transform().setEulerAngles({0, 0, 0});
    // With an initial x scale of 1, h = -2 gives a divisor of 2 and half size; h = 0 gives 1 and
    // full size.
    const float divisor = std::abs(h / 2) + _initialScale.x;
    if (divisor > 0) _shadow->transform().setLocalScale(_initialScale / divisor);
}

void Shadow::remapReferences(const engine::CloneMap& map) {
    _shadow = map.remap(_shadow);
    _box = map.remap(_box);
    shadowRenderer_ = map.remap(shadowRenderer_);
}

void Shadow::inspect(engine::Inspector& in) {
    in.field("ShadowPrefab", ShadowPrefab);
    int mask = static_cast<int>(GroundMask);
    in.field("GroundMask", mask);
    GroundMask = static_cast<std::uint32_t>(mask);
    in.field("_rayLength", _rayLength);
    in.field("ShadowOffset", ShadowOffset);
    in.field("MaximumVerticalDistance", MaximumVerticalDistance);
    in.field("ShadowMaxHorizontalDistance", ShadowMaxHorizontalDistance);
    in.field("_shadow", _shadow);
    in.field("_lastHit", _lastHit);
    in.field("_initialScale", _initialScale);
    in.field("_heightOffset", _heightOffset);
    in.field("RayStartHeight", RayStartHeight);
}

}  // namespace zoomaloo

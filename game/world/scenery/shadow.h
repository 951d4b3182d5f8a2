#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class BoxCollider2D;
class SpriteRenderer;
}  // namespace engine

namespace zoomaloo {

// A drop shadow under a moving object: a copy of `ShadowPrefab` that stays on the ground below
// the object (a ray down against `GroundMask`), shrinks and slides aside as the object rises,
// and hides while no ground is in reach.
//
// The height h is measured from the bottom of the object's box: 0 when the box rests on the
// shadow's point, negative above it, so a resting object's shadow has its full size.
class Shadow : public engine::Behaviour<Shadow> {
  public:
    const engine::GameObject* ShadowPrefab = nullptr;
    std::uint32_t GroundMask = 0;  // layers that count as ground (none by default)
    float _rayLength = 10;
    engine::Vec3 ShadowOffset{};
    float MaximumVerticalDistance = 10;
    float ShadowMaxHorizontalDistance = -3;
    engine::GameObject* _shadow = nullptr;
    engine::BoxCollider2D* _box = nullptr;
    engine::Vec2 _lastHit{};
    engine::Vec3 _initialScale{1, 1, 1};
    float _heightOffset = 0;
    // How far above the object's place the ray starts (0: at it). An object whose place is at
    // its feet stands a hair inside the ground, where a ray would not see the ground it starts in.
    float RayStartHeight = 0;

    void start() override;
    void update() override;
    void remapReferences(const engine::CloneMap& map) override;
    void inspect(engine::Inspector& inspector) override;

    // The height of the box's bottom above a point at `groundY` (negative above, see above).
    [[nodiscard]] float heightAbove(float groundY) const;

  private:
    engine::SpriteRenderer* shadowRenderer_ = nullptr;
};

}  // namespace zoomaloo

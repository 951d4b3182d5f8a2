#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace framework {

// Measures an object: by its colliders, by its renderers, or by a size given in the template.
class ObjectBounds : public engine::Behaviour<ObjectBounds> {
  public:
    enum class BoundsSource { Collider, Renderer, Fixed };

    BoundsSource BoundsBasedOn = BoundsSource::Collider;
    engine::Vec3 FixedSize{1, 1, 0};  // world units, used with Fixed or when nothing measures

    // World-space bounds of the object now: the box around the object's own enabled colliders
    // (or renderers) that have a shape; FixedSize, scaled by the object's scale, around its
    // position when it has none (an inactive object's colliders have no shape).
    [[nodiscard]] engine::Bounds GetBounds() const;
    [[nodiscard]] engine::Vec3 Size() const { return GetBounds().size(); }

    void inspect(engine::Inspector& inspector) override;
};

}  // namespace framework

#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace framework {

// Measures an object: by its collider, by its renderer, or by a size given in the template. The
// engine's physics and drawing parts register how they measure (see setMeasurer), so the
// framework does not depend on them.
class ObjectBounds : public engine::Behaviour<ObjectBounds> {
  public:
    enum class BoundsSource { Collider, Renderer, Fixed };

    BoundsSource BoundsBasedOn = BoundsSource::Collider;
    engine::Vec3 FixedSize{1, 1, 0};  // world units, used with Fixed or when nothing measures

    // World-space bounds of the object now.
    [[nodiscard]] engine::Bounds GetBounds() const;
    [[nodiscard]] engine::Vec3 Size() const { return GetBounds().size(); }

    void inspect(engine::Inspector& inspector) override;

    // A function that measures an object by collider or renderer; returns false when the object
    // has nothing to measure by. Installed once at start-up.
    using Measurer = std::function<bool(const engine::GameObject&, BoundsSource, engine::Bounds&)>;
    static void setMeasurer(Measurer measurer);

  private:
    static Measurer& measurer();
};

}  // namespace framework

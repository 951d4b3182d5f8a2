#pragma once

#include "engine/physics/collider.h"

namespace engine {

// An axis-aligned box in the object's local space (rotates and scales with the object).
class BoxCollider2D : public Behaviour<BoxCollider2D, Collider> {
  public:
    BoxCollider2D() = default;
    explicit BoxCollider2D(Vec2 size, Vec2 offset = {}) : size_(size) { setOffset(offset); }

    [[nodiscard]] Vec2 size() const { return size_; }
    void setSize(Vec2 size);

    void inspect(Inspector& inspector) override;

  protected:
    void buildShapes(ShapeList& out, const ShapeFrame& frame) const override;

  private:
    Vec2 size_{1, 1};
};

}  // namespace engine

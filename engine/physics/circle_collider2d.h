#pragma once

#include "engine/physics/collider.h"

namespace engine {

// A circle; the larger of the object's x and y scale scales its radius.
class CircleCollider2D : public Behaviour<CircleCollider2D, Collider> {
  public:
    CircleCollider2D() = default;
    explicit CircleCollider2D(float radius, Vec2 offset = {}) : radius_(radius) {
        setOffset(offset);
    }

    [[nodiscard]] float radius() const { return radius_; }
    void setRadius(float radius);

    void inspect(Inspector& inspector) override;

  protected:
    void buildShapes(ShapeList& out, const ShapeFrame& frame) const override;

  private:
    float radius_ = 0.5f;
};

}  // namespace engine

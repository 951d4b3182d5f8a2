#pragma once

#include "engine/physics/collider.h"

namespace engine {

enum class CapsuleDirection2D { Vertical, Horizontal };

// A box with round ends: `size` is the whole outline; the ends' diameter is the smaller side.
// Built from a box and two circles (one fixture each); when the sides are equal it is a circle.
class CapsuleCollider2D : public Behaviour<CapsuleCollider2D, Collider> {
  public:
    CapsuleCollider2D() = default;
    explicit CapsuleCollider2D(Vec2 size,
                               CapsuleDirection2D direction = CapsuleDirection2D::Vertical)
        : size_(size), direction_(direction) {}

    [[nodiscard]] Vec2 size() const { return size_; }
    void setSize(Vec2 size);
    [[nodiscard]] CapsuleDirection2D direction() const { return direction_; }
    void setDirection(CapsuleDirection2D direction);

    void inspect(Inspector& inspector) override;

  protected:
    void buildShapes(ShapeList& out, const ShapeFrame& frame) const override;

  private:
    Vec2 size_{0.5f, 1.0f};
    CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

}  // namespace engine

#pragma once

#include <vector>

#include "engine/physics/collider.h"

namespace engine {

// An open chain of line segments (ground outlines, walls); one-sided contacts never get stuck
// on the joints between segments.
class EdgeCollider2D : public Behaviour<EdgeCollider2D, Collider> {
  public:
    EdgeCollider2D() = default;
    explicit EdgeCollider2D(std::vector<Vec2> points) : points_(std::move(points)) {}

    [[nodiscard]] const std::vector<Vec2>& points() const { return points_; }
    void setPoints(std::vector<Vec2> points);

  protected:
    void buildShapes(ShapeList& out, const ShapeFrame& frame) const override;

  private:
    std::vector<Vec2> points_{{-0.5f, 0.0f}, {0.5f, 0.0f}};
};

}  // namespace engine

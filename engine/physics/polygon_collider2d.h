#pragma once

#include <vector>

#include "engine/physics/collider.h"

namespace engine {

// A polygon outline in the object's local space (plus offset). Concave outlines are split into
// convex pieces; an outline that crosses itself is refused with an error line and no shape.
class PolygonCollider2D : public Behaviour<PolygonCollider2D, Collider> {
  public:
    PolygonCollider2D() = default;
    explicit PolygonCollider2D(std::vector<Vec2> points) : points_(std::move(points)) {}

    [[nodiscard]] const std::vector<Vec2>& points() const { return points_; }
    void setPoints(std::vector<Vec2> points);

  protected:
    void buildShapes(ShapeList& out, const ShapeFrame& frame) const override;

  private:
    std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace engine

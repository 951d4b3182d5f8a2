#pragma once

#include <span>
#include <vector>

#include "engine/render/renderer.h"

namespace engine {

// A polyline drawn as a triangle strip whose width and colour run from start to end. Points are
// in world space (or, with useWorldSpace off, in the object's local space).
class LineRenderer : public Behaviour<LineRenderer, Renderer> {
  public:
    [[nodiscard]] int positionCount() const { return static_cast<int>(points_.size()); }
    void setPositionCount(int count) { points_.resize(count > 0 ? count : 0); }
    [[nodiscard]] Vec3 position(int i) const { return points_[static_cast<std::size_t>(i)]; }
    void setPosition(int i, Vec3 p) { points_[static_cast<std::size_t>(i)] = p; }
    // Copies the points (the vector keeps its capacity, so a steady trail does not allocate).
    void setPositions(std::span<const Vec3> points) {
        points_.assign(points.begin(), points.end());
    }
    [[nodiscard]] const std::vector<Vec3>& positions() const { return points_; }

    float startWidth = 0.2f;
    float endWidth = 0.2f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    bool useWorldSpace = true;

    [[nodiscard]] Bounds bounds() const override;
    void draw(RenderContext& context, const Camera& camera) override;
    void inspect(Inspector& inspector) override;

  private:
    [[nodiscard]] Vec3 worldPoint(std::size_t i) const;

    std::vector<Vec3> points_;
};

}  // namespace engine

#pragma once

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_polygon_shape.h>

#include <span>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// Maps a collider's local space (offset, points) into the space of the body it is attached to:
// the collider object's scale, then its rotation and position relative to the body's object.
struct ShapeFrame {
    Vec2 scale{1, 1};
    float cos = 1, sin = 0;
    Vec2 origin;

    [[nodiscard]] b2Vec2 apply(Vec2 p) const {
        const float x = p.x * scale.x, y = p.y * scale.y;
        return {origin.x + x * cos - y * sin, origin.y + x * sin + y * cos};
    }
    // Circles stay round: the larger scale axis wins.
    [[nodiscard]] float radiusScale() const {
        return std::max(std::abs(scale.x), std::abs(scale.y));
    }
};

// The convex pieces a collider is made of, in body space. Degenerate pieces (zero area, points
// closer than the solver's weld distance, a zero radius) are refused and counted, never handed to
// the solver, which would assert on them.
class ShapeList {
  public:
    struct Piece {
        b2Shape::Type type = b2Shape::e_circle;
        b2CircleShape circle;
        b2PolygonShape polygon;
    };

    void clear() {
        pieces_.clear();
        chain_.clear();
        rejected_ = 0;
    }
    bool addCircle(b2Vec2 center, float radius);
    // A convex polygon of 3..8 points in any winding.
    bool addPolygon(std::span<const b2Vec2> points);
    // An open chain of segments (edge collider); consecutive points closer than the weld
    // distance are merged.
    bool setChain(std::span<const b2Vec2> points);

    [[nodiscard]] const std::vector<Piece>& pieces() const { return pieces_; }
    [[nodiscard]] const std::vector<b2Vec2>& chain() const { return chain_; }
    [[nodiscard]] int rejected() const { return rejected_; }

  private:
    std::vector<Piece> pieces_;
    std::vector<b2Vec2> chain_;
    int rejected_ = 0;
};

}  // namespace engine

/*
 * Turns an outline into convex polygons in the body's space: buildShapes() offsets and scales the
 * points, splits them into pieces, then rotates and moves each piece into place for the shape
 * list. A new outline is announced through shapeChanged().
 */
#include "engine/physics/polygon_collider2d.h"

#include <box2d/b2_common.h>
#include <spdlog/spdlog.h>

#include "engine/core/game_object.h"
#include "engine/physics/convex_decomposition.h"
#include "engine/physics/shape_list.h"

namespace engine {

void PolygonCollider2D::setPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    shapeChanged();
}

void PolygonCollider2D::buildShapes(ShapeList& out, const ShapeFrame& frame) const {
    // Decomposed in scaled space: a mirrored or squashed outline keeps its pieces valid.
    std::vector<Vec2> scaled;
    scaled.reserve(points_.size());
    for (const Vec2& p : points_)
        scaled.push_back({(p.x + offset().x) * frame.scale.x, (p.y + offset().y) * frame.scale.y});
    std::vector<std::vector<Vec2>> pieces;
    if (!decomposeConvex(scaled, b2_maxPolygonVertices, pieces)) {
        spdlog::error(
            "PolygonCollider2D on '{}': the outline of {} points is degenerate or "
            "crosses itself; no shape",
            gameObject().path(), points_.size());
        return;
    }
    // The scale is already in the points, so only rotation and origin are left to apply; scaling
    // again would turn a factor of 2 into 4.
    ShapeFrame unscaled = frame;
    unscaled.scale = {1, 1};
    // Large enough because decomposeConvex() was given the same vertex limit.
    b2Vec2 buf[b2_maxPolygonVertices];
    for (const auto& piece : pieces) {
        for (std::size_t i = 0; i < piece.size(); ++i)
            buf[i] = unscaled.apply(piece[i]);
        out.addPolygon(std::span<const b2Vec2>(buf, piece.size()));
    }
}

}  // namespace engine

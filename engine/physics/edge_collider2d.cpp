/*
 * Turns a list of local points into one Box2D chain, built anew from the stored points whenever
 * shapes are requested.
 */
#include "engine/physics/edge_collider2d.h"

#include <spdlog/spdlog.h>

#include "engine/core/game_object.h"
#include "engine/physics/shape_list.h"

namespace engine {

void EdgeCollider2D::setPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    shapeChanged();
}

void EdgeCollider2D::buildShapes(ShapeList& out, const ShapeFrame& frame) const {
    std::vector<b2Vec2> chain;
    chain.reserve(points_.size());
    // The offset is added before the frame is applied, so it is transformed together with the
    // points.
    for (const Vec2& p : points_)
        chain.push_back(frame.apply(p + offset()));
    if (!out.setChain(chain))
        spdlog::error("EdgeCollider2D on '{}' needs two distinct points; no shape",
                      gameObject().path());
}

}  // namespace engine

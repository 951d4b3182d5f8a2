/*
 * Checks circles, polygons and chains before they can reach Box2D. A refused shape stores nothing,
 * returns false and raises the rejected count. Accepted circles and polygons pile up as pieces,
 * while a chain replaces the one before it.
 */
#include "engine/physics/shape_list.h"

#include <box2d/b2_common.h>

#include <cmath>

namespace engine {

namespace {
// Kept squared so that it compares directly with squared distances.
constexpr float kWeldSquared = (0.5f * b2_linearSlop) * (0.5f * b2_linearSlop);
}  // namespace

bool ShapeList::addCircle(b2Vec2 center, float radius) {
    // Written as a negated comparison so that a NaN radius is refused too.
    if (!(radius > b2_linearSlop) || !std::isfinite(center.x) || !std::isfinite(center.y)) {
        ++rejected_;
        return false;
    }
    Piece& p = pieces_.emplace_back();
    p.type = b2Shape::e_circle;
    p.circle.m_p = center;
    p.circle.m_radius = radius;
    return true;
}

bool ShapeList::addPolygon(std::span<const b2Vec2> points) {
    if (points.size() < 3 || points.size() > static_cast<std::size_t>(b2_maxPolygonVertices)) {
        ++rejected_;
        return false;
    }
    // Weld like the solver does, then require a real area: b2PolygonShape::Set asserts on a
    // degenerate hull.
    b2Vec2 welded[b2_maxPolygonVertices];
    int n = 0;
    for (const b2Vec2& v : points) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) {
            ++rejected_;
            return false;
        }
        bool unique = true;
        for (int j = 0; j < n; ++j)
            if (b2DistanceSquared(v, welded[j]) < kWeldSquared) unique = false;
        if (unique) welded[n++] = v;
    }
    // The sign of the sum depends on the winding, hence the absolute value below; a unit square
    // gives 2 or -2.
    float twiceArea = 0;
    for (int i = 0; i < n; ++i)
        twiceArea += b2Cross(welded[i], welded[(i + 1) % n]);
    if (n < 3 || std::abs(twiceArea) < 2.0f * b2_linearSlop * b2_linearSlop) {
        ++rejected_;
        return false;
    }
    Piece& p = pieces_.emplace_back();
    p.type = b2Shape::e_polygon;
    p.polygon.Set(welded, n);
    return true;
}

bool ShapeList::setChain(std::span<const b2Vec2> points) {
    chain_.clear();
    for (const b2Vec2& v : points) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) continue;
        // Measured from the last point kept, so a run of tiny steps still adds a point once it has
        // gone far enough.
        if (!chain_.empty() && b2DistanceSquared(v, chain_.back()) < b2_linearSlop * b2_linearSlop)
            continue;
        chain_.push_back(v);
    }
    if (chain_.size() < 2) {
        chain_.clear();
        ++rejected_;
        return false;
    }
    return true;
}

}  // namespace engine

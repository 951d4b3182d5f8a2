/*
 * Turns a size and an offset into a four-corner polygon, and sends size edits through
 * shapeChanged() so that live fixtures follow.
 */
#include "engine/physics/box_collider2d.h"

#include "engine/core/inspect.h"
#include "engine/physics/shape_list.h"

namespace engine {

void BoxCollider2D::setSize(Vec2 size) {
    if (size_ == size) return;
    size_ = size;
    shapeChanged();
}

void BoxCollider2D::buildShapes(ShapeList& out, const ShapeFrame& frame) const {
    // A 4 by 2 box has half extents 2 and 1, so without an offset its local corners span (-2, -1)
    // to (2, 1).
    const Vec2 h{size_.x * 0.5f, size_.y * 0.5f};
    const Vec2 o = offset();
    const b2Vec2 corners[4] = {
        frame.apply({o.x - h.x, o.y - h.y}), frame.apply({o.x + h.x, o.y - h.y}),
        frame.apply({o.x + h.x, o.y + h.y}), frame.apply({o.x - h.x, o.y + h.y})};
    out.addPolygon(corners);
}

void BoxCollider2D::inspect(Inspector& in) {
    Collider::inspect(in);
    Vec2 size = size_;
    in.field("size", size);
    setSize(size);
}

}  // namespace engine

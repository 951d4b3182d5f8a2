/*
 * Builds a capsule from a polygon and two end circles, or from one circle when no straight part is
 * left, and reports each changed setting to shapeChanged(), which calls buildShapes() again while
 * the collider is live.
 */
#include "engine/physics/capsule_collider2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/inspect.h"
#include "engine/physics/shape_list.h"

namespace engine {

void CapsuleCollider2D::setSize(Vec2 size) {
    if (size_ == size) return;
    size_ = size;
    shapeChanged();
}

void CapsuleCollider2D::setDirection(CapsuleDirection2D direction) {
    if (direction_ == direction) return;
    direction_ = direction;
    shapeChanged();
}

void CapsuleCollider2D::buildShapes(ShapeList& out, const ShapeFrame& frame) const {
    // Work in scaled local units so that a stretched object still gets round ends.
    const float w = std::abs(size_.x * frame.scale.x);
    const float h = std::abs(size_.y * frame.scale.y);
    const bool vertical = direction_ == CapsuleDirection2D::Vertical;
    const float along = vertical ? h : w;
    const float across = vertical ? w : h;
    const float r = std::min(along, across) * 0.5f;
    // A 1 by 3 vertical capsule at scale 1 has r 0.5 and half 1.0, so its end circles sit 1.0
    // above and below the centre.
    const float half = std::max(along * 0.5f - r, 0.0f);  // centre to each end circle

    ShapeFrame unscaled = frame;
    // Size and offset already carry the scale, so the frame may add only its rotation and origin;
    // leaving its scale in would apply it twice.
    unscaled.scale = {1, 1};
    const Vec2 o{offset().x * frame.scale.x, offset().y * frame.scale.y};
    if (half <= 0.0f) {
        out.addCircle(unscaled.apply(o), r);
        return;
    }
    const Vec2 axis = vertical ? Vec2{0, 1} : Vec2{1, 0};
    const Vec2 side = vertical ? Vec2{1, 0} : Vec2{0, 1};
    const Vec2 a = o + axis * half, b = o - axis * half;
    const b2Vec2 corners[4] = {unscaled.apply(b - side * r), unscaled.apply(b + side * r),
                               unscaled.apply(a + side * r), unscaled.apply(a - side * r)};
    out.addPolygon(corners);
    out.addCircle(unscaled.apply(a), r);
    out.addCircle(unscaled.apply(b), r);
}

void CapsuleCollider2D::inspect(Inspector& in) {
    Collider::inspect(in);
    Vec2 size = size_;
    CapsuleDirection2D dir = direction_;
    in.field("size", size);
    in.field("direction", dir);
    setSize(size);
    setDirection(dir);
}

}  // namespace engine

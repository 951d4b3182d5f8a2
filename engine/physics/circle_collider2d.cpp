/*
 * Describes one circle whose centre follows the frame and whose radius follows its scale; a new
 * radius goes through shapeChanged(), which can reshape the live fixture without ending contacts.
 */
#include "engine/physics/circle_collider2d.h"

#include "engine/core/inspect.h"
#include "engine/physics/shape_list.h"

namespace engine {

void CircleCollider2D::setRadius(float radius) {
    if (radius_ == radius) return;
    radius_ = radius;
    shapeChanged();
}

void CircleCollider2D::buildShapes(ShapeList& out, const ShapeFrame& frame) const {
    out.addCircle(frame.apply(offset()), radius_ * frame.radiusScale());
}

void CircleCollider2D::inspect(Inspector& in) {
    Collider::inspect(in);
    float r = radius_;
    in.field("radius", r);
    setRadius(r);
}

}  // namespace engine

/*
 * Works out an object's world bounds, first through the shared measurer, then from FixedSize when
 * that is missing or returns false.
 */
#include "framework/pools/object_bounds.h"

#include "engine/core/game_object.h"
#include "engine/core/inspect.h"

namespace framework {

ObjectBounds::Measurer& ObjectBounds::measurer() {
    static Measurer m;
    return m;
}

void ObjectBounds::setMeasurer(Measurer m) {
    measurer() = std::move(m);
}

engine::Bounds ObjectBounds::GetBounds() const {
    engine::Bounds b;
    if (BoundsBasedOn != BoundsSource::Fixed && measurer() &&
        measurer()(gameObject(), BoundsBasedOn, b))
        return b;
    // Absolute scale keeps a mirrored object's extents positive: size 2 at scale -3 gives 6,
    // halved to 3.
    const engine::Vec3 scale = transform().lossyScale();
    return {
        transform().position(),
        engine::Vec3::scale(FixedSize, {std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)}) *
            0.5f};
}

void ObjectBounds::inspect(engine::Inspector& in) {
    in.field("BoundsBasedOn", BoundsBasedOn);
    in.field("FixedSize", FixedSize);
}

}  // namespace framework

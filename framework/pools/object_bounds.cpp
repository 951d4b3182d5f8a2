#include "framework/pools/object_bounds.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/inspect.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"

namespace framework {

namespace {

// The box around every enabled component of kind T on the object that has an extent; false when
// none has. Walks the component list in place: this runs every frame for moving objects.
template <class T>
bool measureBy(const engine::GameObject& object, engine::Bounds& out) {
    bool any = false;
    engine::Vec3 lo, hi;
    for (const auto& c : object.components()) {
        const T* part = engine::GameObject::as<T>(c.get());
        if (!part || !part->enabled()) continue;
        const engine::Bounds b = part->bounds();
        if (b.extents.x <= 0 && b.extents.y <= 0) continue;
        const engine::Vec3 bl = b.min(), bh = b.max();
        if (!any) {
            lo = bl;
            hi = bh;
            any = true;
        } else {
            lo = {std::min(lo.x, bl.x), std::min(lo.y, bl.y), std::min(lo.z, bl.z)};
            hi = {std::max(hi.x, bh.x), std::max(hi.y, bh.y), std::max(hi.z, bh.z)};
        }
    }
    if (any) out = engine::Bounds::fromMinMax(lo, hi);
    return any;
}

}  // namespace

engine::Bounds ObjectBounds::GetBounds() const {
    engine::Bounds b;
    if (BoundsBasedOn == BoundsSource::Collider && measureBy<engine::Collider>(gameObject(), b))
        return b;
    if (BoundsBasedOn == BoundsSource::Renderer && measureBy<engine::Renderer>(gameObject(), b))
        return b;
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

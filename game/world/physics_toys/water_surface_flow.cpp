#include "game/world/physics_toys/water_surface_flow.h"

#include <cmath>

#include "engine/core/clone_map.h"
#include "engine/core/game_object.h"
#include "engine/core/inspect.h"
#include "game/world/physics_toys/water_speed.h"

namespace zoomaloo {

void WaterSurfaceFlow::update() {
    if (!water || Width <= 0) return;
    const float step = water->_FlowSpeedY * UnitsPerFlow * time().deltaTime();
    for (engine::GameObject* ripple : gameObject().children()) {
        engine::Vec3 p = ripple->transform().localPosition();
        // fmod keeps a ripple on the surface even after a long frame or a backwards flow.
        p.x = std::fmod(p.x - step, Width);
        if (p.x < 0) p.x += Width;
        ripple->transform().setLocalPosition(p);
    }
}

void WaterSurfaceFlow::remapReferences(const engine::CloneMap& map) {
    engine::remapInspected(*this, map);  // the references inspect() lists
    water = map.remap(water);
}

void WaterSurfaceFlow::inspect(engine::Inspector& in) {
    in.field("Width", Width);
    in.field("UnitsPerFlow", UnitsPerFlow);
    in.field("water", water);
}

}  // namespace zoomaloo

#include "game/world/scenery/height_parallax.h"

#include "engine/core/inspect.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "game/world/scenery/trail_controler.h"

namespace zoomaloo {

void HeightParallax::lateUpdate() {
    if (!camera) camera = engine::Camera::main(world());
    if (!camera) return;
    const float cameraY = camera->transform().position().y;
    engine::Vec3 p = transform().position();
    if (!hasReference_) {
        // The first sight fixes where the layer belongs with the camera at its resting height;
        // a copy made later (an endless layer's partner) takes its own.
        hasReference_ = true;
        referenceCameraY_ = cameraY;
        baseY_ = p.y;
    }
    // Absolute, not a step per frame: a layer hidden for a while (a theme) and shown again, or
    // moved beside its partner, lands at the right height at once.
    const float y = baseY_ + VerticalFactor * (cameraY - referenceCameraY_);
    const float dy = y - p.y;
    p.y = y;
    transform().setPosition(p);
    if (dy == 0) return;
    for (TrailBase* trail : carriedTrails) {
        if (!trail) continue;
        for (engine::Vec3& point : trail->points)
            point.y += dy;
        if (engine::LineRenderer* line = trail->line) {
            const std::size_t n = line->positions().size();
            for (std::size_t i = 0; i < n; ++i) {
                engine::Vec3 q = line->positions()[i];
                q.y += dy;
                line->setPosition(static_cast<int>(i), q);
            }
        }
    }
}

void HeightParallax::inspect(engine::Inspector& in) {
    in.field("VerticalFactor", VerticalFactor);
}

}  // namespace zoomaloo

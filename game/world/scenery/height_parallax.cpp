#include "game/world/scenery/height_parallax.h"

#include "engine/core/inspect.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"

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
    p.y = baseY_ + VerticalFactor * (cameraY - referenceCameraY_);
    transform().setPosition(p);
}

void HeightParallax::inspect(engine::Inspector& in) {
    in.field("VerticalFactor", VerticalFactor);
}

}  // namespace zoomaloo

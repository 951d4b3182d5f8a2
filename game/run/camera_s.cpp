/*
 * Turns the horizontal axis into a unit direction kept in v: a zero axis, or no input system at
 * all, leaves v as it was, and v times speed is added once per update.
 */
#include "game/run/camera_s.h"

#include "engine/core/inspect.h"
#include "engine/core/service_registry.h"
#include "engine/core/world.h"
#include "engine/input/input.h"

namespace zoomaloo {

void CameraS::update() {
    engine::Input* input = world().system<engine::Input>();
    if (!input) input = engine::findService<engine::Input>(world());
    const float axis = input ? input->horizontalAxis() : 0.0f;
    if (axis < 0) v = {-1, 0, 0};
    if (axis > 0) v = {1, 0, 0};
    transform().setPosition(transform().position() + v * speed);
}

void CameraS::inspect(engine::Inspector& in) {
    in.field("v", v);
    in.field("speed", speed);
}

}  // namespace zoomaloo

/*
 * Advances an angle by the frame time and derives the x scale from its cosine.
 */
#include "game/world/scenery/rotate.h"

#include <cmath>

#include "engine/core/inspect.h"
#include "engine/core/time.h"

namespace zoomaloo {

void Rotate::start() {
    angle = transform().localEulerAngles();
    widthScale_ = transform().localScale().x;
}

void Rotate::update() {
    angle.y = std::fmod(angle.y + 100.0f * time().deltaTime(), 360.0f);
    transform().setLocalEulerAngles(angle);
    engine::Vec3 s = transform().localScale();
    // At 60 degrees the width is half of widthScale_; at 180 it is full but mirrored.
    s.x = widthScale_ * std::cos(angle.y * engine::kDegToRad);
    transform().setLocalScale(s);
}

void Rotate::inspect(engine::Inspector& in) {
    in.field("angle", angle);
}

}  // namespace zoomaloo

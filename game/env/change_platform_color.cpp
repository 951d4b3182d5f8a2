/*
 * Samples a colour gradient and runs the endless tint cycle of the three platform pieces. The
 * tween's value is the gradient position for the middle piece and the blend amount for the outer
 * two.
 */
#include "game/env/change_platform_color.h"

#include <algorithm>

#include "engine/core/clone_map.h"
#include "engine/core/inspect.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"

namespace zoomaloo {

// Keys must be in ascending time order, since the first key not before `t` ends the search. With
// keys at 0, 0.5 and 1, t = 0.75 gives (0.75 - 0.5) / 0.5 = 0.5, halfway between the last two.
// Times outside the keys take the nearest end's colour.
engine::Color ColorGradient::evaluate(float t) const {
    if (keys.empty()) return engine::Color::white();
    if (t <= keys.front().time) return keys.front().color;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const Key& a = keys[i - 1];
        const Key& b = keys[i];
        if (t > b.time) continue;
        const float span = b.time - a.time;
        return engine::lerp(a.color, b.color, span > 0 ? (t - a.time) / span : 1);
    }
    return keys.back().color;
}

void ChangePlatformColor::start() {
    // One value from 0 to 1 and back drives all three rows.
    if (topPlatformMat) topFrom_ = topPlatformMat->color();
    // The starting tints are read before the tween begins to overwrite them; read later, they
    // would already be blended.
    if (bottomPlatformMat) bottomFrom_ = bottomPlatformMat->color();
    engine::tween::value(
        *this, 0, 1, kSeconds,
        [this](float t) {
            if (midPlatformMat) midPlatformMat->setColor(gra.evaluate(t));
            if (topPlatformMat) topPlatformMat->setColor(engine::lerp(topFrom_, nightColor, t));
            if (bottomPlatformMat)
                bottomPlatformMat->setColor(engine::lerp(bottomFrom_, nightColor, t));
        })
        .setEase(engine::Ease::Linear)
        .setLoops(-1, engine::LoopType::PingPong);
}

void ChangePlatformColor::remapReferences(const engine::CloneMap& map) {
    topPlatformMat = map.remap(topPlatformMat);
    midPlatformMat = map.remap(midPlatformMat);
    bottomPlatformMat = map.remap(bottomPlatformMat);
}

void ChangePlatformColor::inspect(engine::Inspector& in) {
    in.field("dayColor", dayColor);
    in.field("nightColor", nightColor);
}

}  // namespace zoomaloo

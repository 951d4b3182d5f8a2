#include "game/run/screen_flash.h"

#include <algorithm>

#include "engine/core/inspect.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "game/shell/screen_motion.h"

namespace zoomaloo {

void ScreenFlash::onEnable() {
    auto* image = getComponent<engine::Image>();
    if (!image) return;
    engine::tween::kill(gameObject());
    engine::Color& c = image->color();
    if (!motion::reducedMotion()) {
        c.a = Alpha;
        return;
    }
    c.a = 0;
    // One pointer in the completion: it fits std::function's own room, so a flash allocates
    // nothing.
    engine::tween::alphaTo(gameObject(), c, SoftAlpha, SoftFadeSeconds)
        .setEase(engine::Ease::InOutSine)
        .onComplete([this] { fadeOut(); });
}

void ScreenFlash::fadeOut() {
    auto* image = getComponent<engine::Image>();
    if (!image) return;
    // Out again so that it is gone (or nearly) when the caller hides it.
    engine::tween::alphaTo(gameObject(), image->color(), 0, SoftFadeSeconds)
        .setEase(engine::Ease::InOutSine)
        .setDelay(std::max(0.0f, ShownSeconds - 2 * SoftFadeSeconds));
}

void ScreenFlash::onDisable() {
    engine::tween::kill(gameObject());
}

void ScreenFlash::inspect(engine::Inspector& in) {
    in.field("Alpha", Alpha);
    in.field("SoftAlpha", SoftAlpha);
    in.field("SoftFadeSeconds", SoftFadeSeconds);
    in.field("ShownSeconds", ShownSeconds);
}

}  // namespace zoomaloo

/*
 * Scales shell screens and badges through tweens, or skips the movement when the stored setting
 * asks for it. That setting is read on each call, so a change applies from the next animation on.
 */
#include "game/shell/screen_motion.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/store/settings.h"
#include "engine/tween/tween.h"
#include "game/run/constants.h"

namespace zoomaloo::motion {

bool reducedMotion() {
    return Constants::Instance().store().getInt("ReducedMotion", 0) == 1;
}

void popIn(engine::GameObject& screen) {
    engine::GameObject& panel = screen.childCount() > 0 ? *screen.child(0) : screen;
    // Stopped before either branch: a tween left from an earlier opening would go on changing the
    // scale set below.
    engine::tween::kill(panel.transform());
    if (reducedMotion()) {
        panel.transform().setLocalScale({1, 1, 1});
        return;
    }
    panel.transform().setLocalScale({0.6f, 0.6f, 1});
    engine::tween::scaleTo(panel.transform(), 1.0f, 0.35f)
        .setEase(engine::Ease::OutBack)
        .setUnscaled();
}

void breathe(engine::GameObject& object, float scale, float seconds) {
    // The object simply keeps its present scale.
    if (reducedMotion()) return;
    engine::tween::scaleTo(object.transform(), scale, seconds)
        .setEase(engine::Ease::InOutSine)
        .setLoops(-1, engine::LoopType::PingPong)
        .setUnscaled();
}

}  // namespace zoomaloo::motion

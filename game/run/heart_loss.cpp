#include "game/run/heart_loss.h"

#include "engine/core/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "game/shell/screen_motion.h"
#include "game/ui_access.h"

namespace zoomaloo {

void loseHeartOnScreen(engine::World& world, engine::Image* heart, const std::string& emptySprite) {
    if (!heart) return;
    if (!motion::reducedMotion()) {
        ui::blinkHeart(world, heart, emptySprite);
        return;
    }
    // As long as the blink takes, but one soft fade down and the empty heart at full colour.
    engine::tween::alphaTo(heart->gameObject(), heart->color(), 0.35f, 0.6f)
        .setEase(engine::Ease::InOutSine)
        .onComplete([heart, sprite = &emptySprite] {
            heart->setSprite(*sprite);
            heart->setColor(engine::Color::white());
        });
}

}  // namespace zoomaloo

/*
 * Animates the mystery box: an idle bob while it waits, and the timed opening after a tap.
 * TapToOpen switches the idle off, squashes the box, and a routine then swaps the picture, lights
 * the rays and finally trades the main panel for the reward panel. The opening flag spans the
 * whole sequence, so further taps do nothing until it ends.
 */
#include "game/shop/box_animations.h"

#include "engine/core/inspect.h"
#include "engine/core/routine.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "game/shell/audio_manager.h"
#include "game/shop/shop_sound.h"
#include "game/ui_access.h"

namespace zoomaloo {

void MisteryBoxAnimation::onEnable() {
    engine::Transform& t = transform();
    // The resting height is read only the first time. Disabling can stop the bob midway, say at
    // 108 for a rest of 100, and reading it again would make the box creep up with each showing.
    if (!placed_) {
        restY_ = t.localPosition().y;
        placed_ = true;
    }
    engine::Vec3 p = t.localPosition();
    p.y = restY_;
    t.setLocalPosition(p);
    engine::tween::scaleTo(t, {1, 1, 1}, 1);
    engine::tween::moveLocalY(t, restY_ + bob, 1)
        .setEase(engine::Ease::InOutSine)
        .setLoops(-1, engine::LoopType::PingPong);
}

void MisteryBoxAnimation::onDisable() {
    engine::tween::kill(transform());
}

void MisteryBoxAnimation::inspect(engine::Inspector& in) {
    in.field("bob", bob);
}

// Resets to the closed picture at full size, since an earlier opening leaves the box shrunk to
// nothing.
void BoxOpening::onEnable() {
    opening = false;
    ui::show(rays, false);
    if (box) {
        box->setSprite(CloseBoxPng);
        box->transform().setLocalScale({1, 1, 1});
    }
}

void BoxOpening::TapToOpen() {
    if (opening || !box) return;
    opening = true;
    engine::Transform& t = box->transform();
    // Comes before the squash: disabling the idle kills the tweens on its transform, which is the
    // box's own, and would take the squash with them if it came later.
    if (auto* idle = box->getComponent<MisteryBoxAnimation>()) idle->setEnabled(false);
    engine::tween::scaleTo(t, {1, 0.5f, 1}, 1).setEase(engine::Ease::InQuad);
    shop::playSound(AudioManager::ClipType::scarebox);
    startRoutine([](BoxOpening* self) -> engine::Routine {
        // As long as the squash, so the open picture appears just when the box is at its flattest.
        co_await engine::WaitForSeconds{1};
        engine::Transform& t = self->box->transform();
        self->box->setSprite(self->BoxPng);
        engine::tween::scaleTo(t, {1, 1, 1}, 0.1f).setEase(engine::Ease::OutBack);
        if (self->rays) {
            ui::show(self->rays, true);
            self->rays->transform().setLocalScale({0.2f, 0.2f, 1});
            engine::tween::scaleTo(self->rays->transform(), {1, 1, 1}, 0.4f)
                .setEase(engine::Ease::OutBack);
            engine::tween::rotateBy(self->rays->transform(), -360, 6).setLoops(-1);
        }
        shop::playSound(AudioManager::ClipType::levelUp);
        co_await engine::WaitForSeconds{2};
        ui::show(self->mainPanel, false);
        ui::show(self->rewardPanel, true);
        // The closed picture is put back for the next showing, and taps are accepted again from
        // here.
        self->box->setSprite(self->CloseBoxPng);
        engine::tween::scaleTo(t, {0, 0, 1}, 0.1f);
        self->opening = false;
    }(this));
}

void BoxOpening::inspect(engine::Inspector& in) {
    in.field("box", box);
    in.field("mainPanel", mainPanel);
    in.field("rewardPanel", rewardPanel);
    in.field("rays", rays);
    in.field("BoxPng", BoxPng);
    in.field("CloseBoxPng", CloseBoxPng);
    in.field("opening", opening);
    in.op("TapToOpen", [this] { TapToOpen(); });
}

}  // namespace zoomaloo

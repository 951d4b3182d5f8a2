/*
 * Offers power-up upgrades before a run when at least one is affordable, holding back the function
 * that starts the run. playWithBoosterOffer hands that function to Offer or calls it at once;
 * update counts the wait down, and Close shrinks the panel, hides it and then starts the run.
 * closing_ covers the shrinking, so the run starts once.
 */
#include "game/powerups/booster_offer.h"

#include "engine/core/game_object.h"
#include "engine/core/inspect.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "game/powerups/power_up_controller.h"
#include "game/powerups/power_up_levels.h"
#include "game/run/constants.h"
#include "game/shell/audio_manager.h"
#include "game/shop/balance_refresh.h"
#include "game/shop/shop_sound.h"

namespace zoomaloo {

namespace {
constexpr float kCloseSeconds = 0.2f;
constexpr float kClosedScale = 0.6f;
}  // namespace

void BoosterOffer::start() {
    shop::listenUpdateConstants(*this, [this] {
        // An update while the panel is open gives the player the full wait again; during closing
        // it is ignored.
        if (isOpen() && !closing_) RestartWait();
    });
}

void BoosterOffer::onDestroy() {
    shop::stopListeningUpdateConstants(*this);
    Instance.release(*this);
}

bool BoosterOffer::AnyUpgradeAffordable() {
    PowerUpController* controller = PowerUpController::Instance;
    const powerups::PowerUpTable& t = controller ? controller->table() : powerups::powerUpTable();
    Constants& c = Constants::Instance();
    for (std::size_t i = 0; i < t.powerUpsData.size(); ++i) {
        const powerups::PowerUpData& d = t.powerUpsData[i];
        const int level = powerups::levelOf(c, t, static_cast<int>(i));
        // The level check must come first, as it guards the index: with a last level of 3, level 2
        // reads upgrades[3], while level 3 is skipped. A cost equal to the balance counts as
        // affordable.
        if (level < d.lastLevel() &&
            d.upgrades[static_cast<std::size_t>(level + 1)].cost <= c.TotalBerries())
            return true;
    }
    return false;
}

bool BoosterOffer::Offer(std::function<void()> play) {
    // On false, `play` has been neither kept nor called, so the caller has to start the run.
    if (!panel || isOpen() || !play || !Constants::Instance().IsTutorialDone() ||
        !AnyUpgradeAffordable())
        return false;
    play_ = std::move(play);
    RestartWait();
    // The rows show the current levels and prices before the panel pops in (it pops on show).
    if (PowerUpController* p = PowerUpController::Instance) p->UpdateGamePlayBoosterUI();
    panel->setActive(true);
    shop::playSound(AudioManager::ClipType::vo_powerup);
    return true;
}

void BoosterOffer::update() {
    if (!isOpen() || closing_) return;
    // Unscaled time keeps the countdown running while the time scale is 0.
    waitLeft_ -= time().unscaledDeltaTime();
    if (waitFill) waitFill->setFillAmount(waitLeft_ / kWaitSeconds);
    if (waitLeft_ <= 0) Close();
}

void BoosterOffer::Close() {
    if (!panel || !isOpen() || closing_) return;
    closing_ = true;  // neither the wait nor a second press starts the run again
    shop::playSound(AudioManager::ClipType::playBtnClick);
    engine::GameObject& box = panel->childCount() > 0 ? *panel->child(0) : *panel;
    // Ends a tween still running on the box, so that two do not drive its scale at once.
    engine::tween::kill(box.transform());
    engine::tween::scaleTo(box.transform(), kClosedScale, kCloseSeconds)
        .setEase(engine::Ease::InBack)
        .setUnscaled()
        .onComplete([this] {
            panel->setActive(false);
            // Moved out, with the panel and flags reset first, so `play` may make a new offer
            // without this cleanup wiping it.
            std::function<void()> play = std::move(play_);
            play_ = nullptr;
            closing_ = false;
            if (play) play();
        });
}

void BoosterOffer::inspect(engine::Inspector& in) {
    in.field("panel", panel);
    in.field("waitFill", waitFill);
    in.field("waitLeft", waitLeft_);
    in.op("Close", [this] { Close(); });
}

void playWithBoosterOffer(const std::function<void()>& play) {
    BoosterOffer* offer = BoosterOffer::Instance;
    // A second press while the panel is up (or closing) is the same run, not another one.
    if (offer && offer->isOpen()) return;
    if (!offer || !offer->Offer(play)) play();
}

}  // namespace zoomaloo

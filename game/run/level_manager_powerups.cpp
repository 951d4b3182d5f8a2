// The run controller's side of the power-ups and the character's contacts: the power-up timer,
// the coloured bursts, the fire buttons with their recharge, the ring of fire, the background
// bird loop and the checkpoint and lesson texts.
#include <algorithm>
#include <string>

#include "engine/core/world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/particle_system.h"
#include "engine/store/settings.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/run/constants.h"
#include "game/run/jumper.h"
#include "game/run/level_manager.h"
#include "game/shell/audio_manager.h"
#include "game/ui_access.h"

namespace zoomaloo {

namespace {

// Handles the power-up timer, the bursts, the fire buttons, the bird and the dialog text. Both
// fire buttons and the ring live on one shared charge: RechargeFireButtons builds it up and
// unlocks the buttons, the firing methods test that lock, and spendCharge empties it and lets the
// recharge begin again. Much of the motion runs on in tweens and routines after the call has
// returned, so an earlier one is ended before a new one takes the same object. PlayDialogTexts and
// ShowTutorialText share one text and one routine handle for that reason.
bool interactable(const engine::GameObject* o) {
    const auto* b = o ? o->getComponent<engine::Button>() : nullptr;
    return b && b->interactable();
}

// One text: rises in while fading in, stays 2 s, rises out while fading out, then hides.
engine::Routine showDialogOnce(engine::Text* text, std::string value) {
    engine::GameObject& o = text->gameObject();
    // Tweens left from an earlier text would pull against the new ones.
    engine::tween::kill(o);
    text->setText(value);
    o.transform().setLocalPosition({0, 20, 0});
    o.setActive(true);
    engine::tween::moveLocalY(o.transform(), 68, 0.3f);
    // The start colour is set explicitly because an earlier fade out leaves the text at alpha 0.
    engine::tween::colorTo(o, text->color(), engine::Color::white(), 0.3f)
        .setFrom(engine::Color{1, 1, 1, 0});
    // The tweens are not awaited, so this wait has to cover the 0.3 s rise as well as the 2 s
    // stay.
    co_await engine::WaitForSeconds{0.3f + 2.0f};
    engine::tween::moveLocalY(o.transform(), 170, 0.3f);
    engine::tween::alphaTo(o, text->color(), 0, 0.3f);
    co_await engine::WaitForSeconds{0.3f};
    o.setActive(false);
}

}  // namespace

// ---- Power-up timer -------------------------------------------------------------------------

void LevelManager::ShowPowerupTimer(const std::string& power, int time, int delay) {
    engine::GameObject* holder = powerupFillIcon ? powerupFillIcon->parent() : nullptr;
    // Read once and captured below, so the slide out mirrors the slide in even if the player
    // changes hands in between.
    const bool left = Constants::Instance().IsLeftHanded();
    // A holder on its way out is put away at once, so that the slide in starts from its place.
    if (powerupSlideTween.alive()) powerupSlideTween.complete();
    ui::show(holder, true);
    // The slides are relative moves of 50, so each slide in needs exactly one slide out. A second
    // slide in over a running countdown would leave the holder 50 units off.
    if (powerupFillTween.alive()) {
        powerupFillTween.kill();  // the holder is already in view
    } else if (holder) {
        engine::tween::moveLocalBy(holder->transform(), {left ? -50.0f : 50.0f, 0, 0}, 0.2f);
    }
    if (powerupFillBar) {
        engine::Image* bar = powerupFillBar;
        bar->setFillAmount(1);
        // The accessor copies the bar pointer, since the tween goes on using it after this method
        // has returned.
        engine::FloatAccessor fill{[bar] { return bar->fillAmount(); },
                                   [bar](float f) { bar->setFillAmount(f); }, &bar->gameObject(),
                                   nullptr, bar};
        // The bar stays full during the delay and then empties evenly: with a time of 10 and a
        // delay of 2 it is half full after 7 s.
        powerupFillTween = engine::tween::floatTo(world(), fill, 0, static_cast<float>(time))
                               .setDelay(static_cast<float>(delay))
                               .setEase(engine::Ease::Linear)
                               .onComplete([this, holder, left] {
                                   if (!holder) return;
                                   // Kept in a member so that a timer started during this slide
                                   // can complete it first.
                                   powerupSlideTween =
                                       engine::tween::moveLocalBy(
                                           holder->transform(), {left ? 50.0f : -50.0f, 0, 0}, 0.2f)
                                           .onComplete([holder] { holder->setActive(false); });
                               });
    }
    struct IconLook {
        const char* power;
        std::size_t icon;
        float scale;
        engine::Vec3 position;
    };
    static constexpr IconLook kIcons[] = {
        {"fly", 0, 1.0f, {0, -90, 0}},
        {"magnet", 1, 1.45f, {-1.2f, -85, 0}},
        {"shield", 2, 1.0f, {0, -90, 0}},
    };
    if (!powerupFillIcon) return;
    // A name that is not in the table matches no row and leaves the icon as it was.
    for (const IconLook& look : kIcons) {
        if (power != look.power) continue;
        // With too short an icon list the old sprite stays, but scale and position are still
        // applied.
        if (look.icon < powerupIcons.size())
            if (auto* image = powerupFillIcon->getComponent<engine::Image>())
                image->setSprite(powerupIcons[look.icon]);
        powerupFillIcon->transform().setLocalScale({look.scale, look.scale, look.scale});
        powerupFillIcon->transform().setLocalPosition(look.position);
    }
}

// ---- Coloured burst -------------------------------------------------------------------------

void LevelManager::PlayExplosionEffect(engine::Vec3 pos, float r, float g, float b, float a) {
    // Also keeps the remainder below from dividing by 0.
    if (explosionEffects.empty()) return;
    // The bursts are reused in turn: with three of them, a fourth call takes the first one again,
    // even if it is still playing.
    engine::GameObject* burst = explosionEffects[nextExplosionEffect++ % explosionEffects.size()];
    if (!burst) return;
    // A reused burst may still have its 2 s hide call pending, which would cut the new burst
    // short.
    engine::tween::kill(*burst);
    burst->setActive(false);
    burst->transform().setPosition(pos);
    burst->transform().setEulerAngles({0, 0, 0});
    burst->setActive(true);
    if (auto* particles = burst->getComponent<engine::ParticleSystem>()) {
        particles->startColor = engine::Color{r, g, b, a};
        // Drops particles left from the last use, which would still carry the old colour.
        particles->clear();
        particles->play();
    }
    // The burst drifts left at InitialSpeed, whatever the current Speed is.
    if (auto* body = burst->getComponent<engine::Rigidbody2D>())
        body->setVelocity({-InitialSpeed, 0});
    engine::tween::delayedCall(*burst, 2, [burst] { burst->setActive(false); });
}

// ---- Fire buttons ---------------------------------------------------------------------------

void LevelManager::RechargeFireButtons(float stepTime) {
    // One charged button is enough to hold the recharge until spendCharge clears both flags.
    if (isFireButtonOn || isSpecialFireButtonOn) return;
    fireButtonTimer += stepTime;
    // The fill is the timer in seconds, so the image is full at 1.0 s, a little before the button
    // unlocks.
    if (fireImage) fireImage->setFillAmount(std::min(1.0f, fireButtonTimer));
    // The small allowance absorbs the rounding of summed steps (55 steps of 0.02 s).
    if (fireButtonTimer < 1.1f - 1e-4f) return;
    isFireButtonOn = true;
    ui::setInteractable(FireButton, true);
    fireButtonTimer = 0;
    // The stock is read at the moment of charging, so a special fire gained later unlocks with the
    // next charge.
    if (store().getInt("SpecialFireCountDB", 0) > 0) {
        isSpecialFireButtonOn = true;
        ui::setInteractable(SpecialFireButton, true);
    }
}

namespace {

// Either shot uses up the whole charge, so both buttons lock together. The cleared flags are what
// lets RechargeFireButtons count again.
void spendCharge(LevelManager& lm) {
    lm.isFireButtonOn = false;
    lm.isSpecialFireButtonOn = false;
    ui::setInteractable(lm.FireButton, false);
    ui::setInteractable(lm.SpecialFireButton, false);
}

}  // namespace

void LevelManager::ManuallyFireOn() {
    // One unlocked button of the two is enough, because they stand for the same charge.
    if ((!interactable(FireButton) && !interactable(SpecialFireButton)) || !playerReference) return;
    playerReference->OnFireEffect();
    spendCharge(*this);
    // The first shot during lesson step 3 moves the tutorial on to step 4.
    if (!Constants::Instance().IsTutorialDone() && tutorialStep == 3) tutorialStep = 4;
}

void LevelManager::ManuallySpecialFireOn() {
    if ((!interactable(FireButton) && !interactable(SpecialFireButton)) || !playerReference) return;
    // The stored count is not changed in this body; SpecialPowerRing is where it goes down.
    playerReference->OnSpecialFireEffect();
    spendCharge(*this);
    if (!Constants::Instance().IsTutorialDone() && tutorialStep == 3) tutorialStep = 4;
}

void LevelManager::SpecialPowerRing() {
    // Besides the missing character, the ring also waits for a charged button and never takes
    // the stored count below 0.
    const int count = store().getInt("SpecialFireCountDB", 0);
    if (!playerReference || count <= 0 ||
        (!interactable(FireButton) && !interactable(SpecialFireButton)))
        return;
    if (SpecialPowerRingObj) {
        SpecialPowerRingObj->transform().setPosition(playerReference->transform().position());
        SpecialPowerRingObj->setActive(true);
    }
    // Hides the ring after 1 s. The charge and one stored use are spent even when there is no ring
    // object to show.
    invoke("OffSpecialPowerRing", 1, [this] { OffSpecialPowerRing(); });
    spendCharge(*this);
    store().setInt("SpecialFireCountDB", count - 1);
    ui::setText(SpecialFireCountText, std::to_string(count - 1));
    if (AudioManager::instance)
        AudioManager::instance->PlaySound(AudioManager::ClipType::SuperPower);
}

void LevelManager::OffSpecialPowerRing() {
    ui::show(SpecialPowerRingObj, false);
    // The friends board refresh joins with the leaderboards.
}

// ---- Birds and texts ------------------------------------------------------------------------

void LevelManager::RotateBird() {
    const std::size_t count = std::min<std::size_t>(2, birds.size());
    if (count == 0) return;
    const std::size_t pick = random().index(count);
    engine::GameObject* bird = birds[pick];
    if (!bird) return;
    // The listed position is preferred, because a bird caught in the middle of a turn may not be
    // at its resting place.
    const engine::Vec3 home =
        pick < birdPositions.size() ? birdPositions[pick] : bird->transform().localPosition();
    engine::tween::kill(bird->transform());
    // Four steps of 90 degrees at 2 s each make one full turn in 8 s.
    engine::tween::rotateBy(bird->transform(), 90, 2)
        .setEase(engine::Ease::Linear)
        .setLoops(4, engine::LoopType::Incremental)
        .onComplete([bird, home] {
            // Fixed values put the bird back exactly, so small errors do not add up over many
            // turns.
            bird->transform().setLocalPosition(home);
            bird->transform().setLocalEulerAngles({0, 0, 180});
        });
}

void LevelManager::PlayDialogTexts(bool newBest) {
    if (!dialogText) return;
    if (dialogRoutine.valid()) stopRoutine(dialogRoutine);
    dialogRoutine = startRoutine([](engine::Text* text, bool twoTexts) -> engine::Routine {
        // Awaiting the first text keeps the two from overlapping. Each takes about 2.6 s, so a new
        // best runs for about 5.2 s.
        if (twoTexts) co_await showDialogOnce(text, "New High Score!");
        co_await showDialogOnce(text, "AWESOME!");
    }(dialogText, newBest));
}

void LevelManager::ShowTutorialText(const std::string& str) {
    if (!dialogText) return;
    engine::GameObject& o = dialogText->gameObject();
    // A dialog routine still waiting would hide this text when its time is up. The lesson text has
    // no such timer here and stays visible.
    if (dialogRoutine.valid()) stopRoutine(dialogRoutine);
    engine::tween::kill(o);
    dialogText->setText(str);
    o.transform().setLocalPosition({0, 20, 0});
    o.setActive(true);
    engine::tween::moveLocalY(o.transform(), 68, 0.3f);
    engine::GameObject* first = o.child(0);
    // Step 10 closes the lesson: the first child shows the final message and the run is started
    // from this branch. Step 11 just shows that child again.
    if (tutorialStep == 10 && first) {
        ui::setTextOn(first, "You are all set! \n Make as many fans as possible");
        first->transform().setLocalPosition({0, 0, 0});
        first->setActive(true);
        // The lesson sequence's own ending joins with the tutorial; the run goes on normally.
        StartGame();
    } else if (tutorialStep == 11 && first) {
        first->setActive(true);
    }
    engine::tween::colorTo(o, dialogText->color(), engine::Color::white(), 0.3f)
        .setFrom(engine::Color{1, 1, 1, 0});
}

}  // namespace zoomaloo

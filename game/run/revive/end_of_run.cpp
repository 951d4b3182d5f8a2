/*
 * Closes a run: it banks the berries and the best fan count, announces what the finished level
 * unlocked, and counts up the final figures. GameOverUI banks at once, then IsAnythingunlocked
 * leads either straight to the statistics or through the unlock screen, whose closing leads to
 * them. One-shot flags guard the steps, because buttons and timers can ask for the same one twice.
 * The banked berry count is shared state: the statistics show it and the rewarded advert adds it a
 * second time, so banking has to come first.
 */
#include "game/run/revive/end_of_run.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "engine/core/inspect.h"
#include "engine/core/service_registry.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "framework/core/game_events.h"
#include "framework/core/game_manager.h"
#include "framework/gui/gui_manager.h"
#include "game/env/level_handler.h"
#include "game/missions/mission_manager.h"
#include "game/online/backend_manager.h"
#include "game/run/constants.h"
#include "game/run/level_manager.h"
#include "game/run/revive/no_video_notice.h"
#include "game/run/revive/revive.h"
#include "game/shell/audio_manager.h"
#include "game/shell/screen_motion.h"
#include "game/shop/roster.h"
#include "game/ui_access.h"
#include "services/ads/ad_service.h"

namespace zoomaloo {

using framework::GameStatus;

namespace {

void play(AudioManager::ClipType clip) {
    if (AudioManager::instance) AudioManager::instance->PlaySound(clip);
}

// Grows an object from `from` of its size to full size; at full size at once under reduced
// motion (a comfort setting).
void growIn(engine::GameObject* object, float from, float seconds) {
    // A missing picture is skipped, so callers pass optional scene objects without checking them.
    if (!object) return;
    object->setActive(true);
    if (motion::reducedMotion()) seconds = 0;
    // Runs on unscaled time, so it also plays while the game's time is slowed or stopped.
    engine::tween::scaleTo(object->transform(), engine::Vec3{1, 1, 1}, seconds)
        .setFrom(engine::Vec3{from, from, 1})
        .setEase(engine::Ease::OutBack)
        .setUnscaled()
        .setOwner(*object);
}

}  // namespace

void EndOfRun::inspect(engine::Inspector& in) {
    in.field("gameOverScreen", gameOverScreen);
    in.field("scoreScreen", scoreScreen);
    in.field("unlockScreen", unlockScreen);
    in.field("unlockContinueButton", unlockContinueButton);
    in.field("doubleBerriesButton", doubleBerriesButton);
    in.field("banked", banked_);
    in.field("gameOverShown", gameOverShown_);
    in.field("bankedBerries", bankedBerries_);
    in.op("GameOverUI", [this] { GameOverUI(); });
    in.op("IncreaseStatsValues", [this] { IncreaseStatsValues(); });
    // The tool call has no argument to offer, so the statistics screen stands in as the next one.
    in.op("CloseUnlockScreen", [this] { CloseUnlockScreen(scoreScreen); });
    in.op("DoubleBerries", [this] { DoubleBerries(); });
    in.op("BankRun", [this] { BankRun(); });
}

void EndOfRun::GameOverUI() {
    // The skip button can be pressed by the revive limit and again by a timer: the end of the
    // run happens once.
    if (gameOverShown_) return;
    // Set before anything is triggered, so a GameOver listener that calls back here returns at
    // once.
    gameOverShown_ = true;
    if (auto* gui = framework::GUIManager::instance()) gui->SetGameOverScreen(true);
    ui::show(gameOverScreen, true);
    // The status changes before the event goes out, so its listeners already read GameOver.
    if (auto* gm = framework::GameManager::instance()) gm->setStatus(GameStatus::GameOver);
    framework::GameEvents::trigger(world(), "GameOver");
    if (LevelManager* lm = LevelManager::Instance) {
        ui::setInteractable(lm->pauseBtn, true);
        ui::setInteractable(lm->snapshotBtn, true);
        // The end screens cover the HUD and take its presses: a pause button showing through
        // them would look usable with nothing left to pause. The scene reloads after them.
        ui::show(lm->pauseBtn, false);
    }
    // Banked now, before any announcement or gift popup can stand between the player and the
    // statistics.
    BankRun();
}

void EndOfRun::BankRun() {
    if (banked_) return;
    // Both GameOverUI and IncreaseStatsValues call this; the flag keeps the berries from being
    // added twice.
    banked_ = true;
    LevelManager* lm = LevelManager::Instance;
    Constants& c = Constants::Instance();
    // Kept for the statistics and for doubling. A negative count, or no level manager, banks 0.
    // With 200 berries in total, a run of 37 leaves 237.
    bankedBerries_ = lm ? std::max(0, lm->collectablesCount) : 0;
    c.SetTotalBerries(c.TotalBerries() + bankedBerries_);
    if (lm) {
        // Saved before it is read back, so the backend gets the best count with this run included.
        // Fractions are rounded up: 1200.5 is sent as 1201.
        c.SaveHighestFans(lm->fansCounter);
        if (BackendManager::instance)
            BackendManager::instance->SaveFanCountOnBackend(
                static_cast<int>(std::ceil(c.GetHighestFans())));
    }
    // The counters of this run survive an exit before the next completion.
    if (MissionManager::instance) MissionManager::instance->SaveMissionsData();
}

// Decides once what follows the run. Unless all missions of the level are done, nothing can be
// unlocked and the statistics start directly.
void EndOfRun::IsAnythingunlocked(engine::GameObject* statScreen) {
    if (unlockChecked_) return;
    unlockChecked_ = true;
    MissionManager* mm = MissionManager::instance;
    if (!mm || !mm->allDone()) {
        ui::show(statScreen, true);
        IncreaseStatsValues();
        return;
    }
    Constants& c = Constants::Instance();
    const int level = c.record().MissionNumber;  // the level just completed
    bool announced = false;
    const shop::Roster roster = shop::loadRosterOrDefaults();
    // Starts at 1, so the first character is not considered for an announcement.
    for (std::size_t i = 1; i < roster.characterDetails.size(); ++i) {
        const shop::CharacterDetails& d = roster.characterDetails[i];
        // A character belongs to the level about to begin: completing level 4 announces those with
        // unlockLevel 5. If several match, the last one's picture and text remain.
        if (d.unlockLevel != level + 1 || c.IsCharacterUnlocked(static_cast<int>(i))) continue;
        ui::show(characterHolder, true);
        ui::setSprite(CharacterImage, d.frameImage);
        if (CharacterImage) growIn(&CharacterImage->gameObject(), 0, 1);
        ui::setText(unlockMessage, "YAY !!\nNew Hoofling Unlocked!");
        announced = true;
    }
    using P = Constants::portals;
    // Takes over the picture and message of a character found above, so a level that brings both
    // shows the portal. It also stores the unlock and moves the player into the new environment.
    auto portal = [&](engine::GameObject* picture, P which, Constants::environments env, int bg) {
        ui::show(picture, true);
        growIn(picture, 0, 1);
        ui::show(characterHolder, false);
        ui::setText(unlockMessage, "YAY !!\nNew Portal Unlocked!");
        c.SetPortalUnlocked(which);
        c.SetCurrentEnvironment(env);
        // The index is set before the themes change. 5 and 6 follow the normal world's five
        // backgrounds, 0 to 4.
        if (LevelManager* lm = LevelManager::Instance) lm->bgIndex = bg;
        std::vector<levelHandler*> appliers;
        world().findObjectsOfType(appliers, true);
        for (levelHandler* h : appliers)
            h->ChangeTheme();
    };
    // A portal that is already unlocked falls through to the later branches, so it is not
    // announced again.
    if (level == c.nightPortalUnlockLevel && !c.isPortalUnlocked(P::Night)) {
        ui::show(SnowPortal, false);
        portal(NightPortal, P::Night, Constants::environments::night, 5);
    } else if (level == c.snowPortalUnlockLevel && !c.isPortalUnlocked(P::Snow)) {
        ui::show(NightPortal, false);
        portal(SnowPortal, P::Snow, Constants::environments::snow, 6);
    } else if (!announced) {
        ui::show(statScreen, true);
        IncreaseStatsValues();
        return;
    }
    ShowUnlockAnimation(statScreen);
}

void EndOfRun::ShowUnlockAnimation(engine::GameObject* nxtScreen) {
    // Arms CloseUnlockScreen, which ignores presses while no announcement is open.
    announcing_ = true;
    // The turn repeats without end; CloseUnlockScreen has to kill it.
    if (chakra)
        engine::tween::rotateBy(chakra->transform(), -360, 2)
            .setEase(engine::Ease::Linear)
            .setLoops(-1, engine::LoopType::Incremental)
            .setUnscaled()
            .setOwner(*chakra);
    if (unlockMessage) growIn(ui::objectOf(unlockMessage), 0.2f, 2);
    ui::show(unlockScreen, true);
    ui::show(unlockContinueButton, false);
    play(AudioManager::ClipType::levelUp);
    // The button appears half a second after the 2 s growth of the message, so the announcement
    // cannot be pressed away before it has been seen.
    invoke("ShowContinue", 2.5f, [this] { ui::show(unlockContinueButton, true); });
    (void)nxtScreen;
}

void EndOfRun::CloseUnlockScreen(engine::GameObject* nxtScreen) {
    if (!announcing_) return;
    announcing_ = false;
    if (chakra) engine::tween::kill(*chakra);
    ui::show(unlockScreen, false);
    ui::show(nxtScreen, true);
    IncreaseStatsValues();
}

void EndOfRun::playScoreUpSound() {
    play(AudioManager::ClipType::scoreUp);
}

void EndOfRun::IncreaseStatsValues() {
    // Reached directly or from the closing unlock screen; a second count would restart the sound
    // and the figures.
    if (statsStarted_) return;
    statsStarted_ = true;
    counting_ = true;
    // 1.-2. Already banked when the run ended; this call only covers a path that skipped it.
    BankRun();
    LevelManager* lm = LevelManager::Instance;
    const float distance = lm ? lm->DistanceTraveled : 0;
    // Fans are shown rounded up everywhere (the HUD, the revive card, the boards).
    const float fans = lm ? std::ceil(lm->fansCounter) : 0;
    const int berries = bankedBerries_;
    // States 1 and 2 both count, so a record beaten in flight and not yet announced still earns
    // the badge.
    const bool newBest = lm && lm->passedHighscore != 0;
    ui::show(newBestBadge, false);
    // With nothing banked there is nothing to double, so the offer stays hidden.
    ui::show(doubleBerriesButton, berries > 0);
    // 3.
    playScoreUpSound();
    // Ticks every 0.1 s until the count completes. The cancel there must use this same name.
    invokeRepeating("playScoreUpSound", 0.1f, 0.1f, [this] { playScoreUpSound(); });
    // 4. Three figures count up together, linearly, in 2 s.
    engine::tween::value(*this, 0, 1, kCountSeconds,
                         [this, distance, fans, berries](float t) {
                             // t runs from 0 to 1 and figures are rounded down on the way: 301
                             // fans show as 150 at half time.
                             ui::setText(distanceTravelledTxt,
                                         ui::format00(std::floor(distance * t)) + " m");
                             ui::setText(TotalFansTxt, ui::format00(std::floor(fans * t)));
                             ui::setText(totalBerriesTxt, ui::format00(std::floor(berries * t)));
                         })
        .setEase(engine::Ease::Linear)
        .setUnscaled()
        .onComplete([this, distance, fans, berries, newBest] {
            // 5. The exact figures at the end.
            ui::setText(distanceTravelledTxt, ui::format00(distance) + " m");
            ui::setText(TotalFansTxt, ui::format00(fans));
            ui::setText(totalBerriesTxt, std::to_string(berries));
            cancelInvoke("playScoreUpSound");
            counting_ = false;
            // The badge waits until the figures stand still.
            if (newBest) growIn(newBestBadge, 0.75f, 0.5f);
        });
}

void EndOfRun::DoubleBerries() {
    // Needs a banked run, since the reward is the banked amount, and is granted at most once.
    if (doubled_ || !banked_) return;
    // Static, so it is still there if the callback comes after this method has returned.
    static services::OfflineAdService offline;  // stateless: no network, no fill
    auto* service = engine::findService<services::AdService>(world());
    // Disabled until the result arrives, so a second press can't request another advert.
    ui::setInteractable(doubleBerriesButton, false);
    (service ? *service : static_cast<services::AdService&>(offline))
        .showRewarded("doubleberries",
                      [this](services::AdResult r) { OnDoubleBerriesAdResult(r); });
}

void EndOfRun::OnDoubleBerriesAdResult(services::AdResult result) {
    if (doubled_) return;
    // Without a reward the button works again. The notice appears when no video could be shown;
    // other results just return to the screen.
    if (result != services::AdResult::Rewarded) {
        ui::setInteractable(doubleBerriesButton, true);
        if (result == services::AdResult::NoFill || result == services::AdResult::Failed)
            showNoVideoNotice(world());
        return;
    }
    // Set before the berries are added, so a repeated result can't pay twice.
    doubled_ = true;
    Constants& c = Constants::Instance();
    // The first share was banked when the run ended, so one more is added: a run of 37 adds
    // another 37, and the text shows 74.
    c.SetTotalBerries(c.TotalBerries() + bankedBerries_);
    ui::show(doubleBerriesButton, false);
    ui::setText(totalBerriesTxt, std::to_string(bankedBerries_ * 2));
}

}  // namespace zoomaloo

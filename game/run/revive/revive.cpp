#include "game/run/revive/revive.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/core/inspect.h"
#include "engine/core/service_registry.h"
#include "engine/core/world.h"
#include "engine/store/settings.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/characters/character_store.h"
#include "framework/core/game_events.h"
#include "framework/core/game_manager.h"
#include "game/missions/mission_manager.h"
#include "game/online/analytics.h"
#include "game/run/constants.h"
#include "game/run/jumper.h"
#include "game/run/level_manager.h"
#include "game/run/revive/end_of_run.h"
#include "game/run/revive/no_video_notice.h"
#include "game/run/tutorial/in_run_tutorial.h"
#include "game/shell/audio_manager.h"
#include "game/shell/screen_motion.h"
#include "game/ui_access.h"
#include "game/world/content/spawn_random_objects.h"
#include "game/world/distance_spawner.h"
#include "game/world/platforms/ground_gap_closer.h"
#include "services/ads/ad_service.h"

namespace zoomaloo {

using framework::GameStatus;

namespace {

void play(AudioManager::ClipType clip) {
    if (AudioManager::instance) AudioManager::instance->PlaySound(clip);
}

void setStatus(GameStatus status) {
    if (auto* gm = framework::GameManager::instance()) gm->setStatus(status);
}

void spawning(DistanceSpawner* spawner, bool on) {
    if (spawner) spawner->Spawning = on;
}

// A revive restarts on closed ground: the run's chain laid its gaps before the death, and the
// menu chain behind the revive screen only follows them. From just behind the place the new
// character appears, every hole still on screen is closed, so the first seconds after the
// countdown need no jump.
void closeGroundForRespawn(LevelManager& lm) {
    constexpr float kBehind = 1.5f;  // the character's back edge and a little more
    const float x = lm.StartingPosition ? lm.StartingPosition->transform().position().x : 0.0f;
    const float moved =
        closeGroundGaps({lm.basePlatformDistanceSpawner, lm.menuPlatformSpawner}, x - kBehind);
    if (moved > 0)
        spdlog::info("run: the ground ahead of the respawn closed by {:.1f} units", moved);
}

// The countdown's digit with the lesson text's animation (rise from y 20 to 68 in 0.3 s and fade
// in). Drawn here rather than through the lesson text, whose step-10 branch would end the
// tutorial when a revive happens at that step.
void showCountdownDigit(engine::Text* text, int digit) {
    if (!text) return;
    engine::GameObject& o = text->gameObject();
    engine::tween::kill(o);
    text->setText(std::to_string(digit));
    o.transform().setLocalPosition({0, 20, 0});
    o.setActive(true);
    engine::tween::moveLocalY(o.transform(), 68, 0.3f);
    engine::tween::colorTo(o, text->color(), engine::Color::white(), 0.3f)
        .setFrom(engine::Color{1, 1, 1, 0});
}

services::AdService& ads(engine::World& world) {
    static services::OfflineAdService offline;  // stateless: no network, no fill
    auto* service = engine::findService<services::AdService>(world);
    return service ? *service : offline;
}

}  // namespace

int Revive::priceAfter(int used, int current) {
    static constexpr int kPrices[] = {100, 200, 400, 800, 1600};
    return used >= 0 && used < 5 ? kPrices[used] : current;
}

void Revive::update() {
    if (LevelManager* lm = LevelManager::Instance) fallHearts_.update(*lm);
}

void Revive::inspect(engine::Inspector& in) {
    in.field("noOfRevives", noOfRevives);
    in.field("reqBerries", reqBerries);
    in.field("characterDieCount", characterDieCount);
    int deaths = deathCount.get();
    in.field("deathCount", deaths);
    in.field("isReviveCancelled", isReviveCancelled);
    in.field("prevSpeed", prevSpeed);
    in.field("countdown", countdown);
    in.field("reviveProgress", reviveProgress);
    in.field("restartMenuCanvas", restartMenuCanvas);
    in.field("reviveBerriesButton", reviveBerriesButton);
    in.field("revivewatchAdButton", revivewatchAdButton);
    in.field("reviveSkipButton", reviveSkipButton);
    in.field("countdownText", countdownText);
    in.field("filledStar", filledStar);
    in.field("blankStar", blankStar);
    in.op("ReviveCharacter", [this] { ReviveCharacter(); });
    in.op("WatchAdToRevive", [this] { WatchAdToRevive(); });
    in.op("SkipRevive", [this] { SkipRevive(); });
    in.op("cancelSkipRevive", [this] { cancelSkipRevive(); });
}

void Revive::AllCharactersAreDead() {
    LevelManager* lm = LevelManager::Instance;
    if (!lm || runEnded_) return;
    Constants& c = Constants::Instance();
    spdlog::info("run: life lost at {:.0f} m, {:.2f} s, {} berries in the run",
                 lm->DistanceTraveled, time().unscaledTime(), lm->collectablesCount);
    // 1.
    play(AudioManager::ClipType::death);
    if (c.IsTutorialDone()) {
        ++characterDieCount;
        c.store().setInt("CharacterFirstDie", characterDieCount);
    }
    play(AudioManager::ClipType::vo_die);
    // 2.
    setStatus(GameStatus::LifeLost);
    framework::GameEvents::trigger(world(), "LifeLost");
    if (auto* gm = framework::GameManager::instance()) gm->loseLife();
    // 3.
    reqBerries = priceAfter(noOfRevives, reqBerries);
    ui::setText(BerriesContinueText, ui::formatN0(reqBerries));
    // 4. The plain menu ground runs behind the revive screen.
    spawning(lm->basePlatformSpawner, false);
    spawning(lm->menuPlatformSpawner, true);
    spawning(lm->platformSpawner, false);
    // 5.
    ui::setText(berriesGOText, ui::formatN0(c.TotalBerries() + lm->collectablesCount));
    // Rounded up, as the HUD shows the same fans beside it.
    ui::setText(fansGOText, ui::formatN0(std::ceil(lm->fansCounter)));
    // 6.
    lm->isMagnetTimerOn = false;
    // 7.
    ShowReviveScreen();
    // 8.
    startTimer();
    // 9.
    lm->cancelInvoke("DelayInPlatformSpawn");
    SpawnRandomObjects::HideAllCheckpoints(world());
    // 10.
    ads(world()).showBanner(true);
}

void Revive::ShowReviveScreen() {
    LevelManager* lm = LevelManager::Instance;
    Constants& c = Constants::Instance();
    ++deathSerial_;
    screenUp_ = true;
    // 1.
    ui::setText(missionLevelTxt, "Level " + std::to_string(c.record().MissionNumber));
    int done = 0;
    if (MissionManager* mm = MissionManager::instance)
        done = int(mm->mission1.done) + int(mm->mission2.done) + int(mm->mission3.done);
    for (std::size_t i = 0; i < stars.size(); ++i)
        ui::setSprite(stars[i], static_cast<int>(i) < done ? filledStar : blankStar);
    // 2.
    int& deaths = deathCount.get();
    ++deaths;
    if (deaths % 5 == 0) {
        ads(world()).showInterstitial();
        analytics::logEvent("Show_FullScreenAd", analytics::kSceneName, analytics::kGameScene);
    }
    // 3.
    if (lm) {
        if (InRunTutorial* t = InRunTutorial::instance) ui::show(t->skipTutorialButton, false);
        lm->TryingChar = false;
    }
    ui::show(restartMenuCanvas, true);
    // 4.
    // The balance a revive is paid from: the stored total and this run's berries, the same
    // figure as the berries badge beside it.
    ui::setText(ReviveScreenTotalBerries,
                ui::formatN0(c.TotalBerries() + (lm ? lm->collectablesCount : 0)));
    // 5.
    if (lm) {
        ui::setInteractable(lm->pauseBtn, false);
        ui::setInteractable(lm->snapshotBtn, false);
    }
    // 6. The three buttons grow in one after another; under reduced motion (a comfort
    // setting) each shows at its moment, at once.
    const bool still = motion::reducedMotion();
    float delay = 0;
    for (engine::GameObject* b : {reviveBerriesButton, revivewatchAdButton, reviveSkipButton}) {
        if (b) {
            b->transform().setLocalScale({0, 0, 1});
            engine::tween::scaleTo(b->transform(), engine::Vec3{0.9f, 0.9f, 1}, still ? 0.0f : 1)
                .setEase(still ? engine::Ease::Linear : engine::Ease::OutBounce)
                .setDelay(delay)
                .setUnscaled()
                .setOwner(*b);
        }
        delay += 0.3f;
    }
    // 7. Five revives used: the run ends at once.
    if (noOfRevives >= kMaxRevives) {
        SkipRevive();
        return;
    }
    // 8.
    if (AudioManager::instance) AudioManager::instance->LowerBGSound(true);
    analytics::logEvent("On_GameOver", analytics::kSceneName, analytics::kGameScene);
}

void Revive::startTimer() {
    if (!screenUp_) return;
    isReviveCancelled = false;
    reviveProgress = 0;
    if (reviveTimer) reviveTimer->setFillAmount(0);
    startRoutine([](Revive* self) -> engine::Routine {
        int ticks = 0;
        while (true) {
            co_await engine::NextFrame{};
            if (self->isReviveCancelled) {
                self->isReviveCancelled = false;
                co_return;
            }
            // An advert plays, or the not-enough notice covers the screen and its timer: the
            // timer holds until the player is back on the revive screen.
            if (self->adPending_ || self->noticeCoversScreen()) continue;
            self->reviveProgress += self->time().deltaTime() / kTimerSeconds;
            while (ticks < 10 && self->reviveProgress >= 0.1f * static_cast<float>(ticks + 1)) {
                ++ticks;
                play(AudioManager::ClipType::reviveTick);
            }
            if (self->reviveTimer)
                self->reviveTimer->setFillAmount(std::min(self->reviveProgress, 1.0f));
            if (self->reviveProgress >= 1) {
                play(AudioManager::ClipType::reviveOver);
                self->SkipRevive();
                co_await engine::NextFrame{};
                self->isReviveCancelled = false;
                co_return;
            }
        }
    }(this));
}

void Revive::ReviveCharacter() {
    LevelManager* lm = LevelManager::Instance;
    if (!lm || !screenUp_ || runEnded_) return;
    // The countdown that brings the Hoofling back runs on the world's clock: with the world
    // paused it would never end, so nothing is charged unless the revive can happen.
    if (auto* gm = framework::GameManager::instance();
        (gm && gm->status() != GameStatus::LifeLost) || time().timeScale() == 0) {
        spdlog::warn("run: revive refused, the game is not waiting on the revive screen");
        return;
    }
    Constants& c = Constants::Instance();
    // 1.
    if (c.TotalBerries() + lm->collectablesCount < reqBerries) {
        lm->EnableNotEnoughBerriesGO("revive");
        return;
    }
    // 2.
    ads(world()).showBanner(false);
    isReviveCancelled = true;
    // 3. A total that would go below 0 is completed from this run's berries.
    int total = c.TotalBerries() - reqBerries;
    if (total < 0) {
        lm->collectablesCount += total;
        ui::setText(lm->collectablesText, ui::format00(lm->collectablesCount));
        total = 0;
    }
    c.SetTotalBerries(total);
    ui::setText(ReviveScreenTotalBerries, ui::formatN0(total + lm->collectablesCount));
    ui::setText(berriesGOText, ui::formatN0(total + lm->collectablesCount));
    // 4. The mission reads "Use berries to revive": an advert revive does not count.
    if (!paidByAd_ && MissionManager::instance)
        MissionManager::instance->checkAchievementProgress(MissionData::MissionTypes::Revive, 1);
    paidByAd_ = false;
    // 5.
    closeScreen();
    // 6.
    ++noOfRevives;
    if (AudioManager::instance) AudioManager::instance->LowerBGSound(false);
    lm->obstacleBreakStreak = 0;
    // 7.
    ReviveCountdown();
}

void Revive::WatchAdToRevive() {
    if (!screenUp_ || runEnded_ || adPending_) return;
    adPending_ = true;
    const int serial = deathSerial_;
    ads(world()).showRewarded("revive", [this, serial](services::AdResult result) {
        // A reward for an earlier death, or one that arrives after the run ended, revives
        // nothing.
        if (serial != deathSerial_) return;
        OnReviveAdResult(result);
    });
}

void Revive::OnReviveAdResult(services::AdResult result) {
    adPending_ = false;
    if (!screenUp_ || runEnded_) return;
    if (result != services::AdResult::Rewarded) {
        // The timer goes on from where it held; the screen and its other choices stay.
        if (result == services::AdResult::NoFill || result == services::AdResult::Failed)
            showNoVideoNotice(world());
        return;
    }
    const int price = reqBerries;
    reqBerries = 0;
    paidByAd_ = true;
    ReviveCharacter();
    // The next price still rises with the revive count, not from 0.
    reqBerries = price;
}

void Revive::SkipRevive() {
    // The skip of this death's screen: nothing to skip while no screen is up.
    if (runEnded_ || !screenUp_) return;
    runEnded_ = true;
    isReviveCancelled = true;
    adPending_ = false;
    ++deathSerial_;
    closeScreen();
    // A notice opened over the revive screen belongs to it, not to the results.
    if (LevelManager* lm = LevelManager::Instance) lm->DisablenotEnoughBerriesGO();
    hideNoVideoNotice(world());
    if (AudioManager::instance) AudioManager::instance->LowerBGSound(false);
    if (EndOfRun* end = EndOfRun::instance) {
        end->GameOverUI();
        end->IsAnythingunlocked(end->scoreScreen);
    }
}

bool Revive::noticeCoversScreen() const {
    const LevelManager* lm = LevelManager::Instance;
    return lm && lm->notEnoughBerriesGO && lm->notEnoughBerriesGO->activeInHierarchy();
}

void Revive::closeScreen() {
    screenUp_ = false;
    ui::show(restartMenuCanvas, false);
    if (LevelManager* lm = LevelManager::Instance) {
        ui::setInteractable(lm->pauseBtn, true);
        ui::setInteractable(lm->snapshotBtn, true);
    }
}

void Revive::ReviveCountdown() {
    LevelManager* lm = LevelManager::Instance;
    if (!lm) return;
    prevSpeed = lm->Speed;
    lm->Speed = 0;
    countdown = 3;
    lm->isReviving = true;
    closeGroundForRespawn(*lm);
    startRoutine([](Revive* self) -> engine::Routine {
        LevelManager* lm = LevelManager::Instance;
        engine::Text* digits = self->countdownText ? self->countdownText
                               : lm                ? lm->dialogText
                                                   : nullptr;
        for (; self->countdown > 0; --self->countdown) {
            showCountdownDigit(digits, self->countdown);
            co_await engine::WaitForSeconds{1};
        }
        lm = LevelManager::Instance;
        if (!lm) co_return;
        lm->Speed = self->prevSpeed;
        if (digits) ui::show(ui::objectOf(digits), false);
        self->cancelInvoke("ReviveCountdown");
        self->ReviveCharacterAfterCountdown();
        // The short shield of a fresh start, once the new character has started (its start
        // clears the shield).
        co_await engine::NextFrame{};
        lm = LevelManager::Instance;
        if (!lm) co_return;
        Jumper* j = lm->playerReference;
        if (j) {
            j->isShieldOn = true;
            ui::show(j->shieldPower, true);
        }
        co_await engine::WaitForSeconds{self->shieldSeconds};
        lm = LevelManager::Instance;
        if (!lm) co_return;
        if (j && j == lm->playerReference) {
            j->isShieldOn = false;
            ui::show(j->shieldPower, false);
        }
        lm->isReviving = false;
    }(this));
}

void Revive::ReviveCharacterAfterCountdown() {
    LevelManager* lm = LevelManager::Instance;
    if (!lm) return;
    // Again as the character appears, in case anything moved the ground during the countdown.
    closeGroundForRespawn(*lm);
    invoke("startSpawningPlatforms", 2, [this] { startSpawningPlatforms(); });
    Constants& c = Constants::Instance();
    setStatus(c.IsTutorialDone() ? GameStatus::GameInProgress : GameStatus::BeforeGameStart);
    const int selected = c.store().getInt("SelectedHooflingToPlay", 0);
    if (selected >= 0 && selected < static_cast<int>(lm->AllHooflings.size()))
        framework::CharacterStore::of(world()).setSelected(
            lm->AllHooflings[static_cast<std::size_t>(selected)]);
    lm->InstantiateCharacters();
    play(AudioManager::ClipType::revive);
    lm->Speed = lm->InitialSpeed;
}

void Revive::startSpawningPlatforms() {
    LevelManager* lm = LevelManager::Instance;
    if (!lm) return;
    spawning(lm->platformSpawner, true);
    spawning(lm->basePlatformSpawner, true);
    spawning(lm->menuPlatformSpawner, false);
}

}  // namespace zoomaloo

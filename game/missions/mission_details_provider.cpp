/*
 * Shows the three missions of the current level, plays the strike, tick and star for those done,
 * and fades the panel over to the next level once all are finished. Each enabling rebuilds it from
 * the mission manager and the saved record, and may pause a playing run that UnPauseGame later
 * resumes. The steps of the show are tweens tied to this object and spaced by missionSequence.
 * They use unscaled time, because a pause sets the time scale to 0, and are killed together when
 * the panel is disabled, rebuilt or a mission is skipped.
 */
#include "game/missions/mission_details_provider.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "engine/core/inspect.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/core/game_manager.h"
#include "game/missions/mission_manager.h"
#include "game/online/analytics.h"
#include "game/run/constants.h"
#include "game/run/level_manager.h"
#include "game/shell/audio_manager.h"
#include "game/shell/menu_manager.h"
#include "game/shell/screen_motion.h"
#include "game/shop/roster.h"
#include "game/ui_access.h"

namespace zoomaloo {

using framework::GameStatus;

namespace {

constexpr float kStep = 0.5f;  // strike, then tick
constexpr const char* kComingSoon = "Coming Soon !!";

// Without a game manager the status reads None, which neither PauseGame nor LoadNextMissionSet
// accepts, so both leave the game as it is.
GameStatus status() {
    auto* gm = framework::GameManager::instance();
    return gm ? gm->status() : GameStatus::None;
}

void setStatus(GameStatus s) {
    if (auto* gm = framework::GameManager::instance()) gm->setStatus(s);
}

void play(AudioManager::ClipType clip) {
    if (AudioManager::instance) AudioManager::instance->PlaySound(clip);
}

// The text keeps its own colour; a done mission's line is faded to 150 of 255.
void setAlpha(engine::Text* text, float alpha) {
    if (text) text->color().a = alpha;
}

}  // namespace

// An open mission with target 40 and progress 25, not cumulative, gets 62.5 rounded to " (63%
// Completed)" and then "in 1 run" on a second line. A done mission gets the bare description,
// whatever the other flags say.
std::string MissionDetailsProvider::lineFor(const std::string& desc, float target, float progress,
                                            bool done, bool cumulative, bool showPercent) {
    std::string line = fillTarget(desc, target);
    if (done) return line;
    if (showPercent) {
        // A target of 0 would divide by zero: such a mission shows 0 %.
        const long pct = target > 0 ? std::lround(progress * 100.0f / target) : 0;
        line += " (" + std::to_string(pct) + "% Completed)";
    }
    if (!cumulative) line += "\nin 1 run";
    return line;
}

// The first match in roster order wins, not the nearest level: at mission 5, with locked
// characters at levels 12 and then 8, the line reads "7 levels to go". A level of -1 is passed
// over, as are levels already behind the player.
std::string MissionDetailsProvider::characterUnlockLine(int missionNumber) {
    const shop::Roster roster = shop::loadRosterOrDefaults();
    const Constants& c = Constants::Instance();
    for (std::size_t i = 0; i < roster.characterDetails.size(); ++i) {
        const int level = roster.characterDetails[i].unlockLevel;
        if (c.IsCharacterUnlocked(static_cast<int>(i)) || level == -1 || level < missionNumber)
            continue;
        return std::to_string(level - missionNumber) + " levels to go";
    }
    return kComingSoon;
}

// Snow is looked at only once night is unlocked. Night at level 10 and mission 7 give "3 levels to
// go"; with both open the level stays -1 and the line falls back to kComingSoon.
std::string MissionDetailsProvider::portalUnlockLine(int missionNumber) {
    const Constants& c = Constants::Instance();
    using P = Constants::portals;
    int level = -1;
    if (!c.isPortalUnlocked(P::Night))
        level = c.nightPortalUnlockLevel;
    else if (!c.isPortalUnlocked(P::Snow))
        level = c.snowPortalUnlockLevel;
    if (level < 0 || level < missionNumber) return kComingSoon;
    return std::to_string(level - missionNumber) + " levels to go";
}

void MissionDetailsProvider::inspect(engine::Inspector& in) {
    in.field("activeScreen", activeScreen);
    in.field("inactiveScreen", inactiveScreen);
    in.field("startMissionScreen", startMissionScreen);
    in.field("filledStar", filledStar);
    in.field("blankStar", blankStar);
    in.field("isPlaying", isPlaying);
    in.field("missionSequence", missionSequence);
    in.field("MissionLabel", MissionLabel);
    in.field("Mission1Text", Mission1Text);
    in.field("Mission2Text", Mission2Text);
    in.field("Mission3Text", Mission3Text);
    in.field("Mission1Icon", Mission1Icon);
    in.field("Mission2Icon", Mission2Icon);
    in.field("Mission3Icon", Mission3Icon);
    in.field("stars", stars);
    in.field("portalUnlockText", portalUnlockText);
    in.field("characterUnlockText", characterUnlockText);
    in.field("hooflingMedal", hooflingMedal);
    in.field("portalMedal", portalMedal);
    in.field("strikeImage", strikeImage);
    in.field("checkImage", checkImage);
    in.field("skipMissions", skipMissions);
    in.field("BerriesText", BerriesText);
    in.field("fanMultiplier", fanMultiplier);
    in.op("SkipMission", [this](int n) { SkipMission(n); });
    in.op("UnPauseGame", [this] { UnPauseGame(); });
    in.op("PauseGame", [this] { PauseGame(); });
    in.op("LoadNextMissionSet", [this] { LoadNextMissionSet(); });
}

// Slots count from 1, and any number other than 1 or 2 lands on the third, so callers must keep to
// 1 to 3. The same holds for iconOf.
engine::Text* MissionDetailsProvider::textOf(int slot) const {
    return slot == 1 ? Mission1Text : slot == 2 ? Mission2Text : Mission3Text;
}
engine::Image* MissionDetailsProvider::iconOf(int slot) const {
    return slot == 1 ? Mission1Icon : slot == 2 ? Mission2Icon : Mission3Icon;
}

// A slot of 0 becomes a huge index in the cast and fails the size test, so a bad slot or a short
// list is ignored.
void MissionDetailsProvider::setFill(std::vector<engine::Image*>& images, int slot, float amount) {
    const auto i = static_cast<std::size_t>(slot - 1);
    if (i < images.size() && images[i]) images[i]->setFillAmount(amount);
}

void MissionDetailsProvider::onEnable() {
    build();
}

// Killing the tweens also drops their callbacks, among them the delayed LoadNextMissionSet. The
// flag is cleared so that the next build subscribes again.
void MissionDetailsProvider::onDisable() {
    if (MissionManager* mm = MissionManager::instance) mm->onMissionSkipped.unsubscribe(this);
    subscribed_ = false;
    engine::tween::kill(gameObject());
}

// The pause comes before the early return, so a run is held also when only the inactive screen is
// shown.
void MissionDetailsProvider::build() {
    Constants& c = Constants::Instance();
    const int level = c.record().MissionNumber;
    // 1.
    ui::setText(BerriesText, ui::formatN0(c.TotalBerries()));
    ui::setText(fanMultiplier, "x" + std::to_string(level));
    // 2.
    PauseGame();
    MissionManager* mm = MissionManager::instance;
    // 3.
    if (!mm || mm->isAllMissionComplete) {
        ui::show(activeScreen, false);
        ui::show(inactiveScreen, true);
        return;
    }
    ui::show(activeScreen, true);
    ui::show(inactiveScreen, false);
    // 4. Each showing starts from scratch.
    ui::setText(MissionLabel, "Level " + std::to_string(level));
    for (engine::Image* s : stars)
        ui::setSprite(s, blankStar);
    // Must come before the loop: leftovers of an earlier showing would go on writing the fills
    // reset there, and a later kill would end the tweens the loop starts.
    engine::tween::kill(gameObject());
    missionSequence = 0;
    // Percentages are left out while the start mission screen is up.
    const bool showPercent = !(startMissionScreen && startMissionScreen->activeInHierarchy());
    const bool lifeLost = status() == GameStatus::LifeLost;
    // 5.
    for (int n = 1; n <= 3; ++n) {
        const MissionInfo& m = mm->mission(n);
        ui::setSprite(iconOf(n), mm->GetMissionIcon(m.missionType));
        ui::setText(textOf(n), lineFor(m.missionDesc, m.target, m.progress, m.done,
                                       m.isCarryForward, showPercent));
        setFill(strikeImage, n, 0);
        setFill(checkImage, n, 0);
        const auto i = static_cast<std::size_t>(n - 1);
        engine::GameObject* skip = i < skipMissions.size() ? skipMissions[i] : nullptr;
        if (m.done) {
            setAlpha(textOf(n), 150.0f / 255.0f);
            ui::show(skip, false);
            // A done mission takes one second, 2 * kStep, and an open one takes none: with 1 and 3
            // done, mission 1 starts at 0 and mission 3 at 1. Mission 3 is passed as the last even
            // if an earlier one is open, since LoadNextMissionSet checks allDone itself.
            strikeAndTick(n, missionSequence, lifeLost, n == 3);
            missionSequence += 2 * kStep;
        } else {
            setAlpha(textOf(n), 1);
            ui::show(skip, true);
            // missionSequence now holds the time the done missions need, so the medals wait for
            // them: 2 seconds if missions 1 and 2 are done.
            if (n == 3) AnimateMedals();
        }
    }
    // 6.-7.
    ui::setText(characterUnlockText, characterUnlockLine(level));
    ui::setText(portalUnlockText, portalUnlockLine(level));
    // 8.
    if (!subscribed_) {
        // The flag keeps a repeated build from adding a second listener, which would play each
        // skip twice.
        mm->onMissionSkipped.subscribe(this, [this](int n) { missionSkipped(n); });
        subscribed_ = true;
    }
}

// The strike fills first and the tick after it; star, medals and next level hang on the tick's
// end. With `at` = 1 the strike runs from 1 to 1.5 and the tick from 1.5 to 2, and for the last
// mission LoadNextMissionSet is called at 3.
void MissionDetailsProvider::strikeAndTick(int slot, float at, bool withSound, bool lastOfLevel) {
    const auto i = static_cast<std::size_t>(slot - 1);
    // A missing image becomes null and its tween still runs, so the steps chained to the tick are
    // not lost.
    engine::Image* strike = i < strikeImage.size() ? strikeImage[i] : nullptr;
    engine::Image* tick = i < checkImage.size() ? checkImage[i] : nullptr;
    engine::tween::value(gameObject(), 0, 1, kStep,
                         [strike](float v) {
                             if (strike) strike->setFillAmount(v);
                         })
        .setDelay(at)
        .setUnscaled();
    engine::tween::value(gameObject(), 0, 1, kStep,
                         [tick](float v) {
                             if (tick) tick->setFillAmount(v);
                         })
        .setDelay(at + kStep)
        .setUnscaled()
        .onStart([withSound] {
            // The status is read again as the tick begins, because it may have changed since build
            // scheduled it.
            if (withSound && status() == GameStatus::LifeLost)
                play(AudioManager::ClipType::missiondone);
        })
        .onComplete([this, lastOfLevel] {
            fillFirstBlankStar();
            if (!lastOfLevel) return;
            AnimateMedals();
            engine::tween::delayedCall(gameObject(), 1, [this] {
                LoadNextMissionSet();
            }).setUnscaled();
        });
}

void MissionDetailsProvider::fillFirstBlankStar() {
    for (engine::Image* s : stars) {
        // Stars fill in list order and not by mission: with missions 2 and 3 done, the first two
        // stars fill. The sprite itself tells which are taken, so no counter is kept, and with
        // none blank nothing happens.
        if (s && s->sprite() == blankStar) {
            s->setSprite(filledStar);
            // Reduced motion (a comfort setting): the star fills without its punch.
            if (motion::reducedMotion()) return;
            // The tween acts on the star's transform, so this object is named as owner for
            // kill(gameObject()) to reach it.
            engine::tween::punchScale(s->transform(), {0.3f, 0.3f, 0}, 0.4f, 6, 0.5f)
                .setUnscaled()
                .setOwner(gameObject());
            return;
        }
    }
}

void MissionDetailsProvider::AnimateMedals() {
    for (engine::Image* medal : {hooflingMedal, portalMedal}) {
        if (!medal) continue;
        engine::Transform& t = medal->transform();
        // Sets at once the scale at which the animated path ends.
        if (motion::reducedMotion()) {
            t.setLocalScale({1, 1, 1});
            continue;
        }
        engine::tween::punchScale(t, {0.5f, 0.25f, 0.25f}, 2, 5, 0)
            .setDelay(missionSequence)
            .setUnscaled()
            .setOwner(gameObject())
            .onComplete([this, &t] {
                engine::tween::scaleTo(t, engine::Vec3{1, 1, 1}, 0.5f)
                    .setUnscaled()
                    .setOwner(gameObject());
            });
    }
}

// Only passes the request on; the panel changes in missionSkipped, through the subscription made
// in build.
void MissionDetailsProvider::SkipMission(int missionNumber) {
    if (MissionManager* mm = MissionManager::instance) mm->SkipMission(missionNumber);
}

void MissionDetailsProvider::missionSkipped(int n) {
    if (n < 1 || n > 3) return;
    MissionManager* mm = MissionManager::instance;
    if (!mm) return;
    engine::tween::kill(gameObject());
    // Back to 0, so that the medals, if slot 3 was skipped, start without a delay carried over
    // from build.
    missionSequence = 0;
    const auto i = static_cast<std::size_t>(n - 1);
    if (i < skipMissions.size()) ui::show(skipMissions[i], false);
    const MissionInfo& m = mm->mission(n);
    // Written like a done line, without percentage or "in 1 run".
    ui::setText(textOf(n), fillTarget(m.missionDesc, m.target));
    const auto strikeAt = static_cast<std::size_t>(n - 1);
    engine::Image* strike = strikeAt < strikeImage.size() ? strikeImage[strikeAt] : nullptr;
    engine::Image* tick = strikeAt < checkImage.size() ? checkImage[strikeAt] : nullptr;
    engine::tween::value(gameObject(), 0, 1, kStep, [strike](float v) {
        if (strike) strike->setFillAmount(v);
    }).setUnscaled();
    engine::tween::value(gameObject(), 0, 1, kStep,
                         [tick](float v) {
                             if (tick) tick->setFillAmount(v);
                         })
        .setDelay(kStep)
        .setUnscaled()
        .onComplete([this, n] {
            fillFirstBlankStar();
            if (n == 3) AnimateMedals();
        });
}

void MissionDetailsProvider::PauseGame() {
    // A showing that pauses nothing (the menu) resumes to the menu.
    if (!pausedHere_) isPlaying = false;
    LevelManager* lm = LevelManager::Instance;
    MenuManager* menu = MenuManager::instance;
    if (!lm || !lm->inGameCanvas || !lm->inGameCanvas->activeInHierarchy() || !menu ||
        !menu->isPauseClicked)
        return;
    // When the panel is shown again during a pause made here, the status is already Paused and the
    // check below returns, so resumeStatus_ keeps the status from before the pause.
    const GameStatus s = status();
    // Only a run that is playing is paused: the panel also stands on the revive and end-of-run
    // screens, whose timer and countdown must keep running (a revive paid there would never come).
    if (s != GameStatus::GameInProgress && s != GameStatus::BeforeGameStart) return;
    world().time().setTimeScale(0);
    // A tutorial run (BeforeGameStart, also after a revive) resumes into the run as well.
    isPlaying = s == GameStatus::GameInProgress || s == GameStatus::BeforeGameStart;
    resumeStatus_ = isPlaying ? s : GameStatus::MainMenu;
    pausedHere_ = true;
    setStatus(GameStatus::Paused);
}

// After a pause made here the saved status returns, so a run paused in BeforeGameStart goes back
// to that and not to GameInProgress. Otherwise isPlaying decides, and false leads to the main
// menu. The time scale is set to 1 in both cases.
void MissionDetailsProvider::UnPauseGame() {
    world().time().setTimeScale(1);
    setStatus(pausedHere_ ? resumeStatus_
                          : (isPlaying ? GameStatus::GameInProgress : GameStatus::MainMenu));
    pausedHere_ = false;
    if (MenuManager* menu = MenuManager::instance) menu->isPauseClicked = false;
}

// Changes only what the panel shows; neither the record nor the manager's missions are written
// here. It does nothing unless the life is lost and all missions are done.
void MissionDetailsProvider::LoadNextMissionSet() {
    MissionManager* mm = MissionManager::instance;
    // 1.
    if (status() != GameStatus::LifeLost || !mm || !mm->allDone()) return;
    const int level = Constants::Instance().record().MissionNumber;
    // 2.
    analytics::logEvent("Level Completed", "Level Number", std::int64_t{level});
    play(AudioManager::ClipType::levelUp);
    // 3.
    if (level + 1 > kMissionLevels) {
        ui::show(activeScreen, false);
        ui::show(inactiveScreen, true);
        return;
    }
    const auto& levels = mm->MissionSetsData.MissionSet;
    // The list counts from 0 and levels from 1, so the finished level's number is the index of the
    // next: after level 4, entry 4 holds level 5. A list that is too short leaves the panel as it
    // stands.
    if (static_cast<std::size_t>(level) >= levels.size()) return;
    const Missions next = levels[static_cast<std::size_t>(level)];
    // 4.-5. Fade out, swap in the next level, fade back in.
    auto fade = [this](engine::Text* text, float to) {
        // A missing text still gets a 0.3 second tween that changes nothing, so the completion
        // step runs and the slot's icon and fills are updated.
        if (!text) return engine::tween::value(gameObject(), 0, 0, 0.3f, [](float) {});
        // Starts from the present alpha, so a done line faded to 150 / 255 goes out without a
        // jump; the fade back in ends at 1.
        const float from = text->color().a;
        return engine::tween::value(gameObject(), from, to, 0.3f,
                                    [text](float a) { text->color().a = a; });
    };
    fade(MissionLabel, 0).setUnscaled().onComplete([this, fade, level] {
        ui::setText(MissionLabel, "Level " + std::to_string(level + 1));
        fade(MissionLabel, 1).setUnscaled();
    });
    for (int n = 1; n <= 3; ++n) {
        const MissionData* e = static_cast<std::size_t>(n - 1) < next.MissionInfo.size()
                                   ? &next.MissionInfo[static_cast<std::size_t>(n - 1)]
                                   : nullptr;
        // A level with fewer than three entries leaves the remaining slots unchanged.
        if (!e) continue;
        // Captured by value, since the callback runs after the fade out, when the local `next` is
        // gone.
        const MissionData entry = *e;
        fade(textOf(n), 0).setUnscaled().onComplete([this, fade, n, entry, mm] {
            ui::setSprite(iconOf(n), mm->GetMissionIcon(static_cast<int>(entry.missionType)));
            ui::setText(textOf(n), fillTarget(entry.missionDesc, static_cast<float>(entry.target)));
            setFill(checkImage, n, 0);
            setFill(strikeImage, n, 0);
            fade(textOf(n), 1).setUnscaled();
            // Tied to one slot so that the stars are blanked once, while the third line is faded
            // out.
            if (n == 3)
                for (engine::Image* s : stars)
                    ui::setSprite(s, blankStar);
        });
    }
}

}  // namespace zoomaloo

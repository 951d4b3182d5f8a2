/*
 * Drives one panel that serves both as the menu's settings and as the pause screen of a run.
 * Enabling it stops time, records the status to go back to and lays out the buttons to match;
 * UnPauseGame, alone or through Close, restarts time and puts that status back. OpenFeedback
 * leaves by another way, handing over to the form with the pause still on. A flag, set here or on
 * the SettingsManger beside the screen, tells the next enabling that it is a return from that
 * form.
 */
#include "game/shell/settings_screen.h"

#include "engine/core/clone_map.h"
#include "engine/core/game_object.h"
#include "engine/core/inspect.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/game_manager.h"
#include "game/missions/mission_manager.h"
#include "game/shell/audio_manager.h"
#include "game/shell/feedback.h"
#include "game/shell/menu_manager.h"
#include "game/shell/screen_motion.h"
#include "game/ui_access.h"

namespace zoomaloo {

using framework::GameStatus;

void SettingsManger::remapReferences(const engine::CloneMap& map) {
    engine::remapInspected(*this, map);  // the references inspect() lists
    feedbackObj = map.remap(feedbackObj);
}

void SettingsManger::inspect(engine::Inspector& in) {
    in.field("isFromFeedback", isFromFeedback);
    in.field("feedbackObj", feedbackObj);
}

void SettingsScreen::onEnable() {
    world().time().setTimeScale(0);
    auto* holder = getComponent<SettingsManger>();
    // Either flag is enough, so the return can be flagged on the holder or on the screen itself.
    if (holder) isFromFeedback = holder->isFromFeedback || isFromFeedback;
    auto* gm = framework::GameManager::instance();
    const GameStatus status = gm ? gm->status() : GameStatus::None;
    // On a return from the form the status is still Paused, which would read here as not playing.
    // Skipping the block keeps the values of the first opening, so a run paused at GameInProgress
    // still gets its resume button and goes back to GameInProgress.
    if (!isFromFeedback) {
        // A tutorial run is a run too: it gets resume and home, and resumes as itself.
        isPlaying = status == GameStatus::GameInProgress || status == GameStatus::BeforeGameStart;
        pausedStatus = isPlaying ? status : GameStatus::MainMenu;
    }
    // Both flags are used up by one opening. Left set, the next ordinary pause would keep the
    // status recorded for an earlier one.
    isFromFeedback = false;
    if (holder) holder->isFromFeedback = false;
    // Must follow the reading of the status above, which this overwrites.
    if (gm) gm->setStatus(GameStatus::Paused);

    ShowSettingsTab();
    ui::show(BackButton, !isPlaying);
    ui::show(ResumeButton, isPlaying);
    ui::show(HomeButton, isPlaying);
    if (auto* rect = buttonPanel ? buttonPanel->getComponent<engine::RectTransform>() : nullptr) {
        const engine::Vec2 p = rect->anchoredPosition();
        rect->setAnchoredPosition({p.x, isPlaying ? -50.0f : -75.0f});
    }
    motion::popIn(gameObject());
    // The game banner advert joins with the advertising work.
}

// Ends the pause but leaves the screen showing; Close also hides it. It relies on what onEnable
// recorded: a run paused at BeforeGameStart gets BeforeGameStart back, the menu gets MainMenu.
void SettingsScreen::UnPauseGame() {
    world().time().setTimeScale(1);
    if (auto* gm = framework::GameManager::instance())
        gm->setStatus(isPlaying ? pausedStatus : GameStatus::MainMenu);
    // The pause is over: a mission panel shown later (the revive screen's) must not pause again.
    if (MenuManager* menu = MenuManager::instance) menu->isPauseClicked = false;
    // Banner adverts join with the advertising work.
}

void SettingsScreen::Close() {
    if (AudioManager::instance) AudioManager::instance->PlayBtnClickSound();
    UnPauseGame();
    gameObject().setActive(false);
}

void SettingsScreen::ShowSettingsTab() {
    ui::show(SettingsPanel, true);
    ui::show(MissionsPanel, false);
    ui::setSprite(SettingTab, EnabledSprite);
    ui::setSprite(MissionTab, DisabledSprite);
}

void SettingsScreen::ShowMissionsTab() {
    // The mission panel builds itself each time it is shown.
    ui::show(SettingsPanel, false);
    ui::show(MissionsPanel, true);
    ui::setSprite(SettingTab, DisabledSprite);
    ui::setSprite(MissionTab, EnabledSprite);
}

void SettingsScreen::hack_skipMission() {
    if (!developerMode) return;
    MissionManager* missions = MissionManager::instance;
    if (!missions) return;
    // The missions are marked before Reset(true), so that it finds all three done. The run is then
    // left by pressing the home button, which runs whatever is wired to it.
    missions->mission1.done = missions->mission2.done = missions->mission3.done = true;
    missions->Reset(true);
    if (auto* b = HomeButton ? HomeButton->getComponent<engine::Button>() : nullptr) b->press();
}

void SettingsScreen::OpenFeedback() {
    // Without a form the screen stays open, so the player is not left paused with nothing to
    // press.
    if (!feedbackObj) return;
    feedbackObj->setActive(true);
    motion::popIn(*feedbackObj);
    gameObject().setActive(false);
    // Closing the screen for the form is not a resume: time stays stopped, status Paused.
    world().time().setTimeScale(0);
}

void SettingsScreen::remapReferences(const engine::CloneMap& map) {
    engine::remapInspected(*this, map);  // the references inspect() lists
    feedbackObj = map.remap(feedbackObj);
    // SettingTab and MissionTab have no line of their own here, so their remapping depends on
    // their staying listed in inspect().
    SettingsPanel = map.remap(SettingsPanel);
    MissionsPanel = map.remap(MissionsPanel);
    BackButton = map.remap(BackButton);
    ResumeButton = map.remap(ResumeButton);
    HomeButton = map.remap(HomeButton);
    buttonPanel = map.remap(buttonPanel);
}

void SettingsScreen::inspect(engine::Inspector& in) {
    in.field("isPlaying", isPlaying);
    in.field("isFromFeedback", isFromFeedback);
    in.field("pausedStatus", pausedStatus);
    in.field("EnabledSprite", EnabledSprite);
    in.field("DisabledSprite", DisabledSprite);
    in.field("feedbackObj", feedbackObj);
    in.field("SettingTab", SettingTab);
    in.field("MissionTab", MissionTab);
    in.field("SettingsPanel", SettingsPanel);
    in.field("MissionsPanel", MissionsPanel);
    in.field("BackButton", BackButton);
    in.field("ResumeButton", ResumeButton);
    in.field("HomeButton", HomeButton);
    in.field("buttonPanel", buttonPanel);
    in.op("UnPauseGame", [this] { UnPauseGame(); });
    in.op("ShowSettingsTab", [this] { ShowSettingsTab(); });
    in.op("ShowMissionsTab", [this] { ShowMissionsTab(); });
    in.op("OpenFeedback", [this] { OpenFeedback(); });
    if (developerMode) in.op("hack_skipMission", [this] { hack_skipMission(); });
    in.op("Close", [this] { Close(); });
}

}  // namespace zoomaloo

// Leaving and reloading the scene, focus changes and the settings screenshot.
#include <spdlog/spdlog.h>

#include "engine/core/world.h"
#include "engine/store/settings.h"
#include "framework/core/game_manager.h"
#include "framework/gui/gui_manager.h"
#include "framework/scenes/loading_scene_manager.h"
#include "game/run/constants.h"
#include "game/run/level_manager.h"
#include "game/run/revive/end_of_run.h"
#include "game/shell/menu_manager.h"
#include "game/ui_access.h"

namespace zoomaloo {

using framework::GameStatus;

// Takes the player out of a run: reloading or changing the scene, banking berries, and opening the
// settings when focus is lost. Scene changes go through GotoLevel, which returns at once and loads
// later from a routine. RestartLevel only prepares state that the next scene or the totals need.
void LevelManager::GameOverAction() {
    if (auto* gm = gameManager()) gm->unPause();
    GotoLevel(world().scenes().activeScene());
}

void LevelManager::GotoLevel(const std::string& levelName) {
    if (auto* gui = framework::GUIManager::instance()) gui->FaderOn(true, OutroFadeDuration);
    // The lambda captures nothing: self and name are parameters, so the coroutine keeps its own
    // copies after this call and levelName are gone.
    startRoutine([](LevelManager* self, std::string name) -> engine::Routine {
        // At time scale 0 the wait is skipped and the load follows without the fade's delay.
        if (self->time().timeScale() > 0) co_await engine::WaitForSeconds{self->OutroFadeDuration};
        if (auto* gm = self->gameManager()) gm->unPause();
        framework::LoadingSceneManager::LoadScene(self->world(),
                                                  name.empty() ? std::string("StartScreen") : name);
    }(this, levelName));
}

void LevelManager::RestartLevel(bool startDirectly) {
    // Banner adverts join with the advertising work.
    ui::show(missionDescPopup ? missionDescPopup->parent() : nullptr, false);
    // Static, so the choice survives the scene reload.
    MenuManager::shouldStartDirectly = startDirectly;
    Constants::Instance().IsReturnFromAR = false;
    // Restart and home both bank the run's berries and best, once: the end screens may have
    // banked them already.
    IfClickedLeave = false;
    if (EndOfRun* end = EndOfRun::instance) {
        end->BankRun();
    } else if (collectablesCount > 0) {
        Constants::Instance().SetTotalBerries(Constants::Instance().TotalBerries() +
                                              collectablesCount);
        // Zeroed so a second call cannot add the same berries: a total of 120 with 30 collected
        // becomes 150 and stays there.
        collectablesCount = 0;
    }
}

void LevelManager::onApplicationFocus(bool focused) {
    auto* gm = gameManager();
    if (!focused) {
        if (gm && gm->status() == GameStatus::GameInProgress) {
            canShowAd = true;
            OpenSettingScreen();
        }
    } else if (canShowAd) {
        // The interstitial joins with the advertising work.
        canShowAd = false;
    }
}

void LevelManager::OpenSettingScreen() {
    startRoutine([](LevelManager* self) -> engine::Routine {
        co_await engine::WaitForEndOfFrame{};
        // Captured before the settings screen is shown, so the picture holds the game and not the
        // panel.
        self->screenshot = ui::captureScreenJpeg(self->world());
        if (MenuManager::instance) MenuManager::instance->isPauseClicked = true;
        ui::show(self->newSettingScreen, true);
    }(this));
}

void LevelManager::UnpauseGame() {
    world().time().setTimeScale(1);
}

void LevelManager::onClickPrivacyPolicy() {
    ui::openAddress(privacyPolicyUrl);
}

void LevelManager::onClickFeedback() {
    // The space in the subject is percent-encoded because a mailto address cannot contain a raw
    // one.
    ui::openAddress("mailto:" + contactAddress + "?subject=Zoomaloo%20Feedback");
}

}  // namespace zoomaloo

// The run controller's interface pieces: hand layout, mission banner and list, notices, the
// count-up animation and the heart blink.
#include <spdlog/spdlog.h>

#include "engine/core/world.h"
#include "engine/tween/tween_system.h"
#include "framework/core/game_manager.h"
#include "game/run/constants.h"
#include "game/run/heart_loss.h"
#include "game/run/jumper.h"
#include "game/run/level_manager.h"
#include "game/shell/audio_manager.h"
#include "game/ui_access.h"

namespace zoomaloo {

using framework::GameStatus;

void LevelManager::CheckControllerPosition() {
    const bool left = Constants::Instance().IsLeftHanded();
    // Anchored corner and position, in interface units relative to that corner. The buttons'
    // key caps (110 wide, below them) and the special-fire count (on its corner) reach past the
    // 88-unit buttons, so the buttons stand far enough in that those stay 20 units clear of the
    // edges; the special-fire button clears the fire button's key cap.
    constexpr float kButtonX = 75, kFireY = 110, kSpecialFireY = 215;
    ui::anchorAt(FireButton ? FireButton->parent() : nullptr,
                 left ? ui::Corner::BottomLeft : ui::Corner::BottomRight,
                 {left ? kButtonX : -kButtonX, kFireY});
    ui::anchorAt(SpecialFireButton ? SpecialFireButton->parent() : nullptr,
                 left ? ui::Corner::BottomLeft : ui::Corner::BottomRight,
                 {left ? kButtonX : -kButtonX, kSpecialFireY});
    // The timer (46 wide) slides 50 units in while a power-up runs: its middle then stands 50
    // units from the edge, its frame 27 units clear of it.
    constexpr float kTimerShownX = 50, kTimerHiddenX = kTimerShownX - 50;
    const bool powerUpRunning = isMagnetTimerOn;
    const float timerX = left ? (powerUpRunning ? -kTimerShownX : -kTimerHiddenX)
                              : (powerUpRunning ? kTimerShownX : kTimerHiddenX);
    ui::anchorAt(powerupFillIcon ? powerupFillIcon->parent() : nullptr,
                 left ? ui::Corner::BottomRight : ui::Corner::BottomLeft, {timerX, 87});
    if (auto* gm = gameManager(); gm && gm->status() != GameStatus::MainMenu)
        isChooseController = true;
}

void LevelManager::ChangeController(bool isLeft) {
    Constants::Instance().SetIsLeftHanded(isLeft);
    // Confirming becomes possible once a hand has been picked.
    ui::setInteractable(chooseControllerConfirm, true);
}

void LevelManager::ShowMissionsDesc() {
    if (!missionDescPopup) return;
    startRoutine([](LevelManager* self) -> engine::Routine {
        engine::GameObject* list = self->missionDescPopup;
        co_await engine::WaitForSeconds{0.3f};
        ui::show(list->parent(), true);
        ui::moveLocalY(list, 0, 0.5f, ui::Ease::OutBack);
        // Half a second for the slide, then 3 s to read.
        co_await engine::WaitForSeconds{0.5f + 3.0f};
        ui::moveLocalY(list, 550, 0.3f, ui::Ease::InBack);
        // The parent is hidden after the slide out; hiding it earlier would cut the movement off.
        co_await engine::WaitForSeconds{0.3f};
        ui::show(list->parent(), false);
    }(this));
}

void LevelManager::MissionCompletedBanner(const MissionInfo& mission) {
    const GameStatus status = gameManager() ? gameManager()->status() : GameStatus::None;
    // A revive mission is completed while the life is lost, so it alone may show its banner
    // outside a running game.
    const bool reviveBanner =
        status == GameStatus::LifeLost &&
        mission.missionType == static_cast<int>(MissionData::MissionTypes::Revive);
    if (status != GameStatus::GameInProgress && !reviveBanner) return;
    if (AudioManager::instance)
        AudioManager::instance->PlaySound(AudioManager::ClipType::missiondone);
    std::string text = mission.missionDesc;
    // The cast drops any fraction, so 50.0 is written as 50.
    const std::string target = std::to_string(static_cast<int>(mission.target));
    // The search resumes behind the inserted number, so the loop always moves forward. With a
    // target of 50, "Run XX m" becomes "Run 50 m".
    for (auto pos = text.find("XX"); pos != std::string::npos;
         pos = text.find("XX", pos + target.size()))
        text.replace(pos, 2, target);
    ui::setText(MissionBannerText, text + "    <sprite index= 0>");
    engine::GameObject* holder = ui::objectOf(MissionBannerText);
    // Moves the text's parent so that the whole banner slides, or the text alone if it has no
    // parent.
    if (holder && holder->parent()) holder = holder->parent();
    if (!holder) return;
    ui::show(holder, true);
    ui::moveLocalY(holder, 150, 0.3f, ui::Ease::Linear);
    startRoutine([](engine::GameObject* banner) -> engine::Routine {
        co_await engine::WaitForSeconds{0.3f + 3.0f};
        ui::moveLocalY(banner, 300, 0.3f, ui::Ease::Linear);
        co_await engine::WaitForSeconds{0.3f};
        ui::show(banner, false);
    }(holder));
}

void LevelManager::EnableNotEnoughBerriesGO(const std::string& txt) {
    if (!notEnoughBerriesGO) return;
    ui::show(notEnoughBerriesGO, true);
    // The label is found by position, as the second child of the first child, so reordering those
    // objects would send the text elsewhere.
    engine::GameObject* first = notEnoughBerriesGO->child(0);
    engine::GameObject* label = first ? first->child(1) : nullptr;
    // The exact word "revive" selects the extra life; any other text gets the berries message.
    ui::setTextOn(label,
                  txt == "revive" ? "Watch Ad to get extra life" : "Watch Ad to get 500 berries");
    if (AudioManager::instance)
        AudioManager::instance->PlaySound(AudioManager::ClipType::noberries);
}

void LevelManager::DisablenotEnoughBerriesGO() {
    ui::show(notEnoughBerriesGO, false);
}
void LevelManager::DisablenotEnoughStickersGO() {
    ui::show(notEnoughStickersGO, false);
}

void LevelManager::AnimatedCountAnimation(int endValue, engine::Text* text) {
    // Counting starts where the last count stood, because the callback writes each shown value
    // back. After a count to 100, a call with 250 runs from 100 to 250.
    const int from = myInt;
    ui::countTo(world(), text, from, endValue, 1.0f, [this](int v) { myInt = v; });
}

void LevelManager::UpdateLivesUI(int heart) {
    if (!playerReference || playerReference->livesRemaining < 0) return;
    if (heart < 0 || heart >= static_cast<int>(hearts.size())) return;
    loseHeartOnScreen(world(), hearts[static_cast<std::size_t>(heart)], emptyHearts);
}

void LevelManager::showrewardvideoAds(const std::string& type) {
    // Rewarded adverts join with the advertising work; the request is remembered as clicked.
    clickedRewardType = type;
    OnWatchvideobutton();
}

void LevelManager::OnWatchvideobutton() {}

}  // namespace zoomaloo

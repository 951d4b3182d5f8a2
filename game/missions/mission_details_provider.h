#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "framework/core/game_status.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace zoomaloo {

class MissionManager;

// The mission panel: the level, its three missions with their progress, the stars earned, the
// levels to go until the next character and portal, a skip button per open mission. It sits in
// the pause screen and in the revive screen; on the revive screen it also plays the
// level-completed sequence (strike, tick, star, medal punch, then the next level's missions).
// Every animation runs on unscaled time: the panel plays while the game is paused.
class MissionDetailsProvider : public engine::Behaviour<MissionDetailsProvider> {
  public:
    engine::GameObject* activeScreen = nullptr;
    engine::GameObject* inactiveScreen = nullptr;
    engine::Text* MissionLabel = nullptr;
    engine::Text* Mission1Text = nullptr;
    engine::Text* Mission2Text = nullptr;
    engine::Text* Mission3Text = nullptr;
    engine::Image* Mission1Icon = nullptr;
    engine::Image* Mission2Icon = nullptr;
    engine::Image* Mission3Icon = nullptr;
    std::vector<engine::Image*> stars;
    std::string filledStar = "ui/star_full";
    std::string blankStar = "ui/star_empty";
    engine::Text* portalUnlockText = nullptr;
    engine::Text* characterUnlockText = nullptr;
    engine::Image* hooflingMedal = nullptr;
    engine::Image* portalMedal = nullptr;
    std::vector<engine::Image*> strikeImage;
    std::vector<engine::Image*> checkImage;
    std::vector<engine::GameObject*> skipMissions;
    engine::Text* BerriesText = nullptr;
    engine::Text* fanMultiplier = nullptr;
    engine::GameObject* startMissionScreen = nullptr;
    bool isPlaying = false;
    // The seconds of the current showing's sequence (its end, as chained so far).
    float missionSequence = 0;

    void onEnable() override;
    void onDisable() override;
    void inspect(engine::Inspector& inspector) override;

    void SkipMission(int missionNumber);
    void missionSkipped(int missionNumber);
    void PauseGame();
    // Back to the state the panel paused (a run, a tutorial run, or the menu).
    void UnPauseGame();
    void LoadNextMissionSet();
    void AnimateMedals();

    // The slot's line as the panel shows it: "XX" filled, and for an open mission the
    // percentage (unless the start screen shows) and the one-run line. A target of 0 or less
    // shows 0 %.
    [[nodiscard]] static std::string lineFor(const std::string& desc, float target, float progress,
                                             bool done, bool cumulative, bool showPercent);
    // "N levels to go" for the next character unlock by level, else "Coming Soon !!".
    [[nodiscard]] static std::string characterUnlockLine(int missionNumber);
    [[nodiscard]] static std::string portalUnlockLine(int missionNumber);

  private:
    void build();
    engine::Text* textOf(int slot) const;
    engine::Image* iconOf(int slot) const;
    void fillFirstBlankStar();
    // Strike then tick of a slot, starting `at` seconds into the sequence.
    void strikeAndTick(int slot, float at, bool withSound, bool lastOfLevel);
    void setFill(std::vector<engine::Image*>& images, int slot, float amount);

    framework::GameStatus resumeStatus_ = framework::GameStatus::MainMenu;
    bool pausedHere_ = false;
    bool subscribed_ = false;
};

}  // namespace zoomaloo

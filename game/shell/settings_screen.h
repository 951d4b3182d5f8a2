#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/world_instance.h"
#include "framework/core/game_status.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace zoomaloo {

class Feedback;

// The holder on the settings screen's object through which the run controller reaches the
// feedback form and through which the form flags that it reopened the screen.
class SettingsManger : public engine::Behaviour<SettingsManger> {
  public:
    Feedback* feedbackObj = nullptr;
    bool isFromFeedback = false;

    void remapReferences(const engine::CloneMap& map) override;
    void inspect(engine::Inspector& inspector) override;
};

// The settings screen of the menu and the pause screen of a run at once. Shown, it stops time
// and sets the status Paused; it remembers which status it paused so that resuming goes back to
// exactly that (a tutorial run resumes as a tutorial run, not into the menu).
class SettingsScreen : public engine::Behaviour<SettingsScreen> {
  public:
    engine::GameObject* feedbackObj = nullptr;
    engine::Image* SettingTab = nullptr;
    engine::Image* MissionTab = nullptr;
    engine::GameObject* SettingsPanel = nullptr;
    engine::GameObject* MissionsPanel = nullptr;
    engine::GameObject* BackButton = nullptr;
    engine::GameObject* ResumeButton = nullptr;
    engine::GameObject* HomeButton = nullptr;
    std::string EnabledSprite = "ui/tab_selected";
    std::string DisabledSprite = "ui/tab_unselected";
    engine::GameObject* buttonPanel = nullptr;
    bool isPlaying = false;
    bool isFromFeedback = false;
    // The status the screen paused (GameInProgress, or BeforeGameStart for a tutorial run).
    framework::GameStatus pausedStatus = framework::GameStatus::MainMenu;

    void onEnable() override;
    void remapReferences(const engine::CloneMap& map) override;
    void inspect(engine::Inspector& inspector) override;

    void UnPauseGame();
    // Resume and back: leave the screen and go on.
    void Close();
    void ShowSettingsTab();
    void ShowMissionsTab();
    // A developer shortcut: only reachable in a developer session (the app's --debug).
    void hack_skipMission();
    void OpenFeedback();

    // A developer session (the app's --debug), held per world: one world's session never opens
    // the shortcut in another (tests run several in one process).
    static inline engine::WorldValue<bool, struct DeveloperModeTag> developerMode;
};

}  // namespace zoomaloo

#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/world_instance.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace framework {

// The run's screen furniture: the full-screen fader, the countdown, the game-over screen and
// the input overlays ("Canvas/MainActionButton", "Canvas/LeftRight", "Canvas/SwipeZone" are
// children of its object). One per scene, reachable through instance().
class GUIManager : public engine::Behaviour<GUIManager> {
  public:
    [[nodiscard]] static GUIManager* instance() { return instance_; }

    engine::Image* Fader = nullptr;  // full-screen black image
    engine::GameObject* Countdown = nullptr;
    engine::Text* CountdownText = nullptr;
    engine::GameObject* GameOverScreen = nullptr;
    engine::Text* LevelNameText = nullptr;

    void onCreate() override;
    void onDestroy() override;
    void inspect(engine::Inspector& inspector) override;

    void SetLevelName(const std::string& name);
    // Fades the screen to black (on) or from black (off) over `duration` unscaled seconds.
    void FaderOn(bool on, float duration);
    void SetCountdownActive(bool active);
    void SetCountdownText(const std::string& text);
    void SetGameOverScreen(bool active);

    [[nodiscard]] float faderAlpha() const { return faderAlpha_; }

  private:
    static inline engine::WorldInstance<GUIManager> instance_;
    float faderAlpha_ = 0;
    std::string levelName_;
};

}  // namespace framework

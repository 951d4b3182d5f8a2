#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"

namespace framework {

class PlayableCharacter;

// Routes the engine's actions to the run: a main-action press goes to every current character's
// MainActionStart, a release to MainActionEnd; while the game is over or a life is lost a press
// goes to the level's handlers instead. Back/pause presses go to onBack.
class InputManager : public engine::Behaviour<InputManager> {
  public:
    // The characters that receive the main action (the level controller's current list).
    std::function<const std::vector<PlayableCharacter*>&()> characters;
    std::function<void()> onGameOverPress;
    std::function<void()> onLifeLostPress;
    std::function<void()> onBack;
    // With the left-right scheme a press while the game is over is not a restart.
    bool pressRoutesByStatus = true;

    void onEnable() override;
    void onDisable() override;
    void remapReferences(const engine::CloneMap& map) override;

    void MainActionButtonDown();
    void MainActionButtonUp();

  private:
    int listener_ = 0;
    std::vector<PlayableCharacter*> scratch_;  // keeps its capacity: no allocation per press
};

}  // namespace framework

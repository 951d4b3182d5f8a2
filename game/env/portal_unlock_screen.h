#pragma once

#include "engine/core/component.h"

namespace engine {
class Button;
class Canvas;
}  // namespace engine

namespace zoomaloo {

// The portal-unlock announcement: the unlocked portal's icon over the run controller's unlock
// animation, with a continue button. Continue goes on to the score screen when the
// announcement stands over it (the end of a run), else it closes the announcement.
class PortalUnlockScreen : public engine::Behaviour<PortalUnlockScreen> {
  public:
    engine::GameObject* scoreScreen = nullptr;
    engine::GameObject* halloweenPortalIcon = nullptr;
    engine::GameObject* christmasPortalIcon = nullptr;
    engine::Button* continueButton = nullptr;

    void start() override;
    void remapReferences(const engine::CloneMap& map) override;
    void inspect(engine::Inspector& inspector) override;

    // What the continue button does (it replaces the button's other listeners).
    void Continue();
    // Shows the announcement over the menu: its hidden holders are shown and its canvas is
    // drawn above the menu's screens until Continue.
    void ShowOverMenu();

  private:
    engine::GameObject* shownHolder_ = nullptr;
    engine::Canvas* raisedCanvas_ = nullptr;
    int canvasOrder_ = 0;
};

}  // namespace zoomaloo

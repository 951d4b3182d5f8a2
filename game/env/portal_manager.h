#pragma once

#include <vector>

#include "engine/core/component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace zoomaloo {

class PortalUnlockScreen;

// The portal screen of the menu: four portals (night, snow, halloween, christmas) with their
// unlock state, progress and select buttons. Night and snow open with the mission level and
// are then bought with berries; halloween is bought with berries; christmas is open from the
// start. Choosing an unlocked portal switches the world as running through it does.
//
// A portal already unlocked is never charged again, and "Selected" is shown only for a portal
// that is unlocked (a new install stores the night portal as chosen while it is still locked).
class PortalManager : public engine::Behaviour<PortalManager> {
  public:
    static constexpr int kNightPortalPrice = 10000;
    static constexpr int kSnowPortalPrice = 15000;
    static constexpr int kHalloweenPortalPrice = 5000;
    static constexpr float kPortalPage = 520;  // canvas units between two portal entries

    engine::Text* totalBerries = nullptr;
    engine::GameObject* portalPanel = nullptr;
    std::vector<engine::GameObject*> portalParticles;
    int currentPortalIndex = 0;
    engine::GameObject* nightPortalBtns = nullptr;
    engine::GameObject* snowPortalBtns = nullptr;
    engine::GameObject* halloweenPortalBtns = nullptr;
    engine::GameObject* christmasPortalBtns = nullptr;
    engine::GameObject* halloweenPortalSelectBtns = nullptr;
    engine::GameObject* christmasPortalSelectBtns = nullptr;
    engine::Text* nightUnlockText = nullptr;
    engine::Text* snowUnlockText = nullptr;
    engine::Text* halloweenUnlockText = nullptr;
    engine::Text* christmasUnlockText = nullptr;
    engine::Image* nightColorFill = nullptr;
    engine::Image* snowColorFill = nullptr;
    engine::Image* halloweenColorFill = nullptr;
    engine::Image* ChristmasColorFill = nullptr;
    std::vector<engine::Text*> selectButton;  // portals 1-4
    // The announcement a bought portal shows (the run controller's unlock screen).
    PortalUnlockScreen* unlockScreen = nullptr;

    void onEnable() override;
    void onDisable() override;
    void remapReferences(const engine::CloneMap& map) override;
    void inspect(engine::Inspector& inspector) override;

    // 1 night, 2 snow, 3 halloween, 4 christmas.
    void UnlockPortal(int portalNumber);
    void UsePortal(int PortalNumber);
    void MovePortal(int dir);
    void BerriesCountUpdated();

    // Writes every row's state and the select labels as the screen opens.
    void ShowPortalStates();

  private:
    void showSelection(int portalNumber);
    bool moving_ = false;
};

}  // namespace zoomaloo

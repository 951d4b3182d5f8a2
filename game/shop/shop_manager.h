#pragma once

// The store popup's shop page (the roster one Hoofling at a time, sold for berries once its
// mission level is reached) and portal page (the night and snow portals sold for berries from
// their level), and the rows of the upgrade page that the power-up controller fills.
//
// The class spans two files: shop_manager.cpp (roster page) and shop_portals.cpp (portals).

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/world_instance.h"
#include "game/powerups/powerups_ui.h"

namespace engine {
class Image;
class Text;
class World;
}  // namespace engine

namespace zoomaloo {

class ShopManager : public engine::Behaviour<ShopManager> {
  public:
    static inline engine::WorldInstance<ShopManager> Instance;

    // One roster entry as the shop page shows it (index = character index).
    struct Character {
        std::string Name;
        engine::GameObject* charactr = nullptr;  // its display on the sliding strip
        int lives = 3;
        int unlockLevel = -1;  // -1: no level rule, unlocked from the start
        int reqBerries = 0;
        std::string frameImage;
        std::vector<engine::GameObject*> effects;
    };

    static constexpr float kRosterPage = 600;  // units per page of the roster strip
    static constexpr float kPortalPage = 540;
    static constexpr int kNightPortalPrice = 10000;
    static constexpr int kSnowPortalPrice = 15000;

    engine::GameObject* hooflingPanel = nullptr;
    engine::GameObject* portalPanel = nullptr;
    std::vector<Character> characters;
    std::vector<engine::GameObject*> portalParticles;  // night, snow, halloween, christmas
    engine::GameObject* characterSelectionBerriesCountGO = nullptr;
    engine::GameObject* equippedButton = nullptr;
    engine::Text* equippedButtonText = nullptr;
    engine::GameObject* tryButton = nullptr;
    engine::Image* selectCharButtonImg = nullptr;
    std::string seleSp = "ui/button_bg_green";
    std::string unSeleSp = "ui/button_bg_orange";
    engine::Text* charSelectPriceText = nullptr;
    std::string berryCount = "ui/icon_berry";
    engine::GameObject* LeftBtn = nullptr;
    engine::GameObject* RightBtn = nullptr;
    engine::GameObject* LeftPortalBtn = nullptr;
    engine::GameObject* RightPortalBtn = nullptr;
    engine::GameObject* nightPortalBtns = nullptr;
    engine::GameObject* snowPortalBtns = nullptr;
    engine::GameObject* halloweenPortalBtns = nullptr;
    engine::GameObject* christmasPortalBtns = nullptr;
    engine::Text* nightUnlockText = nullptr;
    engine::Text* snowUnlockText = nullptr;
    engine::Text* halloweenUnlockText = nullptr;
    engine::Text* christmasUnlockText = nullptr;
    engine::Image* nightColorFill = nullptr;
    engine::Image* snowColorFill = nullptr;
    engine::Image* halloweenColorFill = nullptr;
    engine::Image* ChristmasColorFill = nullptr;
    engine::Text* hooflingNameText = nullptr;
    engine::Text* livesText = nullptr;
    engine::Text* unlockLevelText = nullptr;
    std::vector<powerups::PowerupsUI> powerupsUI;

    int currentIndex = 0;
    int currentPortalIndex = 0;

    void onCreate() override;
    void onDestroy() override { Instance.release(*this); }
    void onEnable() override;  // the page is shown
    void inspect(engine::Inspector& inspector) override;

    // ---- Roster page (shop_manager.cpp) -------------------------------------------------
    void RecheckSelection();
    void AfterCharacterChange(int index);
    void MoveRight();
    void MoveLeft();
    void OnCharacterChanged();  // the equip button
    void onTryCharacter();
    void TryCharacter();
    void SelectHooflingSkin(int index);
    void DisableAllHooflings();
    // Gives roster entry `index`'s template to the character selector and has the run
    // controller rebuild the character; a trial then starts the run. Works without a shop page.
    static void SelectHooflingSkin(engine::World& world, int index, bool trial = false);

    // ---- Portal page (shop_portals.cpp) -------------------------------------------------
    void ShowPortalStates();
    void UnlockPortal(int portalNumber);
    void MovePortal(int dir);
    // The night or snow fill below its level: MissionNumber / (unlock level + 1), at most 1.
    [[nodiscard]] static float portalFill(int missionNumber, int unlockLevel);

  private:
    [[nodiscard]] bool unlocked(int index) const;
    void slide(int step);
    void switchPortalEffects(int page);
    void showPortalCards(int page, bool andNeighbours);
    bool panelMoving_ = false;
    bool portalMoving_ = false;
};

}  // namespace zoomaloo

// Puts the shop's screens together and plugs them into the menu shell: the store popup's content
// and tabs, the gift boxes' reward panels, and two menu buttons (Hooflings, power-ups).
#include "game/scenes/shop_screens.h"

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/powerups/power_up_controller.h"
#include "game/run/level_manager.h"
#include "game/scenes/scene_kit.h"
#include "game/scenes/shop_screen_kit.h"
#include "game/scenes/shop_screens_parts.h"
#include "game/shell/menu_manager.h"
#include "game/shop/balance_refresh.h"
#include "game/shop/reward_box.h"

namespace zoomaloo::scene {

namespace {

namespace sk = shopkit;

// The menu shell's gift box: its "Reward" panel shows what the box paid.
template <class Panel>
void fillGiftReward(engine::GameObject* reward, bool wordHunt) {
    if (!reward) return;
    engine::GameObject* panel = reward->find("Panel");
    if (!panel) return;
    // The shell's placeholder face gives way to the prize.
    for (const char* old : {"Icon", "Text", "CollectButton"})
        if (engine::GameObject* o = panel->find(old)) o->setActive(false);
    auto& prize = reward->addComponent<Panel>();
    if constexpr (std::is_same_v<Panel, MisteryBoxReward>) prize.IsForMisteryBox = true;
    prize.IsForWordHunt = wordHunt;
    engine::GameObject* root = reward->parent();
    buildRewardContent(*panel, prize, root ? *root : *reward);
}

engine::GameObject* storeContent(engine::World& world) {
    // The shell's popups canvas is live; the store frame on it is hidden until opened.
    engine::GameObject* popups = world.find("PopupCanvas");
    return popups ? popups->find("StorePopup/Panel/StoreContent") : nullptr;
}

void plugIntoStore(engine::World& world, engine::GameObject& content, engine::GameObject& popups,
                   PowerUpController& powerUps) {
    StorePages pages = buildStorePages(content, popups, powerUps);
    pages.shopPages->setActive(true);
    engine::GameObject* panel = content.parent();
    // The shell's two tabs: characters show the shop's pages, berries the store page.
    if (engine::GameObject* first = panel ? panel->find("CharactersTab") : nullptr)
        if (auto* b = first->getComponent<engine::Button>())
            b->onClick().addListener([pages] {
                pages.storePage->setActive(false);
                pages.shopPages->setActive(true);
            });
    if (MenuManager* menu = MenuManager::instance; menu && menu->storeToggle)
        menu->storeToggle->onValueChanged().addListener([pages](bool on) {
            if (!on) return;
            pages.shopPages->setActive(false);
            pages.storePage->setActive(true);
        });
    (void)world;
}

// Without the shell's store frame: a frame of the shop's own, with the same two tabs.
engine::GameObject& ownStore(engine::GameObject& canvas) {
    engine::GameObject& panel = sk::dialog(canvas, "StorePopup", {1500, 900}, "Store");
    engine::GameObject& root = *panel.parent();
    kit::makeSpriteButton(panel, "CloseButton", "ui/button_close", {{1, 1}, {-30, -30}, {100, 100}},
                          [&root] { root.setActive(false); });
    return engine::ui::makeElement(panel, "StoreContent", {{0.5f, 0.5f}, {0, -80}, {1380, 620}});
}

}  // namespace

void buildShopScreens(engine::World& world, LevelManager& level) {
    engine::GameObject& canvas = engine::ui::makeCanvas(world, "ShopCanvas", 75);
    auto& powerUps = world.createObject("PowerUpController").addComponent<PowerUpController>();

    engine::GameObject& characters = buildCharacterScreen(canvas);
    buildUpgradePanels(canvas, powerUps);

    engine::GameObject* content = storeContent(world);
    if (!content) content = &ownStore(canvas);
    plugIntoStore(world, *content, canvas, powerUps);

    MenuManager* menu = MenuManager::instance;
    if (menu) {
        shop::relayMenuRefresh(*menu);
        menu->hooflingSelectionScreen = &characters;
        fillGiftReward<MisteryBoxReward>(menu->MisteryBoxChild, false);
        fillGiftReward<RandomBerriesReward>(menu->WordHuntGiftBoxChild, true);
    }
    // The menu's doors to the character screen and the upgrade panel, on the right.
    if (engine::GameObject* menuCanvas = level.menuCanvas) {
        engine::GameObject* upgrade = canvas.find("UpgradePanel");
        kit::makeSpriteButton(*menuCanvas, "HooflingsButton", "characters/hoofling_00_portrait",
                              {{1, 0.5f}, {-110, 190}, {136, 136}},
                              [&characters] { characters.setActive(true); });
        kit::makeSpriteButton(*menuCanvas, "PowerUpsButton", "pickups/powerup_magnet",
                              {{1, 0.5f}, {-110, 30}, {136, 136}}, [upgrade] {
                                  if (upgrade) upgrade->setActive(true);
                              });
    }
    buildNotices(canvas, level);
}

void buildNotices(engine::GameObject& canvas, LevelManager& level) {
    if (!level.notEnoughBerriesGO) {
        engine::GameObject& panel =
            sk::dialog(canvas, "NotEnoughBerries", {900, 560}, "Not enough berries");
        engine::GameObject& root = *panel.parent();
        // The run controller writes its offer into the panel's second child.
        sk::label(panel, "Offer", "Watch Ad to get 500 berries",
                  {{0.5f, 0.5f}, {0, -10}, {800, 70}}, 42);
        sk::icon(panel, "Berry", "ui/icon_berry", {{0.5f, 0.5f}, {0, 120}, {140, 140}});
        kit::makeLabelButton(panel, "WatchButton", "Watch", "ui/button_bg_green",
                             {{0.5f, 0}, {-170, 90}, {300, 110}}, [&level] {
                                 level.DisablenotEnoughBerriesGO();
                                 level.onWatchAd_Upgrade();
                             });
        kit::makeLabelButton(panel, "CloseButton", "Not now", "ui/button_bg_grey",
                             {{0.5f, 0}, {170, 90}, {300, 110}},
                             [&level] { level.DisablenotEnoughBerriesGO(); });
        level.notEnoughBerriesGO = &root;
    }
    if (!level.notEnoughStickersGO) {
        engine::GameObject& panel =
            sk::dialog(canvas, "NotEnoughStickers", {900, 560}, "Not enough stickers");
        engine::GameObject& root = *panel.parent();
        sk::label(panel, "Offer", "Open reward boxes to win stickers",
                  {{0.5f, 0.5f}, {0, -10}, {800, 70}}, 42);
        sk::icon(panel, "Sticker", "ui/icon_sticker", {{0.5f, 0.5f}, {0, 120}, {140, 140}});
        kit::makeLabelButton(panel, "OkButton", "OK", "ui/button_bg_green",
                             {{0.5f, 0}, {0, 90}, {300, 110}},
                             [&level] { level.DisablenotEnoughStickersGO(); });
        level.notEnoughStickersGO = &root;
    }
}

}  // namespace zoomaloo::scene

// The menu's popups gathered for Escape and for one-screen-at-a-time, once every screen is built.
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/online/login_address_popup.h"
#include "game/run/level_manager.h"
#include "game/scenes/shell_screens.h"
#include "game/shell/alert_menu.h"
#include "game/shell/menu_manager.h"
#include "game/shell/menu_popups.h"
#include "game/shell/rate_us.h"

namespace zoomaloo::scene {

MenuPopups& buildMenuPopups(engine::World& world, LevelManager& level, MenuManager& menu) {
    auto& popups = menu.gameObject().addComponent<MenuPopups>();
    MenuManager* m = &menu;
    popups.add(
        menu.storePopup, [m] { m->OpenStorePopup(0); }, true, [m] { return m->storeSlideIn; });
    popups.add(menu.hooflingSelectionScreen);
    if (engine::GameObject* shop = world.find("/ShopCanvas"))
        popups.add(shop->find("UpgradePanel"));
    if (level.menuCanvas) popups.add(level.menuCanvas->find("LeaderboardScreen"));
    popups.add(menu.wordHuntPopupManager);
    popups.add(menu.ChangeNamePopup);
    if (RateUs* rate = menu.rateusPopup) popups.add(rate->panel, [rate] { rate->Popup(false); });
    // Over a screen, not instead of it: the name's help note and the alert.
    popups.add(menu.enterNamePopup, {}, false);
    if (AlertMenu* alert = menu.alertMenu)
        popups.add(
            &alert->gameObject(), [alert] { alert->Close(); }, false);
    // The sign-in address over the leaderboard: closing it gives the login up.
    engine::GameObject* canvas = world.find("/SignInCanvas");
    if (engine::GameObject* signIn = canvas ? canvas->find("LoginAddressPopup") : nullptr)
        if (auto* popup = signIn->getComponent<LoginAddressPopup>())
            popups.add(
                signIn, [popup] { popup->Cancel(); }, false);
    return popups;
}

}  // namespace zoomaloo::scene

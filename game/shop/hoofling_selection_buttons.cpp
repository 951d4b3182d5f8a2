// The character screen's buttons: select, the sticker unlock, the AR preview, the trial and
// closing. No button charges without granting or grants without charging: each checks the
// balance before it changes anything.
#include <spdlog/spdlog.h>

#include "engine/core/inspect.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/store/settings.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/online/analytics.h"
#include "game/run/constants.h"
#include "game/run/level_manager.h"
#include "game/shell/audio_manager.h"
#include "game/shell/menu_manager.h"
#include "game/shop/ar_fees.h"
#include "game/shop/balance_refresh.h"
#include "game/shop/hoofling_selection.h"
#include "game/shop/hoofling_unlocks.h"
#include "game/shop/not_enough_notice.h"
#include "game/shop/roster.h"
#include "game/shop/selected_hoofling.h"
#include "game/shop/shop_ads.h"
#include "game/shop/shop_manager.h"
#include "game/shop/shop_sound.h"
#include "game/ui_access.h"

namespace zoomaloo {

// Every unlock made on this screen goes through here. UnlockHoofling saves it, and isUnlock then
// brings this screen's own model into line. The null check covers an index that has no model
// entry.
void HooflingSelection::unlockEntry(int index) {
    shop::UnlockHoofling(Constants::Instance(), index);
    if (shop::HooflingsModels* m = model(index)) m->isUnlock = true;
}

void HooflingSelection::UnlockARHooflingsOnPrice() {
    Constants& c = Constants::Instance();
    // The page acted on is the index held by Constants, not selectedIndex. SelectHooflingToPlay
    // therefore finds the current character already equal to it and only has to store
    // "SelectedHooflingToPlay".
    const int index = c.GetSelectedCharacterIndex();
    // Locked pages have the button disabled (below the level) or hidden (sticker entries).
    if (!unlocked(index)) return;
    shop::SelectHooflingToPlay(c, index);
    AfterHooflingUnlocked(index);
    ui::show(ui::objectOf(HooflingOpensAtLevelText), false);
    ShopManager::SelectHooflingSkin(world(), index);
    // An unlocked Hoofling pays no AR fee, as both OpenARMode handlers skip the charge for it.
    // Both AR buttons are therefore enabled whatever the balances are, and the two fade objects
    // are hidden.
    ui::setInteractable(openARViewButton, true);
    ui::setInteractable(openARViewButtonOnSticker, true);
    ui::show(FadeButtonBerries, false);
    ui::show(FadeButtonSticker, false);
    ui::show(unlockHooflingButton, false);
    ui::show(unlockHooflingButtonOnPrice, true);
    ui::setInteractable(unlockHooflingButtonOnPrice, true);
    shop::playSound(AudioManager::ClipType::btnClick);
}

// Serves both states of the page. An unlocked Hoofling is selected here, and UnlockARHooflings
// then returns at its own unlocked check without charging. A locked one skips the block, and
// UnlockARHooflings does the purchase and the selection. The balance refresh runs in either case,
// even after a refused purchase.
void HooflingSelection::UnlockARHooflingsOnSticker() {
    Constants& c = Constants::Instance();
    const int index = c.GetSelectedCharacterIndex();
    if (unlocked(index)) {
        shop::SelectHooflingToPlay(c, index);
        ShopManager::SelectHooflingSkin(world(), index);
    }
    UnlockARHooflings();
    shop::UpdateConstants(world());
}

// Buys the current page's Hoofling with stickers. The order is check, charge, unlock, select, then
// redraw, so a return before the charge leaves the balance and the unlock state as they were.
void HooflingSelection::UnlockARHooflings() {
    Constants& c = Constants::Instance();
    const int index = c.GetSelectedCharacterIndex();
    const shop::HooflingsModels* m = model(index);
    // The unlocked test also stops a double charge: a second press after a purchase finds the
    // entry unlocked and returns before the balance is read.
    if (!m || unlocked(index)) return;
    engine::Settings& s = c.store();
    const int stickers = s.getInt("StickerCount", 0);
    // A balance equal to the price is enough. With a price of 50, 49 stickers raise the notice,
    // while 50 pass and leave 0.
    if (stickers < m->StickersToUnlock) {
        shop::ShowNotEnoughStickers(world());
        return;
    }
    // The new balance is stored first and the same figure then goes to both labels: 120 stickers
    // less a price of 50 stores and shows 70.
    s.setInt("StickerCount", stickers - m->StickersToUnlock);
    ui::setText(StickersIntoAccoutText, std::to_string(stickers - m->StickersToUnlock));
    // The run's own sticker counter is updated only when a LevelManager exists; the purchase
    // itself does not depend on one.
    if (LevelManager::Instance)
        ui::setText(LevelManager::Instance->StickerCounter,
                    std::to_string(stickers - m->StickersToUnlock));
    // Unlock first, then select: the label says "Selected", so the next run must spawn it.
    unlockEntry(index);
    // SelectHooflingToPlay refuses a locked entry and its result is not checked here, so it has to
    // follow unlockEntry. Called earlier, it would return false and store nothing.
    shop::SelectHooflingToPlay(c, index);
    ShopManager::SelectHooflingSkin(world(), index);
    setLabels("Selected");
    ui::show(unlockHooflingButton, false);
    ui::show(unlockHooflingButtonOnPrice, true);
    ui::setInteractable(unlockHooflingButtonOnPrice, true);
    hintState(index);
    AfterHooflingUnlocked(index);
    shop::playSound(AudioManager::ClipType::purchase);
    ui::setSprite(unlockedPortrait, shop::hooflingSprite(index, "portrait"));
    ui::show(PurchaseSuccssesPopUp, true);
    ui::show(HooflingCharactersMainObject, false);
}

void HooflingSelection::OpenARModeOnBerries() {
    Constants& c = Constants::Instance();
    const int index = c.GetSelectedCharacterIndex();
    const shop::HooflingsModels* m = model(index);
    if (!m) return;
    // The fee is due only while the Hoofling is locked and its fee unpaid. The paid mark is kept
    // per index and shared with OpenARModeOnStickers, so paying in either currency opens the
    // preview through both buttons.
    if (!unlocked(index) && !shop::isARFeePaid(index)) {
        // The button is disabled while the fee is not affordable; a call anyway changes nothing.
        if (c.TotalBerries() < m->BerriesForARmodeView) {
            shop::ShowNotEnoughBerries(world());
            return;
        }
        // Charge and paid mark go together, before the delayed scene load, so another press during
        // the delay finds the fee paid. For example, 300 berries with a fee of 100 become 200, and
        // the next opening leaves them at 200. The refresh comes last so that it follows both
        // changes.
        c.SetTotalBerries(c.TotalBerries() - m->BerriesForARmodeView);
        shop::markARFeePaid(index);
        shop::UpdateConstants(world());
    }
    DelayOnLoadARMode();
}

// The sticker counterpart of OpenARModeOnBerries, with the same conditions and order. The balance
// here is the "StickerCount" setting, which is read once so that the check and the subtraction use
// the same number.
void HooflingSelection::OpenARModeOnStickers() {
    Constants& c = Constants::Instance();
    const int index = c.GetSelectedCharacterIndex();
    const shop::HooflingsModels* m = model(index);
    if (!m) return;
    if (!unlocked(index) && !shop::isARFeePaid(index)) {
        engine::Settings& s = c.store();
        const int stickers = s.getInt("StickerCount", 0);
        if (stickers < m->StickersForARmodeView) {
            shop::ShowNotEnoughStickers(world());
            return;
        }
        s.setInt("StickerCount", stickers - m->StickersForARmodeView);
        shop::markARFeePaid(index);
        shop::UpdateConstants(world());
    }
    DelayOnLoadARMode();
}

// Both AR buttons end here once the fee is settled or not due. The roster gives way to the loader
// at once, and the scene change follows from a timer.
void HooflingSelection::DelayOnLoadARMode() {
    ui::show(hooflingsParent, false);
    ui::show(loaderPortrait, true);
    // Set before the timer starts, so the flag is already in the shared asset when the AR scene
    // loads.
    shop::selectedHooflingAsset.get().isHooflingScreenSelected = true;
    // The 0.2 second wait lets the loader portrait appear before the scene load begins.
    invoke("DelayOnLoadARMode", 0.2f, [this] {
        if (world().scenes().has("ARPrototype")) {
            world().scenes().load("ARPrototype");
        } else {
            // A build without the AR scene: come back to the screen as the return would.
            spdlog::error("AR preview: the scene \"ARPrototype\" is not in this build");
            ui::show(loaderPortrait, false);
            ui::show(hooflingsParent, true);
        }
    });
}

void HooflingSelection::TryCharacterOnAd() {
    // An advert that ends without a reward changes nothing. The callback compares the captured
    // pointer with Instance, which onDestroy releases, before it calls any member, so a destroyed
    // screen is not used.
    shop::showRewardedAdvert(world(), "trycharacter", analytics::kMenuScene, [this](bool rewarded) {
        // The screen may have gone with its scene while the advert played.
        if (rewarded && HooflingSelection::Instance.get() == this) TryCharacter();
    });
}

void HooflingSelection::TryCharacter() {
    invoke("TryCharacter", 0.3f, [this] {
        Constants& c = Constants::Instance();
        // The index is read when the 0.3 second delay ends, not when TryCharacter is called, so
        // the page shown at that moment is the one tried.
        const int index = selectedIndex;
        if (!model(index)) return;
        // Written before the swap: the run reads the trial's index when the character spawns.
        c.store().setInt("SelectedHooflingToTry", index);
        // The trial index is kept in the settings and in Constants. "SelectedHooflingToPlay" is
        // not written, so the player's own choice is still stored after the trial, and the tried
        // Hoofling stays locked.
        c.SetTryCharacterIndex(index);
        if (LevelManager::Instance) LevelManager::Instance->TryingChar = true;
        ShopManager::SelectHooflingSkin(world(), index, /*trial=*/true);
        // The screen is hidden directly, not through CloseHooflingSlectionScreen, so this step
        // neither resets the page to 0 nor starts the menu's tutorial.
        gameObject().setActive(false);
    });
}

// Resets the page in this object and in the shared asset, so both agree on entry 0. Only the page
// is reset: the Hoofling chosen to play stays in the settings. The screen is hidden before the
// menu, if there is one, starts its tutorial.
void HooflingSelection::CloseHooflingSlectionScreen() {
    selectedIndex = 0;
    shop::selectedHooflingAsset.get().selectedHoofling = 0;
    gameObject().setActive(false);
    if (MenuManager* menu = MenuManager::instance) menu->StartUiTutorial();
}

// Gives the inspector named access to the fields and handlers. The names are plain strings, so
// renaming a member in C++ does not change them, and a new member has to be added here by hand to
// appear.
void HooflingSelection::inspect(engine::Inspector& in) {
    in.record("CharacterDetails", CharacterDetails);
    in.field("uiHooflings", uiHooflings);
    in.field("hooflingsNames", hooflingsNames);
    in.field("hooflingsToggle", hooflingsToggle);
    in.field("openARViewButton", openARViewButton);
    in.field("openARViewButtonOnSticker", openARViewButtonOnSticker);
    in.field("unlockHooflingButton", unlockHooflingButton);
    in.field("unlockHooflingButtonOnPrice", unlockHooflingButtonOnPrice);
    in.field("nextButton", nextButton);
    in.field("previousButton", previousButton);
    in.field("closeButton", closeButton);
    in.field("WatchAndTryButton", WatchAndTryButton);
    in.field("lightingObject", lightingObject);
    in.field("loaderPortrait", loaderPortrait);
    in.field("hooflingsParent", hooflingsParent);
    in.field("hooflingScreenToogle", hooflingScreenToogle);
    in.field("portalScreenToogle", portalScreenToogle);
    in.field("berriesIntoAccoutText", berriesIntoAccoutText);
    in.field("HooflingOpensAtLevelText", HooflingOpensAtLevelText);
    in.field("StickersIntoAccoutText", StickersIntoAccoutText);
    in.field("priceToUnlock", priceToUnlock);
    in.field("RealpriceToUnlock", RealpriceToUnlock);
    in.field("HeartInfo", HeartInfo);
    in.field("FireInfo", FireInfo);
    in.field("BerriesToViewARmode", BerriesToViewARmode);
    in.field("StickersToViewARmode", StickersToViewARmode);
    in.record("HooflingModelDetails", HooflingModelDetails);
    in.field("PurchaseSuccssesPopUp", PurchaseSuccssesPopUp);
    in.field("HooflingCharactersMainObject", HooflingCharactersMainObject);
    in.field("TextOfUnlockNowUsingPrice", TextOfUnlockNowUsingPrice);
    in.field("TextOfUnlockNowUsingSticker", TextOfUnlockNowUsingSticker);
    in.field("RedButton", RedButton);
    in.field("GreenButton", GreenButton);
    in.field("ARtutorialImage", ARtutorialImage);
    in.field("FadeButtonBerries", FadeButtonBerries);
    in.field("FadeButtonSticker", FadeButtonSticker);
    in.field("unlockedPortrait", unlockedPortrait);
    in.field("hooflingName", hooflingName);
    in.field("selectedIndex", selectedIndex);
    in.field("ARStickerIcon", ARStickerIcon);
    in.field("ARBerriesIcon", ARBerriesIcon);
    // These operations call the real handlers, with their real effects: UnlockARHooflingsOnSticker
    // can spend stickers, and TryCharacter starts a trial without an advert.
    in.op("SelectHoofling", [this](int position) { SelectHoofling(position); });
    in.op("NextHooflingSelection", [this] { NextHooflingSelection(); });
    in.op("PreviousHooflingSelection", [this] { PreviousHooflingSelection(); });
    in.op("UnlockARHooflingsOnPrice", [this] { UnlockARHooflingsOnPrice(); });
    in.op("UnlockARHooflingsOnSticker", [this] { UnlockARHooflingsOnSticker(); });
    in.op("OpenARModeOnBerries", [this] { OpenARModeOnBerries(); });
    in.op("OpenARModeOnStickers", [this] { OpenARModeOnStickers(); });
    in.op("TryCharacterOnAd", [this] { TryCharacterOnAd(); });
    in.op("TryCharacter", [this] { TryCharacter(); });
    in.op("CloseHooflingSlectionScreen", [this] { CloseHooflingSlectionScreen(); });
    in.op("BerriesCountUpdated", [this] { BerriesCountUpdated(); });
    in.op("ActivateSelectedHoofling", [this](int a0) { ActivateSelectedHoofling(a0); });
    in.op("AfterCharacterChange", [this](int a0) { AfterCharacterChange(a0); });
    in.op("CheckHooflingsOpenAtLevel", [this](int a0) { CheckHooflingsOpenAtLevel(a0); });
    in.op("CheckHooflingUnlockAtSticker", [this](int a0) { CheckHooflingUnlockAtSticker(a0); });
    in.op("CheckHooflingARViewAtBerriesAndStickers",
          [this](int a0) { CheckHooflingARViewAtBerriesAndStickers(a0); });
    in.op("AfterHooflingUnlocked", [this](int a0) { AfterHooflingUnlocked(a0); });
    // Reaches the purchase step directly. For an unlocked Hoofling it does nothing, whereas
    // UnlockARHooflingsOnSticker would select it.
    in.op("UnlockARHooflings", [this] { UnlockARHooflings(); });
}

}  // namespace zoomaloo

/*
 * Runs the shop's character pages: browsing, buying, selecting and trying a Hoofling. Opening the
 * shop puts the strip on the saved selection, and slide moves it one page at a time while
 * AfterCharacterChange fills in the texts and buttons. The main button leads to
 * OnCharacterChanged, which selects an unlocked entry or charges berries for a locked one, and the
 * try button starts a trial run after a rewarded advert. The handlers share currentIndex, which
 * changes only when a slide ends, so panelMoving_ keeps them from acting in between.
 */
#include "game/shop/shop_manager.h"

#include <spdlog/spdlog.h>

#include "engine/core/inspect.h"
#include "engine/core/world.h"
#include "engine/store/settings.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/number_format.h"
#include "engine/ui/text.h"
#include "framework/characters/character_store.h"
#include "game/online/analytics.h"
#include "game/powerups/power_up_controller.h"
#include "game/run/constants.h"
#include "game/run/level_manager.h"
#include "game/shell/audio_manager.h"
#include "game/shell/menu_manager.h"
#include "game/shop/balance_refresh.h"
#include "game/shop/hoofling_unlocks.h"
#include "game/shop/not_enough_notice.h"
#include "game/shop/roster.h"
#include "game/shop/shop_ads.h"
#include "game/shop/shop_sound.h"
#include "game/ui_access.h"

namespace zoomaloo {

void ShopManager::onCreate() {
    Instance.claim(*this);
    // A list that is already filled is kept as it is. Entries made from the roster have no display
    // object or effects, so charactr stays null for them.
    if (characters.empty()) {
        for (const shop::CharacterDetails& d : shop::loadRosterOrDefaults().characterDetails)
            characters.push_back(
                {d.Name, nullptr, d.lives, d.unlockLevel, d.reqBerries, d.frameImage, {}});
    }
}

// Runs on each opening, so a page browsed to but not selected last time is forgotten and the strip
// returns to the saved character.
void ShopManager::onEnable() {
    analytics::logEvent("Shop_Opened", analytics::kSceneName, analytics::kMenuScene);
    ShowPortalStates();
    RecheckSelection();
    // The upgrade page's rows show the current levels and prices.
    if (PowerUpController* p = PowerUpController::Instance) p->UpdatePowerUpUI();
}

// An index outside the list counts as locked. A negative unlockLevel settles the answer without
// looking at the saved unlock flag, so a starter is unlocked even before its flag is written.
bool ShopManager::unlocked(int index) const {
    if (index < 0 || index >= static_cast<int>(characters.size())) return false;
    // An entry without a level rule is unlocked from the start.
    return characters[static_cast<std::size_t>(index)].unlockLevel < 0 ||
           shop::IsHooflingUnlocked(Constants::Instance(), index);
}

void ShopManager::RecheckSelection() {
    Constants& c = Constants::Instance();
    const int last = static_cast<int>(characters.size()) - 1;
    // With no characters last is -1, and std::clamp needs its upper bound to be no lower than its
    // lower one; the std::max keeps the range at 0..0.
    currentIndex = std::clamp(c.GetSelectedCharacterIndex(), 0, std::max(last, 0));
    currentPortalIndex = 0;
    // The running tween has to be stopped before the position is set, or it would go on moving the
    // strip away from its first page. The moving flag is cleared by hand for the same reason: the
    // slide it belonged to has been cut short.
    if (portalPanel) {
        // The portal strip starts over on its first page too.
        engine::tween::kill(portalPanel->transform());
        engine::Vec3 p = portalPanel->transform().localPosition();
        p.x = 0;
        portalPanel->transform().setLocalPosition(p);
        portalMoving_ = false;
        showPortalCards(0, false);
    }
    // Both arrows are switched on first because an earlier visit may have hidden either one; the
    // end of the strip then hides its own again.
    ui::show(LeftBtn, true);
    ui::show(RightBtn, true);
    if (hooflingPanel) {
        engine::Vec3 p = hooflingPanel->transform().localPosition();
        // Pages lie side by side to the right, so page 3 is brought into view by moving the panel
        // three page widths to the left.
        p.x = static_cast<float>(currentIndex) * -kRosterPage;
        hooflingPanel->transform().setLocalPosition(p);
    }
    if (currentIndex == 0)
        ui::show(LeftBtn, false);
    else if (currentIndex == last)
        ui::show(RightBtn, false);
    AfterCharacterChange(currentIndex);
}

// Draws the page for index in one of three states: unlocked, for sale, or level not reached. It
// leaves currentIndex alone, which lets slide show the next page's details before the move has
// finished.
void ShopManager::AfterCharacterChange(int index) {
    if (index < 0 || index >= static_cast<int>(characters.size())) return;
    Constants& c = Constants::Instance();
    const Character& ch = characters[static_cast<std::size_t>(index)];
    ui::setText(livesText, "x" + std::to_string(ch.lives));
    ui::setText(hooflingNameText, ch.Name);
    ui::show(ch.charactr, true);
    for (engine::GameObject* e : ch.effects)
        ui::show(e, true);
    if (unlocked(index)) {
        ui::show(characterSelectionBerriesCountGO, false);
        ui::show(tryButton, false);
        ui::setText(unlockLevelText, "");
        // "Selected" is the Hoofling that plays, the one the next run spawns.
        const bool selected = shop::SelectedHooflingToPlay(c.store()) == index;
        ui::setText(equippedButtonText, selected ? "Selected" : "Select");
        ui::setInteractable(equippedButton, !selected);
        ui::setSprite(selectCharButtonImg, seleSp);
        return;
    }
    ui::show(tryButton, true);
    ui::setSprite(selectCharButtonImg, unSeleSp);
    ui::setText(equippedButtonText, "Unlock");
    // The same test as in OnCharacterChanged, and the two must stay in step. With unlockLevel 12
    // and a price of 5000, mission 12 shows the price and enables the button, while mission 11
    // shows "Unlocks at Level 12" and disables it. The button stays enabled when berries are
    // short, so that a press can bring up the notice.
    if (c.record().MissionNumber >= ch.unlockLevel) {
        ui::show(characterSelectionBerriesCountGO, true);
        ui::setText(charSelectPriceText, engine::format00(ch.reqBerries));
        ui::setText(unlockLevelText, "");
        ui::setInteractable(equippedButton, true);
    } else {
        ui::show(characterSelectionBerriesCountGO, false);
        ui::setInteractable(equippedButton, false);
        ui::setText(unlockLevelText, "Unlocks at Level " + std::to_string(ch.unlockLevel));
    }
}

void ShopManager::slide(int step) {
    const int next = currentIndex + step;
    const int last = static_cast<int>(characters.size()) - 1;
    // Ignores a press while a slide is running. The target below is measured from the panel's
    // present position, so a second slide started halfway would come to rest between two pages.
    if (panelMoving_ || !hooflingPanel || next < 0 || next > last) return;
    panelMoving_ = true;
    // Leaving a page means there is now one behind, so the arrow back can appear at once. The
    // arrow ahead is hidden only on arrival at the end.
    ui::show(step > 0 ? LeftBtn : RightBtn, true);
    const Character& out = characters[static_cast<std::size_t>(currentIndex)];
    for (engine::GameObject* e : out.effects)
        ui::show(e, false);
    AfterCharacterChange(next);
    shop::playSound(AudioManager::ClipType::small_click);
    // Moving right lowers x by one page width and moving left raises it.
    const float x =
        hooflingPanel->transform().localPosition().x - static_cast<float>(step) * kRosterPage;
    engine::tween::moveLocalX(hooflingPanel->transform(), x, 0.5f)
        .setEase(engine::Ease::OutCubic)
        .onComplete([this, step, last] {
            // currentIndex still names the page being left, whose display stayed visible during
            // the slide and is hidden only now. With 11 characters, going right from 9 makes it
            // 10, which equals last and hides the right arrow.
            const int from = currentIndex;
            ui::show(characters[static_cast<std::size_t>(from)].charactr, false);
            currentIndex = from + step;
            if (step > 0 && currentIndex == last) ui::show(RightBtn, false);
            if (step < 0 && currentIndex == 0) ui::show(LeftBtn, false);
            panelMoving_ = false;
        });
}

void ShopManager::MoveRight() {
    slide(1);
}
void ShopManager::MoveLeft() {
    slide(-1);
}

void ShopManager::OnCharacterChanged() {
    // During a slide the texts already describe the next character while currentIndex is still the
    // old one; a press accepted then would buy or select the wrong entry.
    if (panelMoving_ || currentIndex < 0 || currentIndex >= static_cast<int>(characters.size()))
        return;
    Constants& c = Constants::Instance();
    const Character& ch = characters[static_cast<std::size_t>(currentIndex)];
    if (unlocked(currentIndex)) {
        // Entries without a level rule count as unlocked here; make both places say so.
        shop::UnlockHoofling(c, currentIndex);
        shop::SelectHooflingToPlay(c, currentIndex);
        SelectHooflingSkin(currentIndex);
    } else if (c.record().MissionNumber >= ch.unlockLevel) {
        // Having exactly the price is enough: 5000 berries for a price of 5000 leaves 0. When
        // short, nothing is charged or unlocked.
        if (c.TotalBerries() < ch.reqBerries) {
            shop::ShowNotEnoughBerries(world());
        } else {
            // Charge and grant in one record save, then select what was bought.
            c.record().Berries -= ch.reqBerries;
            shop::UnlockHoofling(c, currentIndex);
            shop::SelectHooflingToPlay(c, currentIndex);
            shop::playSound(AudioManager::ClipType::purchase);
            SelectHooflingSkin(currentIndex);
            analytics::logEvent("FirstCharacter_Unlock", analytics::kSceneName,
                                analytics::kMenuScene);
        }
    }
    // Reached from every branch, so the button changes from "Unlock" or "Select" to "Selected"
    // without the page being left.
    AfterCharacterChange(currentIndex);
    shop::UpdateConstants(world());
}

// Puts the choice into the world through the overload below, then closes the shop. It checks
// neither unlocking nor price; OnCharacterChanged does that before calling it.
void ShopManager::SelectHooflingSkin(int index) {
    SelectHooflingSkin(world(), index);
    // The new Hoofling is shown on the menu's platform: the shop's displays go and the store
    // popup slides out.
    DisableAllHooflings();
    if (MenuManager* menu = MenuManager::instance) menu->OpenStorePopup(0);
}

void ShopManager::SelectHooflingSkin(engine::World& world, int index, bool trial) {
    // Without a run controller there are no templates to choose from, so the call ends quietly; an
    // index it has no template for is logged instead.
    LevelManager* lm = LevelManager::Instance;
    if (!lm) return;
    if (index < 0 || index >= static_cast<int>(lm->AllHooflings.size())) {
        spdlog::error("SelectHooflingSkin: no Hoofling {}", index);
        return;
    }
    // The new template is stored before onCharacterChange is called, so that whatever reacts to
    // the change finds the new selection in place. For a trial, PlayState comes last, once the
    // swap is done.
    framework::CharacterStore::of(world).setSelected(
        lm->AllHooflings[static_cast<std::size_t>(index)]);
    lm->onCharacterChange();
    shop::playSound(AudioManager::ClipType::horseChange);
    if (trial) lm->PlayState();
}

void ShopManager::DisableAllHooflings() {
    for (Character& ch : characters)
        ui::show(ch.charactr, false);
}

void ShopManager::onTryCharacter() {
    // currentIndex must be settled here, as it is both the number reported and the character
    // tried. The report counts from 1, so page 0 is sent as 1.
    if (panelMoving_) return;
    // The advertising manager's CharacterIndex is the stored trial index (see TryCharacter).
    analytics::logEvent("Hoofling Try", "Hoofling Number", std::int64_t{currentIndex} + 1);
    // The shop's try is one of the run controller's rewarded adverts: reported as the game's.
    shop::showRewardedAdvert(world(), "trycharacter", analytics::kGameScene, [this](bool rewarded) {
        // The advert can end after this shop has gone. Comparing the pointers first means that
        // TryCharacter, which uses members, runs only while this object is still the current shop.
        if (rewarded && ShopManager::Instance.get() == this) TryCharacter();
    });
}

// Starts a run with the character on the current page without unlocking it or calling
// SelectHooflingToPlay, so the player's own choice of character is not replaced there.
void ShopManager::TryCharacter() {
    Constants& c = Constants::Instance();
    // The trial is the shop's page, not entry 0: the run reads "SelectedHooflingToTry".
    c.store().setInt("SelectedHooflingToTry", currentIndex);
    // The trial index and TryingChar have to be set before the last call of this method, because
    // with trial set it goes straight into PlayState.
    c.SetTryCharacterIndex(currentIndex);
    if (LevelManager::Instance) LevelManager::Instance->TryingChar = true;
    DisableAllHooflings();
    if (MenuManager* menu = MenuManager::instance) menu->OpenStorePopup(0);
    SelectHooflingSkin(world(), currentIndex, /*trial=*/true);
}

void ShopManager::inspect(engine::Inspector& in) {
    in.field("hooflingPanel", hooflingPanel);
    in.field("portalPanel", portalPanel);
    // Entry fields are listed for the characters present at this moment, under names such as
    // "characters[3].lives"; an empty list adds none.
    for (std::size_t i = 0; i < characters.size(); ++i) {
        Character& ch = characters[i];
        const std::string at = "characters[" + std::to_string(i) + "].";
        in.field(at + "Name", ch.Name);
        in.field(at + "charactr", ch.charactr);
        in.field(at + "lives", ch.lives);
        in.field(at + "unlockLevel", ch.unlockLevel);
        in.field(at + "reqBerries", ch.reqBerries);
        in.field(at + "effects", ch.effects);
    }
    in.field("portalParticles", portalParticles);
    in.field("characterSelectionBerriesCountGO", characterSelectionBerriesCountGO);
    in.field("equippedButton", equippedButton);
    in.field("equippedButtonText", equippedButtonText);
    in.field("tryButton", tryButton);
    in.field("selectCharButtonImg", selectCharButtonImg);
    in.field("charSelectPriceText", charSelectPriceText);
    in.field("LeftBtn", LeftBtn);
    in.field("RightBtn", RightBtn);
    in.field("LeftPortalBtn", LeftPortalBtn);
    in.field("RightPortalBtn", RightPortalBtn);
    in.field("nightPortalBtns", nightPortalBtns);
    in.field("snowPortalBtns", snowPortalBtns);
    in.field("halloweenPortalBtns", halloweenPortalBtns);
    in.field("christmasPortalBtns", christmasPortalBtns);
    in.field("nightUnlockText", nightUnlockText);
    in.field("snowUnlockText", snowUnlockText);
    in.field("halloweenUnlockText", halloweenUnlockText);
    in.field("christmasUnlockText", christmasUnlockText);
    in.field("nightColorFill", nightColorFill);
    in.field("snowColorFill", snowColorFill);
    in.field("halloweenColorFill", halloweenColorFill);
    in.field("ChristmasColorFill", ChristmasColorFill);
    in.field("hooflingNameText", hooflingNameText);
    in.field("livesText", livesText);
    in.field("unlockLevelText", unlockLevelText);
    in.field("currentIndex", currentIndex);
    in.field("currentPortalIndex", currentPortalIndex);
    in.field("unSeleSp", unSeleSp);
    in.field("berryCount", berryCount);
    in.field("seleSp", seleSp);
    in.op("MoveRight", [this] { MoveRight(); });
    in.op("MoveLeft", [this] { MoveLeft(); });
    in.op("OnCharacterChanged", [this] { OnCharacterChanged(); });
    in.op("onTryCharacter", [this] { onTryCharacter(); });
    // Begins the trial directly, whereas onTryCharacter above shows the advert first.
    in.op("TryCharacter", [this] { TryCharacter(); });
    // The lambda's single int picks the overload that also closes the store popup, not the one
    // that takes a world.
    in.op("SelectHooflingSkin", [this](int index) { SelectHooflingSkin(index); });
    in.op("DisableAllHooflings", [this] { DisableAllHooflings(); });
    in.op("UnlockPortal", [this](int n) { UnlockPortal(n); });
    in.op("MovePortal", [this](int dir) { MovePortal(dir); });
    in.op("RecheckSelection", [this] { RecheckSelection(); });
    in.op("AfterCharacterChange", [this](int a0) { AfterCharacterChange(a0); });
    in.op("ShowPortalStates", [this] { ShowPortalStates(); });
}

}  // namespace zoomaloo

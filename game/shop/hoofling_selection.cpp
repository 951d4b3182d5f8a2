/*
 * Runs the character screen: one page per roster entry, with its figures, unlock state, AR preview
 * button and the current balances. Pages change through SelectHoofling, which the toggles and the
 * next and previous buttons lead to; onEnable goes through much the same steps for the page it
 * opens on. Both use pageChecks, whose checks write to the same buttons and labels, so their order
 * decides what is seen. Unlock state comes from the shared unlock store, and the roster's isUnlock
 * is only a copy refreshed on reading.
 */
#include "game/shop/hoofling_selection.h"

#include "engine/core/inspect.h"
#include "engine/store/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/number_format.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/run/constants.h"
#include "game/shop/ar_fees.h"
#include "game/shop/balance_refresh.h"
#include "game/shop/hoofling_unlocks.h"
#include "game/shop/selected_hoofling.h"
#include "game/ui_access.h"

namespace zoomaloo {

namespace {

// The number is appended directly, so the trailing spaces are what separates it: "Unlocks After
// Level  7".
constexpr const char* kUnlocksAfterLevel = "Unlocks After Level  ";

void setButtonSprite(engine::GameObject* button, const std::string& sprite) {
    if (!button) return;
    ui::setSprite(button->getComponent<engine::Image>(), sprite);
}

}  // namespace

void HooflingSelection::onCreate() {
    Instance.claim(*this);
    // A roster filled in beforehand is kept; only an empty one is loaded.
    if (HooflingModelDetails.arModels.empty()) {
        const shop::Roster roster = shop::loadRosterOrDefaults();
        HooflingModelDetails = roster.HooflingModelDetails;
        CharacterDetails = roster.characterDetails;
    }
    for (std::size_t i = 0; i < hooflingsToggle.size(); ++i) {
        if (!hooflingsToggle[i]) continue;
        hooflingsToggle[i]->onValueChanged().addListener([this, i](bool on) {
            // Only switching on selects a page; the report of a toggle going off is ignored.
            if (on) SelectHoofling(static_cast<int>(i));
        });
    }
    // The picture shows until ARTutorialDone is stored as 1; a missing value reads as 0 and shows
    // it too.
    ui::show(ARtutorialImage, Constants::Instance().store().getInt("ARTutorialDone", 0) != 1);
}

int HooflingSelection::rosterSize() const {
    return static_cast<int>(HooflingModelDetails.arModels.size());
}

// Returns null for an index outside the roster, which the other methods use as their test for a
// valid page.
const shop::HooflingsModels* HooflingSelection::model(int index) const {
    if (index < 0 || index >= rosterSize()) return nullptr;
    return &HooflingModelDetails.arModels[static_cast<std::size_t>(index)];
}
shop::HooflingsModels* HooflingSelection::model(int index) {
    if (index < 0 || index >= rosterSize()) return nullptr;
    return &HooflingModelDetails.arModels[static_cast<std::size_t>(index)];
}

// Asks the unlock store each time and copies the answer into the entry, so a check made right
// after an unlock sees the new state.
bool HooflingSelection::unlocked(int index) {
    const bool on = shop::IsHooflingUnlocked(Constants::Instance(), index);
    if (shop::HooflingsModels* m = model(index)) m->isUnlock = on;
    return on;
}

void HooflingSelection::setLabels(const std::string& text) {
    ui::setText(priceToUnlock, text);
    ui::setText(RealpriceToUnlock, text);
}

void HooflingSelection::onEnable() {
    Constants& c = Constants::Instance();
    engine::Settings& s = c.store();
    // 1. Sync: entries without an earning rule are unlocked, and both unlock places agree.
    for (int i = 0; i < rosterSize(); ++i)
        if (model(i)->hasNoEarningRule()) shop::UnlockHoofling(c, i);
    shop::SyncHooflingUnlocks(c);
    for (int i = 0; i < rosterSize(); ++i)
        model(i)->isUnlock = shop::IsHooflingUnlocked(c, i);
    // 2. The selected entry's figures.
    int current = c.GetSelectedCharacterIndex();
    // A stored selection that the roster does not hold falls back to entry 0.
    if (!model(current)) current = 0;
    showEntryInfo(current);
    if (!unlocked(current))
        ui::setText(HooflingOpensAtLevelText,
                    kUnlocksAfterLevel + std::to_string(model(current)->LevelNumberToUnlock));
    // 3. The page: the one left for the AR preview, else the selected one.
    shop::SelectedHoofling& asset = shop::selectedHooflingAsset.get();
    int page = current;
    // The flag is good for one opening. The remembered page has to be read before
    // ActivateSelectedHoofling, which overwrites selectedHoofling with the page it shows.
    if (asset.isHooflingScreenSelected) {
        asset.isHooflingScreenSelected = false;
        if (model(asset.selectedHoofling)) page = asset.selectedHoofling;
    }
    selectedIndex = page;
    ActivateSelectedHoofling(page);
    // Runs before pageChecks, which may replace the "Unlock" written here with a sticker price.
    AfterCharacterChange(page);
    if (c.GetSelectedCharacterIndex() != page) c.SetCurrentCharacterIndex(page);
    pageChecks(page);
    // 4. The portal tab waits for the menu tutorial.
    if (portalScreenToogle) portalScreenToogle->setInteractable(c.IsUiTutorialDone());
    // 5.
    hintState(page);
    // 6.
    shop::listenUpdateConstants(*this, [this] { BerriesCountUpdated(); });
    ui::setText(berriesIntoAccoutText, engine::formatN0(c.TotalBerries()));
    ui::setText(StickersIntoAccoutText, std::to_string(s.getInt("StickerCount", 0)));
    // Set without notifying, so marking this screen's tab does not set off the tab's own
    // listeners.
    if (hooflingScreenToogle) hooflingScreenToogle->setIsOnWithoutNotify(true);
}

void HooflingSelection::onDisable() {
    // Pairs with the listening begun in onEnable, so a hidden screen does not react to refreshes.
    shop::stopListeningUpdateConstants(*this);
}

// Writes the plain AR prices, so it has to run before pageChecks, which puts "View" over them
// where the fee is paid or the entry is unlocked.
void HooflingSelection::showEntryInfo(int index) {
    const shop::HooflingsModels* m = model(index);
    if (!m) return;
    ui::setText(HeartInfo, "  " + std::to_string(m->GamePlayLives));
    ui::setText(FireInfo, "  " + std::to_string(m->HooflingGunShots));
    ui::setText(BerriesToViewARmode, std::to_string(m->BerriesForARmodeView));
    ui::setText(StickersToViewARmode, std::to_string(m->StickersForARmodeView));
}

void HooflingSelection::hintState(int index) {
    // The text, the offers and the red button all follow this one answer, so an unlocked page
    // loses every hint at once.
    const bool locked = !unlocked(index);
    if (const shop::HooflingsModels* m = model(index); m && locked)
        ui::setTextOn(TextOfUnlockNowUsingPrice, m->isUnlocksAtStickers
                                                     ? "Unlock it now with stickers"
                                                     : "Reach its level to unlock it");
    ui::show(TextOfUnlockNowUsingPrice, locked);
    ui::show(TextOfUnlockNowUsingSticker, locked);
    ui::show(WatchAndTryButton, locked);
    setButtonSprite(unlockHooflingButtonOnPrice, locked ? RedButton : GreenButton);
}

void HooflingSelection::ActivateSelectedHoofling(int index) {
    if (!model(index)) return;
    for (engine::GameObject* o : uiHooflings)
        ui::show(o, false);
    for (engine::GameObject* o : hooflingsNames)
        ui::show(o, false);
    hooflingName = model(index)->hooflingName;
    // The lighting is off for entries 3, 4 and 5 only: it shows for 2 and again for 6.
    ui::show(lightingObject, index < 3 || index > 5);
    shop::selectedHooflingAsset.get().selectedHoofling = index;
    const auto i = static_cast<std::size_t>(index);
    // The pictures, names and toggles are separate lists that may be shorter than the roster, so
    // each is checked on its own.
    if (i < uiHooflings.size()) ui::show(uiHooflings[i], true);
    if (i < hooflingsNames.size()) ui::show(hooflingsNames[i], true);
    // A notifying change would call the listener added in onCreate, which leads through
    // SelectHoofling back to here.
    if (i < hooflingsToggle.size() && hooflingsToggle[i])
        hooflingsToggle[i]->setIsOnWithoutNotify(true);
}

void HooflingSelection::SelectHoofling(int togglePosition) {
    if (!model(togglePosition)) return;
    selectedIndex = togglePosition;
    showEntryInfo(selectedIndex);
    ActivateSelectedHoofling(selectedIndex);
    pageChecks(selectedIndex);
    Constants& c = Constants::Instance();
    // The page becomes the current character even while it is locked. The "Selected" label goes by
    // the stored SelectedHooflingToPlay instead.
    if (c.GetSelectedCharacterIndex() != selectedIndex) c.SetCurrentCharacterIndex(selectedIndex);
    // Comes after pageChecks, which can unlock a level entry; earlier, the hints would still
    // describe it as locked.
    hintState(selectedIndex);
}

void HooflingSelection::NextHooflingSelection() {
    // Clamped to the last page that has both an entry and a toggle.
    int pages = rosterSize();
    // With 10 entries and 8 toggles there are 8 pages, so next on page 7 selects 7 again. An empty
    // roster gives index 0, which SelectHoofling turns down.
    if (!hooflingsToggle.empty()) pages = std::min(pages, static_cast<int>(hooflingsToggle.size()));
    SelectHoofling(std::min(selectedIndex + 1, std::max(pages - 1, 0)));
}

void HooflingSelection::PreviousHooflingSelection() {
    SelectHoofling(std::max(selectedIndex - 1, 0));
}

void HooflingSelection::AfterCharacterChange(int index) {
    engine::Settings& s = Constants::Instance().store();
    if (unlocked(index)) {
        if (unlocked(selectedIndex))
            setLabels(s.getInt("SelectedHooflingToPlay", 0) == index ? "Selected" : "Select");
    } else {
        ui::setText(priceToUnlock, "Unlock");
    }
}

// The level check goes first because it may unlock the entry, and the later checks ask for the
// state afresh. AfterHooflingUnlocked goes last so that its labels win: an unlocked entry without
// an earning rule gets "View" from the sticker check and then "Select" or "Selected".
void HooflingSelection::pageChecks(int index) {
    CheckHooflingsOpenAtLevel(index);
    CheckHooflingUnlockAtSticker(index);
    CheckHooflingARViewAtBerriesAndStickers(index);
    AfterHooflingUnlocked(index);
}

void HooflingSelection::CheckHooflingsOpenAtLevel(int index) {
    shop::HooflingsModels* m = model(index);
    if (!m) return;
    hooflingName = m->hooflingName;
    // Goes on only for a level entry that is still locked; other kinds are left to the checks that
    // follow.
    if (!m->isUnlocksAtLevel || unlocked(index)) return;
    Constants& c = Constants::Instance();
    // The level itself is enough: an entry for level 5 stays locked at MissionNumber 4 and opens
    // at 5.
    if (c.record().MissionNumber < m->LevelNumberToUnlock) {
        ui::show(ui::objectOf(HooflingOpensAtLevelText), true);
        ui::setText(HooflingOpensAtLevelText,
                    kUnlocksAfterLevel + std::to_string(m->LevelNumberToUnlock));
        ui::show(unlockHooflingButtonOnPrice, true);
        // The button stays visible as a label but cannot be pressed, since only progress opens
        // this entry.
        ui::setInteractable(unlockHooflingButtonOnPrice, false);
        ui::show(unlockHooflingButton, false);
        setLabels("Unlock");
    } else {
        unlockEntry(index);
        ui::show(unlockHooflingButtonOnPrice, true);
        ui::setInteractable(unlockHooflingButtonOnPrice, true);
        ui::show(unlockHooflingButton, false);
        setLabels("Select");
        // Tells the balance listeners about the unlock. When this runs from onEnable the screen is
        // not listening yet, but onEnable writes its balances itself afterwards.
        shop::UpdateConstants(world());
    }
}

void HooflingSelection::CheckHooflingUnlockAtSticker(int index) {
    const shop::HooflingsModels* m = model(index);
    if (!m) return;
    if (m->isUnlocksAtStickers && !unlocked(index)) {
        // A sticker entry has no level to wait for: no level text left from another page.
        ui::show(ui::objectOf(HooflingOpensAtLevelText), false);
        // A sticker entry is bought with the other button, so the two swap places here compared
        // with the level entries.
        ui::show(unlockHooflingButtonOnPrice, false);
        ui::show(unlockHooflingButton, true);
        ui::setInteractable(unlockHooflingButton, true);
        ui::setText(priceToUnlock, std::to_string(m->StickersToUnlock));
    } else if (!m->isUnlocksAtLevel && !m->isUnlocksAtStickers && !m->isUnlocksAtPrice) {
        // An entry with none of the three earning rules gets a pressable button and no price.
        ui::show(unlockHooflingButtonOnPrice, true);
        ui::setInteractable(unlockHooflingButtonOnPrice, true);
        ui::show(unlockHooflingButton, false);
        setLabels("View");
    }
}

void HooflingSelection::CheckHooflingARViewAtBerriesAndStickers(int index) {
    const shop::HooflingsModels* m = model(index);
    // Handles locked entries only; for unlocked ones AfterHooflingUnlocked sets the AR buttons,
    // without a fee.
    if (!m || unlocked(index)) return;
    Constants& c = Constants::Instance();
    const bool paid = shop::isARFeePaid(index);
    if (m->isAROnOpensAtBerries) {
        ui::show(openARViewButton, true);
        ui::show(openARViewButtonOnSticker, false);
        // A fee already paid counts like a sufficient balance. With a fee of 50 and 30 berries the
        // button is faded and dead, unless the fee was paid earlier; then it works and reads
        // "View" instead of the price.
        const bool can = c.TotalBerries() >= m->BerriesForARmodeView || paid;
        ui::setInteractable(openARViewButton, can);
        ui::show(FadeButtonBerries, !can);
        if (can && paid) ui::setText(BerriesToViewARmode, "View");
        ui::show(ARBerriesIcon, !paid);
        ui::show(ARStickerIcon, !paid);
    } else if (m->isAROpensAtStickers) {
        ui::show(openARViewButton, false);
        ui::show(openARViewButtonOnSticker, true);
        // The same rule as for berries, measured against the stored sticker count, where a missing
        // count is 0.
        const bool can = c.store().getInt("StickerCount", 0) >= m->StickersForARmodeView || paid;
        ui::setInteractable(openARViewButtonOnSticker, can);
        ui::show(FadeButtonSticker, !can);
        if (can && paid) ui::setText(StickersToViewARmode, "View");
        ui::show(ARBerriesIcon, !paid);
        ui::show(ARStickerIcon, !paid);
    }
}

void HooflingSelection::AfterHooflingUnlocked(int index) {
    const shop::HooflingsModels* m = model(index);
    if (!m) return;
    if (!unlocked(index)) {
        // Repeated for locked entries so that the icons also follow the fee when an entry has
        // neither AR rule and the check before this one left them alone.
        ui::show(ARBerriesIcon, !shop::isARFeePaid(index));
        ui::show(ARStickerIcon, !shop::isARFeePaid(index));
        return;
    }
    // With nothing stored this is 0, so the first entry counts as the one being played.
    const int playing = Constants::Instance().store().getInt("SelectedHooflingToPlay", 0);
    setLabels(playing == index ? "Selected" : "Select");
    ui::show(ui::objectOf(HooflingOpensAtLevelText), false);
    ui::show(unlockHooflingButton, false);
    ui::show(unlockHooflingButtonOnPrice, true);
    ui::setInteractable(unlockHooflingButtonOnPrice, true);
    if (m->isAROnOpensAtBerries) {
        ui::show(openARViewButton, true);
        // Unlocking makes the preview free: the button works whatever the balance, and "View"
        // replaces the price.
        ui::setInteractable(openARViewButton, true);
        ui::show(openARViewButtonOnSticker, false);
        ui::show(FadeButtonBerries, false);
        ui::setText(BerriesToViewARmode, "View");
        ui::show(ARBerriesIcon, false);
    } else if (m->isAROpensAtStickers) {
        ui::show(openARViewButton, false);
        ui::show(openARViewButtonOnSticker, true);
        ui::setInteractable(openARViewButtonOnSticker, true);
        ui::show(FadeButtonSticker, false);
        ui::setText(StickersToViewARmode, "View");
        ui::show(ARStickerIcon, false);
    }
}

// Called on each refresh while the screen is enabled. It rewrites the two balances only; the
// buttons keep their state until pageChecks runs again.
void HooflingSelection::BerriesCountUpdated() {
    Constants& c = Constants::Instance();
    ui::setText(berriesIntoAccoutText, std::to_string(c.TotalBerries()));
    ui::setText(StickersIntoAccoutText, std::to_string(c.store().getInt("StickerCount", 0)));
}

}  // namespace zoomaloo

// The character screen: labels by rule, the sticker unlock charging and granting together, the
// AR fee paid once per app life, pages clamped to the roster, and the selection the run uses.
#include "game/shop/hoofling_selection.h"

#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "game/shop/ar_fees.h"
#include "game/shop/hoofling_unlocks.h"
#include "game/shop/selected_hoofling.h"
#include "game/ui_access.h"
#include "shop/shop_fixture.h"

namespace zoomaloo {
namespace {

class CharacterScreen : public testing::ShopScene {
  protected:
    HooflingSelection& screen() {
        HooflingSelection& s = open<HooflingSelection>("HooflingSelectionScreen");
        return s;
    }
    // Shows page `index` as the player would reach it.
    void page(HooflingSelection& s, int index) { s.SelectHoofling(index); }
    // Returns a reference into the open screen's own model list. A test can therefore set a level,
    // price or fee to a known number first and then call page, which works out labels and buttons
    // from it.
    shop::HooflingsModels& entry(HooflingSelection& s, int index) {
        return s.HooflingModelDetails.arModels[static_cast<std::size_t>(index)];
    }
};

TEST_F(CharacterScreen, ALevelEntryReadsUnlocksAfterLevelUntilItsLevelThenUnlocks) {
    HooflingSelection& s = screen();
    shop::HooflingsModels& e = entry(s, 4);
    ASSERT_TRUE(e.isUnlocksAtLevel);
    // The gate is fixed at 8 and the player put at 7, one short of it, so the page must stay
    // locked whatever level the roster file gives this entry.
    e.LevelNumberToUnlock = 8;
    c().record().MissionNumber = 7;
    page(s, 4);
    EXPECT_EQ(text(s.HooflingOpensAtLevelText), "Unlocks After Level  8");
    EXPECT_FALSE(pressable(s.unlockHooflingButtonOnPrice));
    EXPECT_EQ(text(s.RealpriceToUnlock), "Unlock");
    EXPECT_FALSE(shop::IsHooflingUnlocked(c(), 4));
    c().record().MissionNumber = 8;
    // Leaves page 4 and comes back, so that the entry is judged again with the new mission number.
    // 8 equals the gate, and that is enough to unlock.
    page(s, 3);
    page(s, 4);
    EXPECT_TRUE(shop::IsHooflingUnlocked(c(), 4));
    EXPECT_EQ(store().getInt("4"), 1) << "the number key";
    EXPECT_TRUE(c().IsCharacterUnlocked(4)) << "and the record flag: one truth";
    EXPECT_EQ(text(s.RealpriceToUnlock), "Select");
    EXPECT_FALSE(shown(ui::objectOf(s.HooflingOpensAtLevelText)));
}

// The sticker balance before the button is pressed, and whether it covers the price of 40 that the
// test sets.
struct StickerCase {
    int balance;
    bool unlocks;
};
class StickerUnlock : public CharacterScreen, public ::testing::WithParamInterface<StickerCase> {};

TEST_P(StickerUnlock, ChargesAndGrantsTogetherAndTheRunSpawnsIt) {
    HooflingSelection& s = screen();
    shop::HooflingsModels& e = entry(s, 7);
    ASSERT_TRUE(e.isUnlocksAtStickers);
    e.StickersToUnlock = 40;
    store().setInt("StickerCount", GetParam().balance);
    page(s, 7);
    // Charge, unlock, selection and popup all have to follow from this one call; nothing else is
    // pressed before the checks.
    s.UnlockARHooflingsOnSticker();
    if (GetParam().unlocks) {
        EXPECT_EQ(store().getInt("StickerCount"), GetParam().balance - 40);
        EXPECT_TRUE(shop::IsHooflingUnlocked(c(), 7));
        EXPECT_EQ(text(s.RealpriceToUnlock), "Selected");
        EXPECT_EQ(store().getInt("SelectedHooflingToPlay"), 7)
            << "the screen says Selected, so the next run spawns it";
        EXPECT_TRUE(shown(s.PurchaseSuccssesPopUp));
        EXPECT_FALSE(stickersNotice());
    } else {
        // A refusal leaves everything as it was: the balance, the lock and the stored selection,
        // which is still 0. Only the notice about stickers appears.
        EXPECT_EQ(store().getInt("StickerCount"), GetParam().balance);
        EXPECT_FALSE(shop::IsHooflingUnlocked(c(), 7));
        EXPECT_EQ(store().getInt("SelectedHooflingToPlay"), 0);
        EXPECT_TRUE(stickersNotice());
    }
}

// 40 and 39 sit on either side of the price, so the exact amount must be accepted and leave 0,
// while one sticker fewer is refused. 50 shows that the rest is kept: 50 - 40 = 10.
INSTANTIATE_TEST_SUITE_P(Balances, StickerUnlock,
                         ::testing::Values(StickerCase{50, true}, StickerCase{40, true},
                                           StickerCase{39, false}, StickerCase{30, false},
                                           StickerCase{0, false}));

TEST_F(CharacterScreen, TheBerryARFeeIsPaidOncePerAppLife) {
    HooflingSelection& s = screen();
    shop::HooflingsModels& e = entry(s, 3);
    ASSERT_TRUE(e.isAROnOpensAtBerries);
    // With the fee at 1000, a balance of 800 is too small and 1200 leaves 200.
    e.BerriesForARmodeView = 1000;
    c().record().MissionNumber = 1;
    c().SetTotalBerries(800);
    page(s, 3);
    EXPECT_FALSE(pressable(s.openARViewButton));
    EXPECT_TRUE(shown(s.FadeButtonBerries));
    s.OpenARModeOnBerries();  // pressed anyway (a script): nothing is charged
    EXPECT_EQ(c().TotalBerries(), 800);
    EXPECT_FALSE(shop::isARFeePaid(3));
    // Changing the balance does not by itself refresh the button in this test; the page is shown
    // again so that it is judged with 1200.
    c().SetTotalBerries(1200);
    page(s, 3);
    EXPECT_TRUE(pressable(s.openARViewButton));
    s.OpenARModeOnBerries();
    EXPECT_EQ(c().TotalBerries(), 200);
    EXPECT_TRUE(shop::selectedHooflingAsset.get().isHooflingScreenSelected);
    game_.run(0.5);  // the build has no AR scene: the screen comes back
    // Hiding and showing the object opens the screen anew within the same app life, so the paid
    // fee has to be remembered outside the screen's current showing.
    s.gameObject().setActive(false);
    s.gameObject().setActive(true);
    page(s, 3);
    s.OpenARModeOnBerries();
    EXPECT_EQ(c().TotalBerries(), 200) << "a second preview costs nothing";
}

TEST_F(CharacterScreen, ArrowsStayOnTheRosterAndTheAssetRemembersThePage) {
    HooflingSelection& s = screen();
    page(s, 0);
    s.PreviousHooflingSelection();
    EXPECT_EQ(s.selectedIndex, 0);
    // The roster has eleven entries, 0 to 10, so this is the last page, and Next must stay on it
    // just as Previous stays on 0.
    page(s, 10);
    s.NextHooflingSelection();
    EXPECT_EQ(s.selectedIndex, 10);
    EXPECT_EQ(shop::selectedHooflingAsset.get().selectedHoofling, 10);
    // Back from the AR preview, the screen opens on the page that was shown.
    shop::selectedHooflingAsset.get().selectedHoofling = 5;
    // This flag tells the next opening to use the remembered page. Opening clears it again, so one
    // return from the preview uses it up.
    shop::selectedHooflingAsset.get().isHooflingScreenSelected = true;
    s.gameObject().setActive(false);
    s.gameObject().setActive(true);
    EXPECT_EQ(s.selectedIndex, 5);
    EXPECT_FALSE(shop::selectedHooflingAsset.get().isHooflingScreenSelected);
}

TEST_F(CharacterScreen, SeasonalAndStarterEntriesAreUnlockedOnAFreshInstall) {
    screen();
    for (int i : {0, 1, 2, 9, 10}) {
        EXPECT_TRUE(shop::IsHooflingUnlocked(c(), i)) << i;
        // The key is the entry's number as text, the same kind of key that a level unlock sets for
        // entry 4.
        EXPECT_EQ(store().getInt(std::to_string(i)), 1) << i;
    }
    EXPECT_FALSE(shop::IsHooflingUnlocked(c(), 3));
}

TEST_F(CharacterScreen, SelectingAnUnlockedPageIsWhatTheNextRunSpawns) {
    HooflingSelection& s = screen();
    page(s, 9);
    s.UnlockARHooflingsOnPrice();
    EXPECT_EQ(store().getInt("SelectedHooflingToPlay"), 9);
    EXPECT_EQ(text(s.RealpriceToUnlock), "Selected");
    ASSERT_NE(LevelManager::Instance->newPlayerObj, nullptr);
    // rfind with position 0 can only match at the very start, so this tests a prefix and lets the
    // object's name carry a suffix. The player object is checked as well as the stored number.
    EXPECT_EQ(LevelManager::Instance->newPlayerObj->name().rfind("Hoofling_09", 0), 0u);
    // A locked page's button does nothing.
    page(s, 5);
    s.UnlockARHooflingsOnPrice();
    EXPECT_EQ(store().getInt("SelectedHooflingToPlay"), 9);
}

class StoredSelection : public ::testing::TestWithParam<int> {};

TEST_P(StoredSelection, OutsideTheRosterFallsBackToHoofling0WithOneErrorLine) {
    testing::GameWorld game("bad-selection");
    game.store().setInt("SelectedHooflingToPlay", GetParam());
    // Drops whatever was logged while the world was set up, so that the count below covers just
    // the two reads.
    engine::log::clearCapture();
    EXPECT_EQ(shop::SelectedHooflingToPlay(game.store()), 0);
    // Asked twice on purpose: both reads must answer 0, but together they may log only one error
    // line.
    EXPECT_EQ(shop::SelectedHooflingToPlay(game.store()), 0);
    int lines = 0;
    for (const auto& l : engine::log::capturedErrors())
        lines += l.text.find("SelectedHooflingToPlay") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1);
}

// 11 is the first index past the roster and -1 the last one before it; 99 is far outside.
INSTANTIATE_TEST_SUITE_P(Values, StoredSelection, ::testing::Values(99, -1, 11));

}  // namespace
}  // namespace zoomaloo

// The shop page: Hooflings sold for berries from their level, with one truth for unlocked and
// the selection the run spawns; the portal page; the trial of the shown Hoofling.
#include "game/shop/shop_manager.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/ui/image.h"
#include "game/shop/hoofling_unlocks.h"
#include "shop/shop_fixture.h"

namespace zoomaloo {
namespace {

class ShopPage : public testing::ShopScene {
  protected:
    ShopManager& shop() {
        // The store popup shows the shop pages; showing them opens the page.
        ShopManager& s = open<ShopManager>("StorePopup");
        // Opening the popup does not ensure that the page inside it is on, so it is switched on
        // here and given a frame.
        if (!s.isActiveAndEnabled()) {
            s.gameObject().setActive(true);
            game_.frames(1);
        }
        return s;
    }
    // Turns to a page without the arrows' slide: the index is set directly and RecheckSelection()
    // makes the page take it up, so no time has to pass before the checks.
    void showPage(ShopManager& s, int index) {
        c().SetCurrentCharacterIndex(index);
        s.RecheckSelection();
    }
};

TEST_F(ShopPage, ArrowsHideAtTheEnds) {
    ShopManager& s = shop();
    showPage(s, 0);
    EXPECT_FALSE(shown(s.LeftBtn));
    EXPECT_TRUE(shown(s.RightBtn));
    // Index 10 is the last page, which is why the right arrow goes and MoveRight() has nowhere to
    // go.
    showPage(s, 10);
    EXPECT_TRUE(shown(s.LeftBtn));
    EXPECT_FALSE(shown(s.RightBtn));
    s.MoveRight();  // past the end: nothing moves
    EXPECT_EQ(s.currentIndex, 10);
    s.MoveLeft();
    s.MoveLeft();  // ignored while the strip moves
    // Gives the slide time to end. One accepted step from 10 leads to 9; had the second call
    // counted too, it would be 8.
    game_.run(0.6);
    EXPECT_EQ(s.currentIndex, 9);
}

// `buys` is the expected outcome for the level 4 and the price 2500 that the test sets.
struct HooflingSale {
    int level;
    int balance;
    bool buys;
};
class HooflingSales : public ShopPage, public ::testing::WithParamInterface<HooflingSale> {};

TEST_P(HooflingSales, ChargeUnlockAndSelectTogether) {
    const HooflingSale p = GetParam();
    ShopManager& s = shop();
    // Level and price are fixed here, so the cases hold whatever the game's own character data
    // says.
    s.characters[4].unlockLevel = 4;
    s.characters[4].reqBerries = 2500;
    c().record().MissionNumber = p.level;
    c().SetTotalBerries(p.balance);
    showPage(s, 4);
    if (p.level < 4) {
        EXPECT_EQ(text(s.unlockLevelText), "Unlocks at Level 4");
        EXPECT_FALSE(pressable(s.equippedButton));
    } else {
        EXPECT_EQ(text(s.charSelectPriceText), "2500");
    }
    // Called even when the button is off, so the sale has to check the level itself and not rely
    // on the button.
    s.OnCharacterChanged();
    if (p.buys) {
        // A balance of 2500 ends at 0 and one of 3000 at 500.
        EXPECT_EQ(c().TotalBerries(), p.balance - 2500);
        EXPECT_TRUE(shop::IsHooflingUnlocked(c(), 4));
        EXPECT_EQ(store().getInt("4"), 1) << "the character screen's key too";
        EXPECT_EQ(store().getInt("SelectedHooflingToPlay"), 4) << "bought means selected";
        EXPECT_EQ(c().GetSelectedCharacterIndex(), 4);
        EXPECT_EQ(text(s.equippedButtonText), "Selected");
        ASSERT_NE(LevelManager::Instance->newPlayerObj, nullptr);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test that allows a suffix on the spawned object's name.
        EXPECT_EQ(LevelManager::Instance->newPlayerObj->name().rfind("Hoofling_04", 0), 0u);
    } else {
        EXPECT_EQ(c().TotalBerries(), p.balance);
        EXPECT_FALSE(shop::IsHooflingUnlocked(c(), 4));
        EXPECT_EQ(store().getInt("SelectedHooflingToPlay"), 0);
        // The notice is about berries alone: at level 3 with 9000 berries it stays hidden, at
        // level 4 with 2499 it shows.
        EXPECT_EQ(berriesNotice(), p.level >= 4);
    }
}

// The cases sit on both edges: levels 3 and 4 around the unlock, balances 2499 and 2500 around the
// price.
INSTANTIATE_TEST_SUITE_P(Balances, HooflingSales,
                         ::testing::Values(HooflingSale{3, 9000, false},
                                           HooflingSale{4, 2000, false},
                                           HooflingSale{4, 2499, false}, HooflingSale{4, 0, false},
                                           HooflingSale{4, 2500, true},
                                           HooflingSale{4, 3000, true}));

TEST_F(ShopPage, SelectingAnUnlockedHooflingWritesWhatTheRunReads) {
    ShopManager& s = shop();
    showPage(s, 2);
    EXPECT_EQ(text(s.equippedButtonText), "Select");
    // The same call that sells a locked Hoofling only selects this one, which is already unlocked
    // without a purchase.
    s.OnCharacterChanged();
    EXPECT_EQ(store().getInt("SelectedHooflingToPlay"), 2);
    EXPECT_EQ(text(s.equippedButtonText), "Selected");
    EXPECT_FALSE(pressable(s.equippedButton));
}

TEST_F(ShopPage, ATrialTriesTheShownHoofling) {
    ShopManager& s = shop();
    showPage(s, 6);
    // No frame runs after this call, so both keys, the flag and the new player must be in place
    // when it returns.
    s.TryCharacter();
    EXPECT_EQ(store().getInt("SelectedHooflingToTry"), 6);
    EXPECT_EQ(store().getInt("SelectedPlayerTry"), 6);
    EXPECT_TRUE(LevelManager::Instance->TryingChar);
    ASSERT_NE(LevelManager::Instance->newPlayerObj, nullptr);
    EXPECT_EQ(LevelManager::Instance->newPlayerObj->name().rfind("Hoofling_06", 0), 0u);
}

// `buys` is the expected outcome. A sale needs the portal's level as well as its price, and each
// can refuse on its own.
struct PortalSale {
    int portal;
    int level;
    int balance;
    bool buys;
};
class PortalSales : public ShopPage, public ::testing::WithParamInterface<PortalSale> {};

TEST_P(PortalSales, ChargeAndUnlockTogether) {
    const PortalSale p = GetParam();
    ShopManager& s = shop();
    c().record().MissionNumber = p.level;
    c().SetTotalBerries(p.balance);
    // Number 1 stands for Night at 10000 berries; the other number used here, 2, stands for Snow
    // at 15000.
    const auto portal = p.portal == 1 ? Constants::portals::Night : Constants::portals::Snow;
    s.UnlockPortal(p.portal);
    EXPECT_EQ(c().isPortalUnlocked(portal), p.buys);
    const int price = p.portal == 1 ? 10000 : 15000;
    EXPECT_EQ(c().TotalBerries(), p.buys ? p.balance - price : p.balance);
    if (p.buys) {
        s.UnlockPortal(p.portal);
        EXPECT_EQ(c().TotalBerries(), p.balance - price) << "never sold twice";
    }
}

// Night opens at level 2 and Snow at level 5. The cases one level lower have berries to spare, so
// only the level can refuse them; 9999 and 14999 are one berry short at the right level.
INSTANTIATE_TEST_SUITE_P(
    Balances, PortalSales,
    ::testing::Values(PortalSale{1, 2, 12000, true}, PortalSale{1, 2, 10000, true},
                      PortalSale{1, 2, 9999, false}, PortalSale{1, 2, 0, false},
                      PortalSale{1, 1, 12000, false}, PortalSale{2, 5, 15000, true},
                      PortalSale{2, 5, 14999, false}, PortalSale{2, 4, 20000, false}));

TEST_F(ShopPage, PortalFillsAndTexts) {
    // The expected values fit the level divided by the unlock level plus one, capped at 1: 1 / 3
    // at level 1, and 9 / 3 cut down to 1 at level 9.
    EXPECT_FLOAT_EQ(ShopManager::portalFill(1, 2), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(ShopManager::portalFill(9, 2), 1.0f);
    ShopManager& s = shop();
    c().record().MissionNumber = 1;
    s.ShowPortalStates();
    EXPECT_EQ(text(s.nightUnlockText), "Unlocks after Level 2");
    EXPECT_FLOAT_EQ(s.nightColorFill->fillAmount(), 1.0f / 3.0f);
    EXPECT_EQ(text(s.christmasUnlockText), "Unlocked");
    EXPECT_FALSE(shown(s.LeftPortalBtn));
    // A step of -1 raises the index, so the sign runs against the page numbers.
    s.MovePortal(-1);
    EXPECT_EQ(s.currentPortalIndex, 1);
    game_.run(0.6);
    s.MovePortal(-1);
    EXPECT_EQ(s.currentPortalIndex, 2);
    EXPECT_FALSE(shown(s.RightPortalBtn));
    // The slide has to end first, so that the next call is refused because this is the last page
    // and not because the strip still moves.
    game_.run(0.6);
    s.MovePortal(-1);
    EXPECT_EQ(s.currentPortalIndex, 2) << "three pages";
}

}  // namespace
}  // namespace zoomaloo

// Buying upgrade levels in the game scene: the panels show the real level, a purchase charges
// exactly its price and raises exactly one level, and the run uses the new duration.
#include <gtest/gtest.h>

#include <array>
#include <climits>

#include "engine/core/scene_manager.h"
#include "engine/store/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/number_format.h"
#include "engine/ui/text.h"
#include "game/powerups/power_up_controller.h"
#include "game/powerups/power_up_levels.h"
#include "game/powerups/upgrade_manager.h"
#include "run/powerups/started_run.h"

namespace zoomaloo {
namespace {

using powerups::powerUpTable;

// Sets stored power-up levels and a berry balance, buys through PowerUpController and checks that
// the record, the panel rows and the duration timers agree afterwards. Power-ups are indexed in
// table order: 0 Magnet, 1 Fly, 2 Shield. A stored level counts from 0 and is the index of its
// table entry, while a row's upgradedLevel counts lit marks, so level 4 shows as 5. Later tests
// put damaged levels and records into the store, and the last one carries a purchase through a
// scene reload into a run.
const powerups::PowerUpData& tableOf(int i) {
    return powerUpTable().powerUpsData[static_cast<std::size_t>(i)];
}

class Upgrades : public ::testing::Test {
  protected:
    void SetUp() override {
        game_.boot("Game");
        game_.frames(2);
        ASSERT_NE(PowerUpController::Instance.get(), nullptr);
    }
    PowerUpController& controller() { return *PowerUpController::Instance; }
    UpgradeManager& panel() { return *controller().upgradeManager; }
    Constants& c() { return Constants::Instance(); }
    // Assigning the record is a plain write that redraws nothing, so the three UI updates follow
    // it. Tests that assign the record directly do so to control which call sees the raw value
    // first.
    void setLevels(std::vector<int> levels) {
        c().record().PowerupLevels = std::move(levels);
        controller().UpdateUpgradeUI();
        controller().UpdateGamePlayBoosterUI();
        controller().UpdatePowerUpUI();
    }
    // A null object counts as not shown.
    static bool shown(engine::GameObject* o) { return o && o->activeSelf(); }
    static bool pressable(engine::GameObject* o) {
        return o && o->getComponent<engine::Button>()->interactable();
    }
    testing::GameWorld game_{"upgrades"};
};

TEST_F(Upgrades, ANewPlayerSeesOneMarkLitAndThePriceOfLevelOne) {
    setLevels({0, 0, 0});
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const powerups::Upgrades& row = panel().upgrades[static_cast<std::size_t>(i)];
        EXPECT_EQ(row.upgradedLevel, 1);
        // An assertion rather than an expectation, because the marks are indexed right below.
        ASSERT_EQ(static_cast<int>(row.upgradeLevelsToggle.size()),
                  powerups::kDeclaredLevels[static_cast<std::size_t>(i)]);
        EXPECT_TRUE(row.upgradeLevelsToggle[0]->gameObject().activeSelf());
        EXPECT_EQ(row.upgradeLevelsToggle[0]->sprite(), powerups::kMarkOnSprite);
        // The row shows the marks owned plus the next one unlit, and hides the rest: at level 0,
        // mark 0 is on, mark 1 is off and mark 2 is hidden.
        EXPECT_TRUE(row.upgradeLevelsToggle[1]->gameObject().activeSelf());
        EXPECT_EQ(row.upgradeLevelsToggle[1]->sprite(), powerups::kMarkOffSprite);
        EXPECT_FALSE(row.upgradeLevelsToggle[2]->gameObject().activeSelf());
        EXPECT_EQ(row.priceToUpgrade->text(), engine::formatN0(tableOf(i).upgrades[1].cost));
        EXPECT_TRUE(pressable(row.upgradeButton));
    }
    // Level 0 already has a duration, from entry 0, so a player who has bought nothing still gets
    // working power-ups.
    EXPECT_EQ(c().magnetTimer, tableOf(0).upgrades[0].upgrade);
    EXPECT_EQ(c().flyTimer, tableOf(1).upgrades[0].upgrade);
    EXPECT_EQ(c().shieldTimer, tableOf(2).upgrades[0].upgrade);
}

// Every purchase with the exact price, one berry short and nothing at all: the level and the
// berries change together or not at all.
struct Purchase {
    int power;
    int level;
    int balanceOverPrice;  // 0 exact, -1 one short, INT_MIN for an empty purse
    bool buys;
};

class UpgradePurchase : public Upgrades, public ::testing::WithParamInterface<Purchase> {};

TEST_P(UpgradePurchase, ChargesExactlyThePriceOrNothing) {
    const Purchase p = GetParam();
    std::vector<int> levels{0, 0, 0};
    levels[static_cast<std::size_t>(p.power)] = p.level;
    setLevels(levels);
    const int price = tableOf(p.power).upgrades[static_cast<std::size_t>(p.level + 1)].cost;
    // INT_MIN is a marker, not an offset, so it is tested before the sum. With 250 over the price,
    // the purchase must leave 250 berries.
    const int balance = p.balanceOverPrice == INT_MIN ? 0 : price + p.balanceOverPrice;
    c().SetTotalBerries(balance);
    controller().UpgradePower(p.power);
    const auto& stored = c().record().PowerupLevels;
    if (p.buys) {
        EXPECT_EQ(c().TotalBerries(), balance - price);
        EXPECT_EQ(stored[static_cast<std::size_t>(p.power)], p.level + 1);
        const int seconds =
            tableOf(p.power).upgrades[static_cast<std::size_t>(p.level + 1)].upgrade;
        // The array puts the timers in power-up order so the index picks the right one. The extra
        // parentheses keep the commas inside the braces from splitting the macro's arguments.
        EXPECT_EQ((std::array{c().magnetTimer, c().flyTimer, c().shieldTimer}[p.power]), seconds);
        // One step for the level just bought and one because marks count from 1: Fly going from
        // level 6 to 7 shows 8.
        EXPECT_EQ(panel().upgrades[static_cast<std::size_t>(p.power)].upgradedLevel, p.level + 2);
        // The stored upgrade record is JSON text, and it must carry the new level as well as
        // PowerupLevels.
        EXPECT_NE(c().kPowerUps().find("\"level\":" + std::to_string(p.level + 1)),
                  std::string::npos);
    } else {
        EXPECT_EQ(c().TotalBerries(), balance);
        EXPECT_EQ(stored[static_cast<std::size_t>(p.power)], p.level);
        EXPECT_TRUE(shown(LevelManager::Instance->notEnoughBerriesGO)) << "the notice shows";
    }
}

// Fly at 6 and Shield at 9 are one step below their last levels, 7 and 10, so these cases buy the
// final table entry.
INSTANTIATE_TEST_SUITE_P(Balances, UpgradePurchase,
                         ::testing::Values(Purchase{0, 0, 0, true}, Purchase{0, 0, -1, false},
                                           Purchase{0, 0, INT_MIN, false}, Purchase{1, 6, 0, true},
                                           Purchase{1, 6, -1, false}, Purchase{2, 9, 0, true},
                                           Purchase{2, 9, -1, false},
                                           Purchase{2, 9, INT_MIN, false},
                                           Purchase{2, 3, 250, true}));

TEST_F(Upgrades, AtTheLastLevelNothingIsSoldAndTheShopRowIsDimmed) {
    setLevels({10, 7, 10});
    // The balance is large so that the refusal comes from the last level and not from the price.
    c().SetTotalBerries(100000);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        controller().UpgradePower(i);
        const powerups::Upgrades& row = panel().upgrades[static_cast<std::size_t>(i)];
        EXPECT_FALSE(shown(row.upgradeButton));
        EXPECT_TRUE(shown(row.maxUpgradeText));
        const powerups::PowerupsUI& shop = controller().powerupsUI[static_cast<std::size_t>(i)];
        EXPECT_TRUE(shown(shop.maxUpgradeText));
        EXPECT_FALSE(pressable(shop.powerUpButton));
        EXPECT_FLOAT_EQ(shop.powerUpButtonImage->color().a, 0.75f);
        // The parent of the cost text is checked, so the whole price group must be hidden and not
        // just its number.
        EXPECT_FALSE(shown(shop.powerUpUpgradeCostText->gameObject().parent()));
        // The shop row shows the count of levels rather than the index: Fly at level 7 reads 8.
        EXPECT_EQ(shop.upgradeLevelText->text(),
                  std::to_string(powerups::kDeclaredLevels[static_cast<std::size_t>(i)]));
    }
    EXPECT_EQ(c().TotalBerries(), 100000);
    EXPECT_EQ(c().record().PowerupLevels, (std::vector<int>{10, 7, 10}));
}

// None of these levels is the last one for its power-up, so opening the panel must leave all three
// rows for sale.
TEST_F(Upgrades, ARowPastLevelThreeKeepsItsButtonWhenThePanelOpens) {
    setLevels({4, 3, 5});
    panel().gameObject().setActive(true);  // opening runs DisableUpgradeButton
    for (const powerups::Upgrades& row : panel().upgrades) {
        EXPECT_TRUE(shown(row.upgradeButton));
        EXPECT_FALSE(shown(row.maxUpgradeText));
    }
    panel().gameObject().setActive(false);
    // Magnet at level 4 has five lit marks, and that count is what closing writes.
    EXPECT_EQ(game_.store().getInt("MagnetLevel"), 5) << "closing stores the marks shown";
}

// The stored mark counts of 9 and 11 must lose to the record. Level 2 gives three marks and level
// 0 gives one; with marks 0 to 2 lit and mark 3 next, mark 4 stays hidden.
TEST_F(Upgrades, MarksShowTheRealLevelNotAHigherStoredCount) {
    game_.store().setInt("MagnetLevel", 9);
    game_.store().setInt("SheildLevel", 11);
    setLevels({2, 0, 0});
    EXPECT_EQ(panel().upgrades[0].upgradedLevel, 3);
    EXPECT_EQ(panel().upgrades[2].upgradedLevel, 1);
    EXPECT_FALSE(panel().upgrades[0].upgradeLevelsToggle[4]->gameObject().activeSelf());
}

TEST_F(Upgrades, AStoredLevelPastTheTableIsClampedNeverReadPastIt) {
    // The first list has a level far too high, a negative one and one just past Shield's last
    // level of 10. The second is too short and must grow to three entries.
    for (const std::vector<int>& bad : {std::vector<int>{99, -3, 11}, std::vector<int>{0}}) {
        c().record().PowerupLevels = bad;
        powerups::publishDurations(c());
        const auto& levels = c().record().PowerupLevels;
        ASSERT_EQ(levels.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(levels[static_cast<std::size_t>(i)], 0);
            EXPECT_LE(levels[static_cast<std::size_t>(i)], tableOf(i).lastLevel());
        }
    }
    // This time the purchase meets the bad level before anything has corrected it. It must settle
    // on 10, Magnet's last level, and sell nothing; the UI update then publishes the last entry's
    // duration.
    c().record().PowerupLevels = {99, 0, 0};
    c().SetTotalBerries(100000);
    controller().UpgradePower(0);
    EXPECT_EQ(c().record().PowerupLevels[0], 10);
    EXPECT_EQ(c().TotalBerries(), 100000);
    controller().UpdateUpgradeUI();
    EXPECT_EQ(c().magnetTimer, tableOf(0).upgrades.back().upgrade);
}

TEST_F(Upgrades, ABadUpgradeRecordIsKeptAsideAndRebuiltFromTheLevels) {
    // Three ways to be unusable: text that does not parse, a record with an unknown name and too
    // few entries, and a complete one whose Magnet level of 40 is past the table.
    for (
        const char* bad :
        {"not json", R"({"powerUps":[{"pName":"Laser","level":0}]})",
         R"({"powerUps":[{"pName":"Magnet","level":40},{"pName":"Fly","level":0},{"pName":"Shield","level":0}]})"}) {
        SCOPED_TRACE(bad);
        game_.store().setString("PowerUp", bad);
        // Cleared on each pass, so the copy found below comes from this record and not from the
        // one before.
        game_.store().deleteKey(powerups::kUnreadablePowerUpKey);
        setLevels({2, 1, 0});
        // The copy must equal the bad text exactly, while the rebuilt record takes its levels from
        // PowerupLevels.
        EXPECT_EQ(game_.store().getString(powerups::kUnreadablePowerUpKey), bad);
        const powerups::PowerUps& rebuilt = controller().powerUps;
        ASSERT_EQ(rebuilt.powerUps.size(), 3u);
        EXPECT_EQ(rebuilt.powerUps[0].pName, "Magnet");
        EXPECT_EQ(rebuilt.powerUps[0].level, 2);
        EXPECT_EQ(c().record().PowerupLevels, (std::vector<int>{2, 1, 0}));
    }
    game_.store().deleteKey("PowerUp");
    setLevels({2, 1, 0});
    EXPECT_FALSE(game_.store().getString("PowerUp").empty()) << "an absent record is rebuilt";
    EXPECT_EQ(c().record().PowerupLevels, (std::vector<int>{2, 1, 0}));
}

TEST_F(Upgrades, TheRunAfterAnUpgradeUsesTheNewShieldDuration) {
    setLevels({0, 0, 4});
    c().SetTotalBerries(tableOf(2).upgrades[5].cost);
    controller().UpgradePower(2);
    ASSERT_EQ(c().shieldTimer, tableOf(2).upgrades[5].upgrade);
    // The next run: "Game" is loaded again, as after every run, and its controller publishes
    // the stored level.
    c().shieldTimer = 0;
    // The timer was just set to 0, so the duration found after the reload must have been worked
    // out again from the stored level.
    game_.world().scenes().loadImmediately("Game");
    game_.frames(2);
    EXPECT_EQ(c().shieldTimer, tableOf(2).upgrades[5].upgrade);
    c().SetIsTutorialDone(true);
    // With the obstacles cleared and spawning off, the track stays as it is while the shield's
    // time is measured.
    testing::clearObstacles(game_.world());
    LevelManager::Instance->PlayState();
    LevelManager::Instance->platformSpawner->Spawning = false;
    game_.run(0.5);
    ASSERT_NE(LevelManager::Instance->playerReference, nullptr);
    Jumper& j = *LevelManager::Instance->playerReference;
    j.TriggerEnter(testing::contact(game_, "Shield"));
    // Stops half a second before the shield should end; the further second then goes half a second
    // past it. The margins allow for frame steps while still telling level 5's duration from a
    // much shorter or longer one.
    game_.run(tableOf(2).upgrades[5].upgrade - 0.5);
    EXPECT_TRUE(j.isShieldOn);
    game_.run(1.0);
    EXPECT_FALSE(j.isShieldOn);
}

}  // namespace
}  // namespace zoomaloo

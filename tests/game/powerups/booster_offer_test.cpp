// The booster panel before a run: offered from the menu's play button when an upgrade is
// affordable, the run starting on the player's word or after the wait, never twice.
#include "game/powerups/booster_offer.h"

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "framework/core/game_events.h"
#include "framework/core/game_manager.h"
#include "game/powerups/power_up_controller.h"
#include "game/powerups/upgrade_manager.h"
#include "run/powerups/started_run.h"

namespace zoomaloo {
namespace {

using framework::GameStatus;

// Boots the "Game" scene and works the booster panel through the menu's own play button. The
// tutorial flag, stored power-up levels and berry balance, all held by Constants, decide whether a
// press opens the panel or starts the run, so each test sets them before pressPlay(). The outcome
// is read from the panel, the game status and the number of GameStart events.
class BoosterOffers : public ::testing::Test {
  protected:
    void SetUp() override {
        game_.boot("Game");
        game_.frames(2);
        ASSERT_NE(BoosterOffer::Instance.get(), nullptr);
        // With the tutorial unfinished play starts the run without an offer, so the fixture marks
        // it done and the first-run case turns it off again.
        c().SetIsTutorialDone(true);
    }
    Constants& c() { return Constants::Instance(); }
    BoosterOffer& offer() { return *BoosterOffer::Instance; }
    // What the next level of power-up `power` costs from the stored level.
    static int costOfNext(int power) {
        const auto& d =
            PowerUpController::Instance->table().powerUpsData[static_cast<std::size_t>(power)];
        const int level = levels()[static_cast<std::size_t>(power)];
        // Entry 0 belongs to level 0, so the next level's price is at level + 1: from level 0 this
        // reads upgrades[1]. The level must be below the last one, or the index runs past the
        // table.
        return d.upgrades[static_cast<std::size_t>(level + 1)].cost;
    }
    static std::vector<int> levels() { return Constants::Instance().record().PowerupLevels; }
    void pressPlay() {
        engine::GameObject* play = game_.world().find("PlayButton");
        ASSERT_NE(play, nullptr);
        play->getComponent<engine::Button>()->press();
    }
    static GameStatus status() {
        auto* gm = framework::GameManager::instance();
        return gm ? gm->status() : GameStatus::None;
    }
    testing::GameWorld game_{"boosters"};
};

// One situation in which play must skip the panel; `why` is shown in the trace of a failure.
struct NoOffer {
    const char* why;
    bool tutorialDone;
    std::vector<int> levels;
    int berriesShort;  // the balance is the cheapest next level minus this (or 0 when maxed)
};
class NoOffers : public BoosterOffers, public ::testing::WithParamInterface<NoOffer> {};

TEST_P(NoOffers, PlayStartsTheRunAtOnce) {
    const NoOffer& p = GetParam();
    SCOPED_TRACE(p.why);
    c().SetIsTutorialDone(p.tutorialDone);
    c().record().PowerupLevels = p.levels;
    // At the last levels there is no next price to read: Fly at 7 would need upgrades[8] of 8
    // entries. The fixed million also shows that a full purse alone brings no offer.
    const bool maxed = p.levels == std::vector<int>{10, 7, 10};
    c().SetTotalBerries(maxed ? 1000000 : std::max(0, costOfNext(1) - p.berriesShort));
    pressPlay();
    EXPECT_FALSE(offer().isOpen());
    EXPECT_NE(status(), GameStatus::MainMenu);
}

// In the first case the balance equals Fly's price, so only the tutorial flag holds the offer
// back. In the second, Magnet and Shield stand at level 5, which leaves Fly's first step as the
// cheapest.
INSTANTIATE_TEST_SUITE_P(
    Cases, NoOffers,
    ::testing::Values(NoOffer{"first run: the tutorial comes first", false, {0, 0, 0}, 0},
                      NoOffer{"one berry short of the cheapest level", true, {5, 0, 5}, 1},
                      NoOffer{"every power-up at its last level", true, {10, 7, 10}, 0}));

TEST_F(BoosterOffers, AnAffordableUpgradeHoldsTheRunUntilThePlayerGoesOn) {
    c().record().PowerupLevels = {0, 0, 0};
    c().SetTotalBerries(costOfNext(1));
    pressPlay();
    ASSERT_TRUE(offer().isOpen());
    EXPECT_TRUE(offer().panel->activeSelf());
    EXPECT_EQ(status(), GameStatus::MainMenu);
    // The press must neither start the run behind the open panel nor queue a second start, which
    // the GameStart count of 1 at the end confirms.
    pressPlay();  // a second press is the same run
    game_.run(1.0);
    EXPECT_EQ(status(), GameStatus::MainMenu);
    engine::GameObject* go = offer().panel->find("Panel/GoButton");
    ASSERT_NE(go, nullptr);
    go->getComponent<engine::Button>()->press();
    game_.run(0.5);
    EXPECT_FALSE(offer().isOpen());
    EXPECT_FALSE(offer().panel->activeSelf());
    EXPECT_EQ(status(), GameStatus::GameInProgress);
    EXPECT_EQ(framework::GameEvents::of(game_.world()).count("GameStart"), 1);
}

// The purchase comes one second before the wait would end. Two seconds later, one second past the
// first deadline, the menu must still be up; a full wait after that the run has started. The exact
// price leaves 0 berries, so the panel also has to stay open with nothing more to buy.
TEST_F(BoosterOffers, TheRunStartsByItselfAndAPurchaseRestartsTheWait) {
    c().record().PowerupLevels = {0, 0, 0};
    c().SetTotalBerries(costOfNext(1));
    pressPlay();
    game_.run(BoosterOffer::kWaitSeconds - 1);
    PowerUpController::Instance->UpgradePower(1);
    EXPECT_EQ(levels()[1], 1);
    EXPECT_EQ(c().TotalBerries(), 0);
    game_.run(2);
    EXPECT_EQ(status(), GameStatus::MainMenu) << "the purchase gave a fresh wait";
    game_.run(BoosterOffer::kWaitSeconds);
    EXPECT_FALSE(offer().isOpen());
    EXPECT_EQ(status(), GameStatus::GameInProgress);
    EXPECT_EQ(framework::GameEvents::of(game_.world()).count("GameStart"), 1);
}

}  // namespace
}  // namespace zoomaloo

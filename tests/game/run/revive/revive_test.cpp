/*
 * Drives the revive screen through its ways out: paying with berries, watching an advert,
 * skipping, or letting the five-second timer run out. The tests kill the character with die(), act
 * on the open screen, and read the game status, the stored total and the run's own berry count. A
 * paid and an advert revive both raise the next price, which starts at 100 and doubles. Where a
 * test needs a further death it waits for the respawn first, since there is no character to kill
 * until then.
 */
#include "game/run/revive/revive.h"

#include <gtest/gtest.h>

#include "game/run/constants.h"
#include "game/ui_access.h"
#include "revive_world.h"

namespace zoomaloo {
namespace {

using framework::GameStatus;
using testing::ReviveWorld;
using testing::status;

TEST(ReviveTest, PricesDoubleAndTheSixthDeathEndsTheRunOnce) {
    ReviveWorld w("prices");
    w.startRun(10000);
    int paid = 0;
    // The five revives cost 3,100 together and leave 6,900 of the 10,000, so a lack of berries
    // cannot be what ends the run at the sixth death.
    for (int price : {100, 200, 400, 800, 1600}) {
        w.die();
        ASSERT_EQ(status(), GameStatus::LifeLost);
        EXPECT_EQ(w.revive().reqBerries, price);
        w.revive().ReviveCharacter();
        paid += price;
        w.waitRespawn();
        EXPECT_EQ(status(), GameStatus::GameInProgress);
        ASSERT_NE(w.lm().playerReference, nullptr);
    }
    EXPECT_EQ(Constants::Instance().TotalBerries(), 10000 - paid);
    w.die();
    EXPECT_EQ(status(), GameStatus::GameOver) << "the revive screen closes by itself";
    // Six seconds outlast the five-second timer, so a skip it still fired would show up as a
    // second GameOver event.
    w.game.run(6);  // the timer must not press skip a second time
    EXPECT_EQ(w.events("GameOver"), 1);
    EXPECT_TRUE(w.end().banked());
}

TEST(ReviveTest, PriceBeyondTheTotalIsCompletedFromTheRunsBerries) {
    ReviveWorld w("fromrun");
    w.startRun(50);
    w.die();
    w.lm().collectablesCount = 60;
    // The price of 100 takes the stored 50 first and the other 50 from the run's 60, which leaves
    // 0 and 10.
    w.revive().ReviveCharacter();
    EXPECT_EQ(Constants::Instance().TotalBerries(), 0);
    EXPECT_EQ(w.lm().collectablesCount, 10);
    w.waitRespawn();
    w.die();
    const int left = w.lm().collectablesCount;  // and what the respawned run picked up
    w.revive().SkipRevive();
    // The revive emptied the stored total, so after banking it equals exactly what the run had
    // left.
    EXPECT_EQ(Constants::Instance().TotalBerries(), left);
    // Every later way out banks nothing more.
    w.end().BankRun();
    w.end().IncreaseStatsValues();
    w.lm().RestartLevel(true);
    EXPECT_EQ(Constants::Instance().TotalBerries(), left);
}

// The screen shows one balance, what a revive is paid from: the stored total and the run's.
TEST(ReviveTest, ShownBalanceIsTheTotalAndTheRunsBerriesBeforeAndAfterPaying) {
    ReviveWorld w("balance");
    w.startRun(3000);
    // Set before the death, so that the screen opens on 3,000 + 93. The price of 100 then comes
    // off the stored part alone: 2,900 + 93 = 2,993.
    w.lm().collectablesCount = 93;
    w.die();
    EXPECT_EQ(ui::text(w.revive().ReviveScreenTotalBerries), "3,093");
    EXPECT_EQ(ui::text(w.revive().berriesGOText), "3,093");
    w.revive().ReviveCharacter();
    EXPECT_EQ(Constants::Instance().TotalBerries(), 2900);
    EXPECT_EQ(ui::text(w.revive().ReviveScreenTotalBerries), "2,993");
    EXPECT_EQ(ui::text(w.revive().berriesGOText), "2,993");
}

TEST(ReviveTest, NotEnoughBerriesPaysNothingAndTheScreenStays) {
    ReviveWorld w("poor");
    w.startRun(20);
    w.die();
    // 20 stored and 30 from the run make 50, half of the first price; the stored 20 must not go as
    // a part payment.
    w.lm().collectablesCount = 30;
    w.revive().ReviveCharacter();
    EXPECT_EQ(status(), GameStatus::LifeLost);
    EXPECT_EQ(Constants::Instance().TotalBerries(), 20);
    EXPECT_EQ(w.revive().noOfRevives, 0);
}

TEST(ReviveTest, TimerEndsTheRunAfterFiveSeconds) {
    ReviveWorld w("timer");
    w.startRun(0);
    w.die();
    w.game.run(4.7);
    EXPECT_EQ(status(), GameStatus::LifeLost);
    // The progress runs towards 1 as the time passes: 4.7 s of 5 s is about 0.94.
    EXPECT_GT(w.revive().reviveProgress, 0.9f);
    w.game.run(0.5);
    EXPECT_EQ(status(), GameStatus::GameOver);
    EXPECT_EQ(w.events("GameOver"), 1);
}

TEST(ReviveTest, AdvertRevivesForFreeHoldsTheTimerAndRaisesTheNextPrice) {
    ReviveWorld w("ad");
    w.startRun(0, true);
    auto* mm = MissionManager::instance.get();
    ASSERT_NE(mm, nullptr);
    // A revive mission is left open, so the zero ReviveCount checked below does not come from a
    // mission that is absent or already done.
    mm->mission1.missionType = static_cast<int>(MissionData::MissionTypes::Revive);
    mm->mission1.target = 5;
    mm->mission1.done = false;
    w.die();
    w.revive().WatchAdToRevive();
    ASSERT_EQ(w.ads.requests, std::vector<std::string>{"revive"});
    w.game.run(8);  // the advert plays longer than the timer
    EXPECT_EQ(status(), GameStatus::LifeLost);
    w.ads.answer(services::AdResult::Rewarded);
    EXPECT_EQ(w.revive().noOfRevives, 1);
    w.waitRespawn();
    EXPECT_EQ(status(), GameStatus::GameInProgress);
    // The mission reads "Use berries to revive": the advert revive does not count.
    EXPECT_EQ(mm->playerStats.ReviveCount, 0);
    w.die();
    // The advert cost no berries, yet it counts as a revive, so the price has doubled from 100.
    EXPECT_EQ(w.revive().reqBerries, 200);
}

TEST(ReviveTest, LateRewardDoesNotReviveAFinishedRun) {
    ReviveWorld w("late");
    w.startRun(0, true);
    w.die();
    w.revive().WatchAdToRevive();
    // The skip ends the run while the advert is still unanswered, so the reward below arrives too
    // late. The 4 s after it exceed the 3.2 s by which the shield test finds its character back,
    // so a wrong respawn would be seen.
    w.revive().SkipRevive();
    ASSERT_EQ(status(), GameStatus::GameOver);
    w.ads.answer(services::AdResult::Rewarded);
    w.game.run(4);
    EXPECT_EQ(status(), GameStatus::GameOver);
    EXPECT_EQ(w.revive().noOfRevives, 0);
    EXPECT_EQ(w.lm().playerReference, nullptr);
}

TEST(ReviveTest, NoFillLeavesTheScreenAndTheTimerRunning) {
    ReviveWorld w("nofill");
    w.startRun(0);  // no network: the offline service answers "no fill" at once
    w.die();
    w.revive().WatchAdToRevive();
    EXPECT_EQ(status(), GameStatus::LifeLost);
    // Longer than the whole timer: if the request still held it after "no fill", the status would
    // stay at LifeLost.
    w.game.run(5.5);
    EXPECT_EQ(status(), GameStatus::GameOver);
}

TEST(ReviveTest, RespawnComesWithAShortShield) {
    ReviveWorld w("shield");
    w.startRun(500);
    w.die();
    w.revive().ReviveCharacter();
    w.game.run(3.2);
    ASSERT_NE(w.lm().playerReference, nullptr);
    EXPECT_TRUE(w.lm().playerReference->isShieldOn);
    EXPECT_TRUE(w.lm().isReviving);
    // The shield and isReviving are both still on 3.2 s after the revive and must both be off by
    // 6.2 s.
    w.game.run(3);
    EXPECT_FALSE(w.lm().playerReference->isShieldOn);
    EXPECT_FALSE(w.lm().isReviving);
    EXPECT_TRUE(w.lm().basePlatformSpawner->Spawning) << "platforms are back 2 s after";
    EXPECT_FALSE(w.lm().menuPlatformSpawner->Spawning);
}

TEST(ReviveTest, EveryFifthReviveScreenShowsAnInterstitialAcrossReloads) {
    ReviveWorld w("interstitial");
    // Four revives cost 1,500 in all, so the total carries the run to its fifth revive screen.
    w.startRun(100000, true);
    for (int i = 0; i < 4; ++i) {
        w.die();
        w.revive().ReviveCharacter();
        w.waitRespawn();
    }
    EXPECT_EQ(w.ads.interstitials, 0);
    w.die();
    w.revive().SkipRevive();
    EXPECT_EQ(w.ads.interstitials, 1);
    // Home reloads the scene: a fresh revive screen, the same count.
    w.lm().RestartLevel(false);
    w.lm().GameOverAction();
    ASSERT_TRUE(w.game.runUntilScene("LoadingScreen", 5));
    ASSERT_TRUE(w.game.runUntilScene("Game", 10));
    w.game.frames(2);
    ASSERT_NE(Revive::instance.get(), nullptr);
    // The revives belong to the run and start again at 0 with the new scene, while deathCount
    // keeps its five openings; if it were reset too, the next interstitial would come late.
    EXPECT_EQ(Revive::instance->noOfRevives, 0);
    EXPECT_EQ(Revive::deathCount.get(), 5) << "the count lasts for the whole app";
}

}  // namespace
}  // namespace zoomaloo

/*
 * Ends runs from the revive screen and checks what the results then show and store: banked
 * berries, best fans, the new-best badge, the unlock announcement and the doubled berries. A test
 * starts a run with a stored total, kills the character, sets the run's figures and calls
 * SkipRevive, which banks at once while the score screen still counts up. Several tests read the
 * stored total again after a later step, to catch a second banking.
 */
#include "game/run/revive/end_of_run.h"

#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "game/ui_access.h"
#include "revive_world.h"

namespace zoomaloo {
namespace {

using framework::GameStatus;
using testing::ReviveWorld;
using testing::status;

// A run that ends on the timer with `berries` collected and `fans` made.
void endRun(ReviveWorld& w, int berries, float fans) {
    // The figures go in between the death and the skip, because SkipRevive is the call that banks
    // them.
    w.die();
    w.lm().collectablesCount = berries;
    w.lm().fansCounter = fans;
    w.revive().SkipRevive();
}

TEST(EndOfRunTest, StatisticsCountUpAndBankTheBerriesOnce) {
    ReviveWorld w("stats");
    w.startRun(100);
    w.die();
    // The run's figures as the revive screen freezes them.
    w.lm().collectablesCount = 37;
    w.lm().fansCounter = 4321;
    const float distance = w.lm().DistanceTraveled;
    w.revive().SkipRevive();
    // 100 stored at the start plus the run's 37, checked before another frame is played, so
    // banking does not wait for the count-up.
    EXPECT_EQ(Constants::Instance().TotalBerries(), 137) << "banked when the run ends";
    w.game.run(1);
    EXPECT_NE(ui::text(w.end().totalBerriesTxt), "37") << "still counting";
    w.game.run(1.2);
    EXPECT_EQ(ui::text(w.end().totalBerriesTxt), "37");
    EXPECT_EQ(ui::text(w.end().TotalFansTxt), ui::format00(4321));
    EXPECT_EQ(ui::text(w.end().distanceTravelledTxt), ui::format00(distance) + " m");
    EXPECT_EQ(Constants::Instance().TotalBerries(), 137);
    EXPECT_FLOAT_EQ(Constants::Instance().GetHighestFans(), 4321);
}

TEST(EndOfRunTest, NewBestBadgeOnlyAfterABest) {
    for (int passed : {0, 1}) {
        ReviveWorld w("badge" + std::to_string(passed));
        w.startRun(0);
        // Both passes end with the same 10 fans, so the badge hangs on this flag and not on the
        // figures.
        w.lm().passedHighscore = passed;
        endRun(w, 0, 10);
        w.game.run(2.7);
        EXPECT_EQ(w.end().newBestBadge->activeSelf(), passed != 0) << passed;
    }
}

TEST(EndOfRunTest, BestIsStoredOnlyWhenHigher) {
    ReviveWorld w("best");
    w.startRun(0);
    Constants::Instance().SaveHighestFans(1000);
    endRun(w, 0, 10);
    EXPECT_FLOAT_EQ(Constants::Instance().GetHighestFans(), 1000);
}

TEST(EndOfRunTest, CompletedLevelTwoAnnouncesTheNightPortalAndATapDoesNotLeave) {
    ReviveWorld w("announce");
    w.startRun(0);
    Constants::Instance().record().MissionNumber = 2;
    auto* mm = MissionManager::instance.get();
    // With all three missions done the level is complete, and the end of the run goes to the
    // unlock screen first.
    mm->mission1.done = mm->mission2.done = mm->mission3.done = true;
    endRun(w, 12, 50);
    EXPECT_EQ(Constants::Instance().TotalBerries(), 12) << "banked before the announcement";
    EXPECT_TRUE(w.end().unlockScreen->activeSelf());
    EXPECT_EQ(ui::text(w.end().unlockMessage), "YAY !!\nNew Portal Unlocked!");
    EXPECT_TRUE(Constants::Instance().isPortalUnlocked(Constants::portals::Night));
    EXPECT_EQ(Constants::Instance().currentEnvironment(), Constants::environments::night);
    // A tap on the announcement stays on it.
    w.game.input().inject(engine::Action::MainAction, true);
    w.game.frames(1);
    w.game.input().inject(engine::Action::MainAction, false);
    w.game.run(2.6);
    EXPECT_EQ(w.game.world().scenes().activeScene(), "Game");
    EXPECT_TRUE(w.end().unlockContinueButton->activeSelf());
    w.end().CloseUnlockScreen(w.end().scoreScreen);
    // Closing the announcement leads on to the score screen, and the total stays at 12 instead of
    // becoming 24.
    EXPECT_TRUE(w.end().scoreScreen->activeSelf());
    EXPECT_EQ(Constants::Instance().TotalBerries(), 12);
}

TEST(EndOfRunTest, RunWithoutACompletedLevelGoesStraightToTheStatistics) {
    ReviveWorld w("straight");
    w.startRun(0);
    endRun(w, 3, 5);
    EXPECT_FALSE(w.end().unlockScreen->activeSelf());
    EXPECT_TRUE(w.end().scoreScreen->activeSelf());
}

TEST(EndOfRunTest, DoubleBerriesRewardAddsTheRunsBerriesOnce) {
    ReviveWorld w("double");
    w.startRun(5, true);
    endRun(w, 40, 10);
    w.game.run(2.2);
    w.end().DoubleBerries();
    ASSERT_EQ(w.ads.requests.back(), "doubleberries");
    w.ads.answer(services::AdResult::Rewarded);
    // A second reward for the same run must add nothing: 5 stored + 40 banked + 40 doubled = 85,
    // where a repeat would give 125.
    w.end().OnDoubleBerriesAdResult(services::AdResult::Rewarded);
    EXPECT_EQ(Constants::Instance().TotalBerries(), 85);
}

}  // namespace
}  // namespace zoomaloo

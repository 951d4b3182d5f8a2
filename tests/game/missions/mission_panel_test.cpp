/*
 * Checks the mission details panel, partly through its static text builders and partly on the live
 * panel of the revive screen. The line cases need no scene; the others each boot a whole game in a
 * PanelWorld and steer it through shared singletons such as MissionManager, Constants and the
 * framework's GameManager. Flags and status are set before the menu is shown or the panel is
 * called, and game time then has to pass for the panel's changes to appear.
 */
#include "game/missions/mission_details_provider.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "framework/core/game_manager.h"
#include "game/missions/mission_manager.h"
#include "game/run/constants.h"
#include "game/run/level_manager.h"
#include "game/run/revive/revive.h"
#include "game/shell/menu_manager.h"
#include "game/ui_access.h"
#include "support/game_world.h"
#include "support/outbox_events.h"

namespace zoomaloo {
namespace {

using framework::GameStatus;

struct LineCase {
    float target, progress;
    bool done, cumulative, percent;
    const char* expected;
};
class MissionLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(MissionLineTest, ShowsProgressAndTheOneRunLine) {
    const LineCase& c = GetParam();
    EXPECT_EQ(MissionDetailsProvider::lineFor("Collect XX berries", c.target, c.progress, c.done,
                                              c.cumulative, c.percent),
              c.expected);
}

// 130 of 500 is 0.26, hence 26%. The one-run line appears only for an open mission that is not
// cumulative, and a finished mission drops both additions even with percent on. A target of 0 must
// read 0% instead of dividing by zero.
INSTANTIATE_TEST_SUITE_P(
    Lines, MissionLineTest,
    ::testing::Values(LineCase{500, 130, false, true, true, "Collect 500 berries (26% Completed)"},
                      LineCase{500, 130, false, false, true,
                               "Collect 500 berries (26% Completed)\nin 1 run"},
                      LineCase{500, 130, false, true, false, "Collect 500 berries"},
                      LineCase{500, 500, true, false, true, "Collect 500 berries"},
                      LineCase{0, 3, false, true, true, "Collect 0 berries (0% Completed)"}));

// The game scene with its panels; the revive screen's panel is the one under test.
struct PanelWorld {
    explicit PanelWorld(const std::string& name) : game(name) {
        game.boot();
        game.runUntilScene("Game", 15);
        game.frames(2);
    }
    MissionDetailsProvider& panel() {
        // The result is dereferenced at once, so the revive screen and its restart menu must
        // already exist; the constructor's wait for the Game scene provides them.
        return *Revive::instance->restartMenuCanvas->getComponentInChildren<MissionDetailsProvider>(
            true);
    }
    void setStatus(GameStatus s) { framework::GameManager::instance()->setStatus(s); }
    testing::GameWorld game;
};

TEST(MissionPanelTest, LevelsToGoFollowTheLockedPortals) {
    PanelWorld w("portaltext");
    Constants& c = Constants::Instance();
    EXPECT_EQ(MissionDetailsProvider::portalUnlockLine(1), "1 levels to go");
    EXPECT_EQ(MissionDetailsProvider::portalUnlockLine(2), "0 levels to go");
    // Unlocks add up and the lines depend on them, not just on the argument: portal 3 reads 2
    // levels while Night alone is unlocked, and Coming Soon once Snow is too.
    c.SetPortalUnlocked(Constants::portals::Night);
    EXPECT_EQ(MissionDetailsProvider::portalUnlockLine(3), "2 levels to go");
    c.SetPortalUnlocked(Constants::portals::Snow);
    EXPECT_EQ(MissionDetailsProvider::portalUnlockLine(3), "Coming Soon !!");
    EXPECT_EQ(MissionDetailsProvider::characterUnlockLine(1), "3 levels to go");
    EXPECT_EQ(MissionDetailsProvider::characterUnlockLine(99), "Coming Soon !!");
}

TEST(MissionPanelTest, AllLevelsDoneShowsOnlyTheInactiveScreen) {
    PanelWorld w("alldone");
    MissionManager& mm = *MissionManager::instance;
    // Set before the menu opens, so that the panel already finds every level finished when it is
    // shown.
    mm.isAllMissionComplete = true;
    ui::show(Revive::instance->restartMenuCanvas, true);
    w.game.frames(1);
    EXPECT_FALSE(w.panel().activeScreen->activeSelf());
    EXPECT_TRUE(w.panel().inactiveScreen->activeSelf());
    EXPECT_EQ(mm.onMissionSkipped.size(), 0u);
}

TEST(MissionPanelTest, LevelCompletedSequenceShowsTheNextLevel) {
    PanelWorld w("sequence");
    MissionManager& mm = *MissionManager::instance;
    // All three live missions done plus the LifeLost status, both in place before the menu opens,
    // are what this test uses to start the level-completed sequence.
    mm.mission1.done = mm.mission2.done = mm.mission3.done = true;
    w.setStatus(GameStatus::LifeLost);
    ui::show(Revive::instance->restartMenuCanvas, true);
    w.game.frames(1);
    MissionDetailsProvider& p = w.panel();
    EXPECT_EQ(ui::text(p.MissionLabel), "Level 1");
    w.game.run(3.2);  // three strikes and ticks
    // By now every star must carry the filled sprite and the third check mark must be drawn to its
    // end.
    for (engine::Image* star : p.stars)
        EXPECT_EQ(star->sprite(), p.filledStar);
    EXPECT_FLOAT_EQ(p.checkImage[2]->fillAmount(), 1);
    w.game.run(1.8);  // 1 s later, the fades
    // At 5.0 s in total the same label has moved on to the next level.
    EXPECT_EQ(ui::text(p.MissionLabel), "Level 2");
    // MissionSet counts from 0, so index 1 is the level labelled Level 2.
    const MissionData& next = mm.MissionSetsData.MissionSet[1].MissionInfo[0];
    EXPECT_EQ(ui::text(p.Mission1Text), fillTarget(next.missionDesc, next.target));
    // The panel only previews level 2: the saved number stays at 1, and the completion event is
    // queued once, for the level just finished.
    EXPECT_EQ(Constants::Instance().record().MissionNumber, 1) << "the next load raises it";
    EXPECT_EQ(testing::outboxCount("Level Completed|Level Number|1"), 1);
}

TEST(MissionPanelTest, PausedTutorialRunResumesIntoTheRun) {
    PanelWorld w("pause");
    LevelManager& lm = *LevelManager::Instance;
    lm.PlayState();  // the tutorial run: BeforeGameStart
    ASSERT_EQ(framework::GameManager::instance()->status(), GameStatus::BeforeGameStart);
    MenuManager::instance->isPauseClicked = true;
    MissionDetailsProvider& p = w.panel();
    // Pausing has to remember the status it interrupts. Two rounds with different starting
    // statuses show that resuming restores that one and not a fixed state.
    p.PauseGame();
    EXPECT_EQ(framework::GameManager::instance()->status(), GameStatus::Paused);
    p.UnPauseGame();
    EXPECT_EQ(framework::GameManager::instance()->status(), GameStatus::BeforeGameStart);
    // From the menu, resume goes back to the menu.
    w.setStatus(GameStatus::MainMenu);
    MenuManager::instance->isPauseClicked = true;
    p.PauseGame();
    p.UnPauseGame();
    EXPECT_EQ(framework::GameManager::instance()->status(), GameStatus::MainMenu);
}

}  // namespace
}  // namespace zoomaloo

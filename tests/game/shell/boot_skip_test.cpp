/*
 * Boots the game with and without the launched-before key in its store, tapping the main action
 * from the second frame on. With the key stored before boot(), the taps bring the Game scene
 * early. Without it the splash scene outlasts the taps, and the launch writes the key itself.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/shell/boot_screens.h"
#include "support/game_world.h"

namespace zoomaloo {
namespace {

// Taps once a frame for `seconds`, as an impatient player does.
void tapFor(testing::GameWorld& game, double seconds) {
    // Each pass takes two frames, action down then up, so 0.5 gives 30 taps over 60 frames.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
        game.input().inject(engine::Action::MainAction, true);
        game.frames(1);
        game.input().inject(engine::Action::MainAction, false);
        game.frames(1);
    }
}

TEST(BootScreens, LaterLaunchesSkipSplashAndLoadingOnATap) {
    testing::GameWorld game("boot_skip");
    game.store().setInt(kLaunchedBeforeKey, 1);
    game.boot();
    game.frames(2);
    tapFor(game, 0.5);
    EXPECT_EQ(game.world().scenes().activeScene(), "Game") << "skipped in well under the 5.5 s";
}

TEST(BootScreens, TheFirstLaunchPlaysThemWholeAndMarksTheLaunch) {
    testing::GameWorld game("boot_first");
    game.boot();
    game.frames(2);
    tapFor(game, 1);
    EXPECT_EQ(game.world().scenes().activeScene(), "SplashScene");
    EXPECT_EQ(game.store().getInt(kLaunchedBeforeKey, 0), 1);
}

}  // namespace
}  // namespace zoomaloo

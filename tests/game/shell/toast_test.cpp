// The in-game toast in the real "Game" scene: a message shown again while one is up gets its own
// full time on screen.
#include "game/shell/toast.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "support/game_world.h"

namespace zoomaloo {
namespace {

TEST(Toast, AMessageShownAgainKeepsItsFullTime) {
    testing::GameWorld game("toast_again");
    game.boot();
    ASSERT_TRUE(game.runUntilScene("Game", 15));
    game.frames(2);
    Toast* toast = game.world().findObjectOfType<Toast>(true);
    ASSERT_NE(toast, nullptr);
    ASSERT_NE(toast->panel, nullptr);
    toast->Show("first");
    game.run(2.0);
    toast->Show("second");
    game.run(1.0);  // past the first message's 2.5 s
    EXPECT_TRUE(toast->panel->activeInHierarchy()) << "the second message is cut short";
    EXPECT_EQ(toast->lastMessage, "second");
    game.run(1.7);
    EXPECT_FALSE(toast->panel->activeSelf()) << "and it goes after its own 2.5 s";
}

}  // namespace
}  // namespace zoomaloo

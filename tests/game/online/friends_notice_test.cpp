// The in-run friends notice: shown when the friend right above is within 300 fans of the run's
// fans (the run controller's fansCounter), hidden otherwise.
#include "game/online/friends_notice.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/store/settings.h"
#include "engine/ui/text.h"
#include "game/online/backend_manager.h"
#include "game/online/social_manager.h"
#include "game/run/level_manager.h"
#include "support/game_world.h"

namespace zoomaloo {
namespace {

// Every case gets its own booted game, so nothing one case stored or displayed carries over to the
// next. The notice's check is called by hand, so the outcome rests on the numbers set here and not
// on how far a run has got.
TEST(FriendsNotice, ShownOnlyWhenTheFriendAboveIsWithinReachOfTheRunsFans) {
    struct Case {
        int friendScore;
        float fans;
        bool shown;
    };
    // 1250 < 1000 + 300; 1300 is not; the whole part of the fans counts (1000.9 -> 1000).
    const Case cases[] = {
        {1250, 1000, true}, {1300, 1000, false}, {1300, 1000.9f, false}, {1300, 1001, true}};
    for (const Case& c : cases) {
        // std::to_string writes a float with six decimals, so 1000.9f appears in a failure as
        // 1000.900024.
        const std::string label =
            std::to_string(c.friendScore) + " vs " + std::to_string(c.fans) + " fans";
        testing::GameWorld game("friends_notice");
        game.store().setInt("IsPlayerNameSet", 1);
        game.boot("Game");
        // Booting straight into "Game" passes over the splash scene that otherwise makes the
        // backend manager, so the test adds one.
        game.world().createObject("BackendManager").addComponent<BackendManager>();
        game.run(0.1);
        BackendManager& backend = *BackendManager::instance;
        ASSERT_NE(SocialManager::instance, nullptr);
        ASSERT_NE(LevelManager::Instance, nullptr);
        ASSERT_NE(FriendsNotice::instance, nullptr);
        FriendsNotice& notice = *FriendsNotice::instance;
        // Second among friends, as the friends board left it.
        SocialManager::instance->isSocialLoggedIn = true;
        // Positions count from zero: entry 1 is the player, so the friend right above is entry 0.
        backend.socialFriendId = {"friend-account", "my-account"};
        backend.myleaderboardPosition = 1;
        game.store().setInt("Friend Score", c.friendScore);
        game.store().setInt("My Score", c.friendScore);
        // "My Name" holds the friend's name here, not the player's: the notice is expected to show
        // "Near".
        game.store().setString("My Name", "Near");
        game.store().setString("Near Info", "NEAR TO SOCIAL FRIENDS");
        // Set last, with no frame before the check, so the running game cannot move the count in
        // between.
        LevelManager::Instance->fansCounter = c.fans;

        notice.testFriendLeaderBoard();
        EXPECT_EQ(notice.FrientsdataContainer->activeSelf(), c.shown) << label;
        if (c.shown) {
            EXPECT_EQ(notice.SocialName->text(), "Near") << label;
            EXPECT_EQ(notice.SocialScore->text(), std::to_string(c.friendScore) + "Fans") << label;
            EXPECT_TRUE(notice.onlyOnceDisplay) << label;
        }
    }
}

}  // namespace
}  // namespace zoomaloo

// The menu's and the run controller's analytics events, each logged once at its moment, in the
// real boot: the splash makes the backend manager, the "Game" scene starts the menu, play starts
// the run. The game is offline here, so the events wait in the online outbox.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/online/backend_manager.h"
#include "game/run/constants.h"
#include "game/run/level_manager.h"
#include "game/shell/menu_manager.h"
#include "support/game_world.h"
#include "support/outbox_events.h"

namespace zoomaloo {
namespace {

using testing::outboxCount;
using testing::outboxEvents;

constexpr const char* kHome = "On_HomeScreen|Scene_Name|Menu_Scene";
constexpr const char* kInGame = "In_Game|Scene_Name|Game_Scene";
constexpr const char* kStore = "Open_StorePopUp|Scene_Name|Menu_Scene";

struct BootedMenu {
    testing::GameWorld game;
    explicit BootedMenu(const char* name, bool tutorialDone = true) : game(name) {
        game.store().setInt("IsPlayerNameSet", 1);
        game.store().setString("PlayerName", "Zoe");
        game.boot();
        menu = game.runUntilScene("Game", 30);
        game.frames(2);
        if (tutorialDone) Constants::Instance().SetIsTutorialDone(true);
    }
    bool menu = false;
};

TEST(MenuAndRunAnalytics, TheMenuIsReportedOnceWhenTheGameSceneStarts) {
    BootedMenu m("analytics_home");
    ASSERT_TRUE(m.menu);
    ASSERT_NE(BackendManager::instance.get(), nullptr);
    EXPECT_EQ(outboxCount(kHome), 1);
    EXPECT_EQ(outboxCount(kInGame), 0);
    m.game.run(3);  // the menu idling logs nothing more
    EXPECT_EQ(outboxCount(kHome), 1);
}

// A first run starts with the tutorial and still counts as a run; one press of play, one event.
TEST(MenuAndRunAnalytics, PlayReportsTheRunOnceWithOrWithoutTheTutorial) {
    for (const bool tutorialDone : {true, false}) {
        BootedMenu m(tutorialDone ? "analytics_run" : "analytics_tutorial_run", tutorialDone);
        ASSERT_TRUE(m.menu) << tutorialDone;
        ASSERT_NE(LevelManager::Instance.get(), nullptr);
        LevelManager::Instance->PlayState();
        m.game.run(2);
        EXPECT_EQ(outboxCount(kInGame), 1) << tutorialDone;
        const auto all = outboxEvents();
        const auto home = std::find(all.begin(), all.end(), kHome);
        const auto run = std::find(all.begin(), all.end(), kInGame);
        EXPECT_LT(home - all.begin(), run - all.begin()) << "the menu comes before the run";
    }
}

TEST(MenuAndRunAnalytics, OpeningAndClosingTheStoreReportsItTwice) {
    BootedMenu m("analytics_store");
    ASSERT_TRUE(m.menu);
    ASSERT_NE(MenuManager::instance.get(), nullptr);
    EXPECT_EQ(outboxCount(kStore), 0);
    MenuManager::instance->OpenStorePopup(1);
    m.game.run(1);
    EXPECT_EQ(outboxCount(kStore), 1);
    MenuManager::instance->OpenStorePopup(0);
    m.game.run(1);
    EXPECT_EQ(outboxCount(kStore), 2);
}

}  // namespace
}  // namespace zoomaloo

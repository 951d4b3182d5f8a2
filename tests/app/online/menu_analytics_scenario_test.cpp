// The real zoomaloo binary against a real zoomaloo-server: the menu, the store popup opened and
// closed, and a run reach the server's analytics table once each, in the order they happened.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/online/device_id.h"
#include "protocol/title.h"
#include "tests/app/online/game_process.h"
#include "tests/game/online/server_db.h"
#include "tests/services/backend/support/server_process.h"

namespace {

using zoomaloo::testing::ServerDb;

// Runs the real game against a live server from a timed script, then reads the server's database
// to see which menu and run events arrived. Only the event names compared at the end matter, so
// other analytics the game sends cannot break the test.
TEST(MenuAnalyticsScenario, TheMenuTheStoreAndTheRunReachTheServerOnceEach) {
    services::testing::ServerProcess server({}, protocol::kTitleId);
    if (!server.running()) GTEST_SKIP() << server.problem();
    const auto dir = zoo_test::freshGameDir("menu-analytics");
    // The number that opens each script line is its time, so the player data is in place before
    // the first click at 9. The script has two store steps, the click at 9 and the call at 10, and
    // two Open_StorePopUp rows are expected.
    std::ofstream(dir / "s.txt")
        << "0 set-string PlayerData "
           "{\"IsTutorialDone\":true,\"IsUITutorialDone\":true,\"playerAge\":12,\"Berries\":40}\n"
           "0 set-int IsPlayerNameSet 1\n"
           "0 set-string PlayerName Zoe\n"
           "9 click StoreButton\n"
           "10 call MenuManager OpenStorePopup 0\n"
           "12 click PlayButton\n";
    const pid_t game =
        zoo_test::startGame(dir, "http://127.0.0.1:" + std::to_string(server.port()));
    ASSERT_GT(game, 0);
    ServerDb db(server.databasePath());
    std::vector<std::vector<std::string>> events;
    const bool sent = zoo_test::waitFor([&] {
        // The game makes its device id as it starts: read only once it is there.
        if (!std::filesystem::exists(dir / "data" / "device-id")) return false;
        const std::string device = app::loadOrMakeDeviceId(dir / "data");
        // The device id is the identity's external id, and the join turns it into the account
        // whose events are wanted. COALESCE makes a missing text an empty string, so each row has
        // three strings to compare.
        events = db.rows(
            "SELECT e.name, e.param_name, COALESCE(e.param_text, '') FROM analytics_events e "
            "JOIN identities i ON i.account_id = e.account_id WHERE i.external_id = ? "
            "ORDER BY e.id",
            {device});
        // In_Game is the last event of the expected order, so polling stops once it is stored.
        for (const auto& e : events)
            if (e[0] == "In_Game") return true;
        return false;
    });
    // The game is stopped before the assertion, since a failed ASSERT returns at once and would
    // leave the process running.
    zoo_test::stopGame(game);
    ASSERT_TRUE(sent) << zoo_test::readFile(dir / "console.log");
    std::vector<std::vector<std::string>> menuAndRun;
    // Order and repeats survive this filter, so an event stored twice or out of turn makes the
    // comparison fail.
    for (const auto& e : events)
        if (e[0] == "On_HomeScreen" || e[0] == "Open_StorePopUp" || e[0] == "In_Game")
            menuAndRun.push_back(e);
    const std::vector<std::vector<std::string>> expected = {
        {"On_HomeScreen", "Scene_Name", "Menu_Scene"},
        {"Open_StorePopUp", "Scene_Name", "Menu_Scene"},
        {"Open_StorePopUp", "Scene_Name", "Menu_Scene"},
        {"In_Game", "Scene_Name", "Game_Scene"},
    };
    EXPECT_EQ(menuAndRun, expected);
    std::filesystem::remove_all(dir);
}

}  // namespace

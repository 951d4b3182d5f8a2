// Analytics events and the sign-up method travel through the outbox to a real server; the
// server's admin command lists them.
#include "game/online/analytics.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/store/settings.h"
#include "game/online/online_outbox.h"
#include "tests/game/online/online_world.h"
#include "tests/game/online/server_db.h"

namespace zoomaloo::testing {
namespace {

using services::testing::ServerProcess;

TEST(Analytics, EventsAndTheSignUpMethodReachTheServerInABatch) {
    ServerProcess server;
    if (!server.running()) GTEST_SKIP() << server.problem();
    const auto dir = freshDir("analytics");
    std::string account;
    {
        OnlineWorld game(dir, &server);
        BackendManager& m = game.start();
        game.world().createObject("AnalyticsStartup").addComponent<AnalyticsStartup>();
        analytics::logEvent("Open_StorePopUp", analytics::kSceneName, analytics::kMenuScene);
        analytics::logEvent("Open_StorePopUp", analytics::kSceneName, analytics::kMenuScene);
        analytics::logEvent("Powerup_Upgrade", "Magnet", std::int64_t{2});
        analytics::logEvent("Level Completed", "Level Number", std::int64_t{7});
        ASSERT_TRUE(game.synced());
        account = m.backendId;
    }
    ServerDb db(server.databasePath());
    const auto events = db.rows(
        "SELECT name, param_name, COALESCE(param_text, ''), COALESCE(param_int, '') "
        "FROM analytics_events WHERE account_id = ? ORDER BY id",
        {account});
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0],
              (std::vector<std::string>{"Open_StorePopUp", "Scene_Name", "Menu_Scene", ""}));
    EXPECT_EQ(events[2], (std::vector<std::string>{"Powerup_Upgrade", "Magnet", "", "2"}));
    EXPECT_EQ(events[3][0], "Level Completed");
    EXPECT_EQ(db.value("SELECT value FROM analytics_user_properties WHERE account_id = ? AND "
                       "name = 'sign_up_method'",
                       {account}),
              "Device");

    std::string listed;
    ASSERT_EQ(server.adminCommand({"list-events", "--account-id", account}, &listed), 0) << listed;
    EXPECT_NE(listed.find("Powerup_Upgrade\tMagnet\t2\tDevice"), std::string::npos) << listed;
    std::string json;
    ASSERT_EQ(server.adminCommand({"list-events", "--json", "--limit", "1"}, &json), 0);
    EXPECT_NE(json.find("\"name\":\"Open_StorePopUp\""), std::string::npos) << json;
    EXPECT_EQ(std::count(json.begin(), json.end(), '\n'), 1);
    std::filesystem::remove_all(dir);
}

// Killed after the server took a batch but before the outbox was rewritten: the next start sends
// the same events again, and the server, knowing their ids, stores each once. Offline the events
// wait without ids; the ids are on disk before their first request leaves.
TEST(Analytics, ABatchSentAgainAfterAKillIsStoredOnce) {
    ServerProcess server;
    if (!server.running()) GTEST_SKIP() << server.problem();
    const auto dir = freshDir("analytics_resend");
    {
        OnlineWorld offline(dir, nullptr);
        offline.start();
        analytics::logEvent("Open_StorePopUp", analytics::kSceneName, analytics::kMenuScene);
        analytics::logEvent("Level Completed", "Level Number", std::int64_t{7});
        offline.frame();
        EXPECT_EQ(offline.store().getString(OnlineOutbox::kStoreKey).find("\"id\""),
                  std::string::npos)
            << "no id before a send";
    }
    std::string queued;  // the outbox as a kill during the first send leaves it on disk
    std::string account;
    for (int start = 0; start < 2; ++start) {
        OnlineWorld game(dir, &server);
        if (start == 1) {
            game.store().setString(OnlineOutbox::kStoreKey, queued);
            ASSERT_TRUE(game.store().flush());
        }
        BackendManager& m = game.start();
        if (start == 0) {
            // The send goes in one frame, its reply is handled in a later one: in between the
            // stored queue holds the events with the ids that request carries.
            ASSERT_TRUE(game.until([&] {
                const std::string now = game.store().getString(OnlineOutbox::kStoreKey);
                if (now.find("\"id\"") == std::string::npos) return false;
                queued = now;
                return true;
            }));
        }
        ASSERT_TRUE(game.synced()) << start;
        account = m.backendId;
    }
    ServerDb db(server.databasePath());
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM analytics_events WHERE account_id = ? AND name IN "
                       "('Open_StorePopUp', 'Level Completed')",
                       {account}),
              "2");
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zoomaloo::testing

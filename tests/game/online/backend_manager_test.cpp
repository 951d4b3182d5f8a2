// The account flow against a real zoomaloo-server child (SQLite), checked on its database.
#include "game/online/backend_manager.h"

#include <gtest/gtest.h>

#include "engine/clock/device_clock.h"
#include "game/online/online_outbox.h"
#include "tests/game/online/online_world.h"
#include "tests/game/online/server_db.h"

namespace zoomaloo::testing {
namespace {

using services::testing::ServerProcess;

// Gives each test its own server process and an empty folder named after the test, so accounts,
// sessions and stored values from one test cannot reach another.
class BackendManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The session cache matters to the test that deletes session rows straight from the
        // database: a server still answering from a cache would not notice the loss.
        server =
            std::make_unique<ServerProcess>(std::vector<std::string>{"--session-cache-ms", "-1"});
        // A skip here also skips the test body, but TearDown still runs, with an empty path that
        // leaves nothing to remove.
        if (!server->running()) GTEST_SKIP() << server->problem();
        dir = freshDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string userData(const std::string& account, const std::string& key) {
        // The database is opened anew for each read, so the answer is what the server has stored
        // at that moment. Callers wait for synced() first, or the value may still be on its way.
        return ServerDb(server->databasePath())
            .value("SELECT value FROM user_data WHERE account_id = ? AND data_key = ?",
                   {account, key});
    }
    std::string statistic(const std::string& account) {
        return ServerDb(server->databasePath())
            .value("SELECT value FROM statistics WHERE account_id = ? AND name = 'TotalFans'",
                   {account});
    }

    std::unique_ptr<ServerProcess> server;
    std::filesystem::path dir;
};

TEST_F(BackendManagerTest, FirstStartCreatesTheAccountWithItsFirstValues) {
    OnlineWorld game(dir, server.get());
    BackendManager& m = game.start();
    ASSERT_TRUE(game.synced());
    ASSERT_TRUE(game.until([&] { return game.store().hasKey("PlayerName"); }));
    const std::string account = m.backendId;
    ASSERT_FALSE(account.empty());
    EXPECT_EQ(statistic(account), "0");
    EXPECT_EQ(userData(account, "GameData"), "{\"fanCount\":0}");
    EXPECT_EQ(userData(account, "DeviceModel"), "Test Device");
    EXPECT_EQ(userData(account, "Version"), "0.1.0");
    // The fallbacks -1 and "x" differ from the expected values, so a key that was never written
    // fails the test instead of passing as a default.
    EXPECT_EQ(game.store().getInt("IsPlayerNameSet", -1), 0);
    EXPECT_EQ(game.store().getString("PlayerName", "x"), "");
}

// A game played offline owes every value; its first online start sends each once, in order,
// and a later start sends nothing again.
TEST_F(BackendManagerTest, OfflinePlayIsSentOnceOnTheFirstOnlineStart) {
    {
        OnlineWorld offline(dir, nullptr);
        BackendManager& m = offline.start();
        // The scores rise and then fall: 1200 comes after 1500 and must not replace it as the
        // highest.
        for (int fans : {800, 1500, 1200}) {
            if (Constants::Instance().SaveHighestFans(static_cast<float>(fans)))
                m.SaveFanCountOnBackend(static_cast<int>(Constants::Instance().GetHighestFans()));
        }
        for (const char* name : {"On_HomeScreen", "In_Game", "On_GameOver"}) {
            protocol::AnalyticsEvent e;
            e.name = name;
            e.paramName = "Scene_Name";
            e.paramValue.text = "Game_Scene";
            e.timeMs = 1000;
            m.LogEvent(e);
        }
        for (int i = 0; i < 30; ++i)
            offline.frame();
        EXPECT_FALSE(m.IsLoggedIn);
        // Values are kept once per key, however many saves were made, while events queue up one by
        // one: 2 + 3 = 5.
        EXPECT_EQ(m.outbox().size(), 5u);  // GameData, TotalFans, three events
    }
    // Lives outside the blocks because each world has to be gone before the next one opens the
    // same folder, as with real restarts of the app.
    std::string account;
    {
        OnlineWorld online(dir, server.get());
        BackendManager& m = online.start();
        ASSERT_TRUE(online.synced());
        account = m.backendId;
    }
    {
        OnlineWorld again(dir, server.get());
        again.start();
        ASSERT_TRUE(again.synced());
        EXPECT_EQ(again.manager().backendId, account);
    }
    ServerDb db(server->databasePath());
    // The highest score, 1500, and not the last one played, 1200.
    EXPECT_EQ(statistic(account), "1500");
    EXPECT_EQ(userData(account, "GameData"), "{\"fanCount\":1500}");
    const auto events =
        db.rows("SELECT name FROM analytics_events WHERE account_id = ? ORDER BY id", {account});
    // Still three after the third start, so nothing was sent twice; ordering by id shows they were
    // stored in the order they were logged.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0][0], "On_HomeScreen");
    EXPECT_EQ(events[2][0], "On_GameOver");
}

TEST_F(BackendManagerTest, EachDisplayNameRefusalShowsItsOwnText) {
    {
        // A second player with a separate folder and device id, so the server makes another
        // account, which then holds the name the main player asks for.
        OnlineWorld other(dir / "other", server.get(), "ffffffffffffffffffffffffffffffff");
        BackendManager& m = other.start();
        ASSERT_TRUE(other.synced());
        m.UpdateDisplayName("Taken");
        ASSERT_TRUE(other.until([&] { return m.lastNameAccepted; }));
    }
    OnlineWorld game(dir, server.get());
    BackendManager& m = game.start();
    ASSERT_TRUE(game.synced());
    struct Case {
        std::string name;
        bool accepted;
        std::string problem;
    };
    // The refusals come first and the accepted name last, because the checks after the loop expect
    // the store to hold Zoe.
    const Case cases[] = {
        {"Taken", false, "Name already taken"},
        {std::string(80, 'n'), false, "Name not allowed"},
        {"Zoe", true, ""},
    };
    for (const Case& c : cases) {
        // A marker that no answer produces. Acceptance leaves an empty problem text, so resetting
        // to an empty string would end the wait below before any reply had come.
        m.lastNameProblem = "pending";
        m.lastNameAccepted = false;
        m.UpdateDisplayName(c.name);
        ASSERT_TRUE(game.until([&] { return m.lastNameProblem != "pending"; })) << c.name;
        EXPECT_EQ(m.lastNameAccepted, c.accepted) << c.name;
        EXPECT_EQ(m.lastNameProblem, c.problem) << c.name;
    }
    ASSERT_TRUE(game.synced());
    EXPECT_EQ(game.store().getInt("IsPlayerNameSet"), 1);
    EXPECT_EQ(game.store().getString("PlayerName"), "Zoe");
    EXPECT_EQ(userData(m.backendId, "DisplayName"), "Zoe");
}

TEST_F(BackendManagerTest, DisplayNameWithoutAServerWaitsInTheOutbox) {
    OnlineWorld game(dir, nullptr);
    BackendManager& m = game.start();
    // The name is kept on the device at once, but it counts as set only after the server has
    // accepted it; until then it is pending.
    m.UpdateDisplayName("Zoe");
    game.frame();
    EXPECT_TRUE(m.DisplayNamePending());
    EXPECT_EQ(game.store().getString("PlayerName"), "Zoe");
    EXPECT_EQ(game.store().getInt("IsPlayerNameSet", 0), 0) << "not known to the server yet";
}

// A name chosen offline is asked for on the first online start: taken on, or refused with its
// own text (and then no longer the player's name).
TEST_F(BackendManagerTest, ANameChosenOfflineIsAnsweredOnTheFirstOnlineStart) {
    {
        OnlineWorld other(dir / "other", server.get(), "ffffffffffffffffffffffffffffffff");
        BackendManager& m = other.start();
        ASSERT_TRUE(other.synced());
        m.UpdateDisplayName("Taken");
        ASSERT_TRUE(other.until([&] { return m.lastNameAccepted; }));
    }
    struct Case {
        std::string name;
        bool accepted;
        std::string problem;
        std::string storedName;
        int nameSet;
        std::string device;
    };
    // Each case has its own device id and folder and so gets a fresh account. After a refusal the
    // stored name is emptied and the flag stays 0, although the name was kept while offline.
    const Case cases[] = {
        {"Offlina", true, "", "Offlina", 1, "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"},
        {"Taken", false, "Name already taken", "", 0, "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb"},
    };
    for (const Case& c : cases) {
        const auto where = dir / c.name;
        {
            OnlineWorld offline(where, nullptr, c.device);
            // This world closes before the online one opens, so the chosen name can reach the next
            // start only through the files on disk.
            offline.start().UpdateDisplayName(c.name);
            offline.frame();
        }
        OnlineWorld game(where, server.get(), c.device);
        BackendManager& m = game.start();
        // Placed ahead of synced(), since the frames run there may already bring the answer, which
        // must not be overwritten.
        m.lastNameProblem = "pending";
        ASSERT_TRUE(game.synced()) << c.name;
        ASSERT_TRUE(game.until([&] { return m.lastNameProblem != "pending"; })) << c.name;
        EXPECT_EQ(m.lastNameAccepted, c.accepted) << c.name;
        EXPECT_EQ(m.lastNameProblem, c.problem) << c.name;
        EXPECT_FALSE(m.DisplayNamePending()) << c.name;
        // The profile read at login does not undo the answer, whenever its reply comes.
        int frames = 0;
        // The condition merely counts and turns true on its 201st check, so this call lets frames
        // pass for a late profile reply; its result is ignored on purpose.
        game.until([&] { return ++frames > 200; });
        EXPECT_EQ(game.store().getString("PlayerName"), c.storedName) << c.name;
        EXPECT_EQ(game.store().getInt("IsPlayerNameSet", -1), c.nameSet) << c.name;
        ServerDb db(server->databasePath());
        // The account row must agree with the device: a refused name leaves no display name on the
        // server either.
        EXPECT_EQ(db.value("SELECT display_name FROM accounts WHERE id = ?", {m.backendId}),
                  c.accepted ? c.name : "")
            << c.name;
        if (c.accepted) {
            EXPECT_EQ(userData(m.backendId, "DisplayName"), c.name);
        }
    }
}

// The server no longer knows the session (expired, or dropped): the next write logs in again
// and is sent on the new session.
TEST_F(BackendManagerTest, ALostSessionLogsInAgainAndTheWriteStillArrives) {
    OnlineWorld game(dir, server.get());
    BackendManager& m = game.start();
    ASSERT_TRUE(game.synced());
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(server->databasePath().c_str(), &db), SQLITE_OK);
        // The running server uses the same file, so wait up to 5000 ms for its lock instead of
        // failing at once.
        sqlite3_busy_timeout(db, 5000);
        // The client is not told: it still holds its ticket and takes itself for logged in, so the
        // save below is the first to learn that the session is gone.
        ASSERT_EQ(sqlite3_exec(db, "DELETE FROM sessions", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    m.SaveFanCountOnBackend(4321);
    ASSERT_TRUE(game.synced());
    EXPECT_EQ(statistic(m.backendId), "4321");
}

// The device clock says the ticket ran out: the next write logs in first instead of being
// refused.
TEST_F(BackendManagerTest, AnExpiredTicketOnTheDeviceClockLogsInBeforeSending) {
    OnlineWorld game(dir, server.get());
    engine::DeviceClock clock;
    // Starts at the real time because the server runs on its own clock, and the ticket's expiry
    // has to make sense on both. The service is provided before start() so that the first login
    // already uses it.
    clock.set(static_cast<std::int64_t>(engine::DeviceClock().now()));  // now, then scripted
    engine::provideService(game.world(), &clock);
    BackendManager& m = game.start();
    ASSERT_TRUE(game.synced());
    ServerDb db(server->databasePath());
    const auto sessions = [&] {
        return db.value("SELECT COUNT(*) FROM sessions WHERE account_id = ?", {m.backendId});
    };
    EXPECT_EQ(sessions(), "1");
    // 25 * 3600 is 90000 s, against 86400 s in a day. Only the device's clock moves; for the
    // server the first ticket is still valid.
    clock.advance(25 * 3600.0);  // past the server's day-long ticket
    m.SaveFanCountOnBackend(777);
    ASSERT_TRUE(game.synced());
    // The server had no reason to refuse the old session, so a second row can only come from the
    // client checking the expiry itself and logging in before the write.
    EXPECT_EQ(sessions(), "2");
    EXPECT_EQ(statistic(m.backendId), "777");
}

TEST_F(BackendManagerTest, LogoutEndsInAFreshLoggedInAccountAndKeepsTheOldName) {
    OnlineWorld game(dir, server.get());
    BackendManager& m = game.start();
    ASSERT_TRUE(game.synced());
    m.UpdateDisplayName("Oldie");
    ASSERT_TRUE(game.until([&] { return m.lastNameAccepted; }));
    // The name must have reached the old account before the unlink, or the check at the end would
    // have nothing to find there.
    ASSERT_TRUE(game.synced());
    // A copy, because backendId changes during the logout.
    const std::string old = m.backendId;
    m.UnlinkAllAccounts();
    ASSERT_TRUE(
        game.until([&] { return m.IsLoggedIn && !m.backendId.empty() && m.backendId != old; }));
    ASSERT_TRUE(game.synced());
    EXPECT_EQ(game.store().getInt("IsPlayerNameSet", -1), 0);
    EXPECT_EQ(game.store().getString("PlayerName", "x"), "");
    ServerDb db(server->databasePath());
    EXPECT_EQ(db.value("SELECT display_name FROM accounts WHERE id = ?", {old}), "Oldie");
    // The device identity now belongs to the new account, while the old account remains with its
    // name.
    EXPECT_EQ(db.value("SELECT account_id FROM identities WHERE kind = 'device'"), m.backendId);
}

TEST_F(BackendManagerTest, AnUnlinkOfSomethingNotLinkedFailsAndKeepsTheAccount) {
    OnlineWorld game(dir, server.get());
    BackendManager& m = game.start();
    ASSERT_TRUE(game.synced());
    const std::string account = m.backendId;
    m.UnlinkCustomId();  // no custom id was ever linked
    // The failure has to be reported first; the frames after it then show that no delayed reload
    // swaps the account or ends the login.
    ASSERT_TRUE(game.until([&] { return m.logoutFailed; }));
    for (int i = 0; i < 150; ++i)
        game.frame();  // past the 2 s a reload would wait
    EXPECT_EQ(m.backendId, account);
    EXPECT_TRUE(m.IsLoggedIn);
}

}  // namespace
}  // namespace zoomaloo::testing

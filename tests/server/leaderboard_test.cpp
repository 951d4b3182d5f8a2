// The leaderboards the game reads: the global top 50, the board around the player and the friends
// board from the top and around the player, with ties and a player outside the top 50.
#include <algorithm>

#include "server/domain/rank_counts.h"
#include "tests/server/support/store_param.h"

namespace server::testing {
namespace {

using protocol::Json;
namespace routes = protocol::routes;

class LeaderboardTest : public StoreTest {
  protected:
    Reply board(const char* route, const std::string& ticket, int start = 0, int max = 50,
                const char* name = "TotalFans") {
        return server->post(
            route, {{"statisticName", name}, {"startPosition", start}, {"maxResults", max}},
            ticket);
    }
};

TEST_P(LeaderboardTest, TopFiftyWithTiesAndAPlayerOutsideIt) {
    // 60 players: values 1000, 990, ... with ties. Players 10 and 11 tie on value and reach it at
    // the same time (account id decides); player 12 ties later.
    std::vector<protocol::LoginResponse> players;
    for (int i = 0; i < 60; ++i) {
        int value = 1000 - i * 10;
        if (i == 11 || i == 12) value = 1000 - 10 * 10;
        if (i == 11)
            server->clock.advance(0);
        else
            server->clock.advance(1000);
        players.push_back(
            server->player("dev-" + std::to_string(i), "P" + std::to_string(100 + i), value));
    }
    // Move player 11 to the very same millisecond as player 10 to force the account-id rule.
    // (It was created right after player 10 without advancing the clock.)
    auto& me = players[55];
    Reply top = board(routes::kLeaderboardGlobal, me.sessionTicket);
    ASSERT_EQ(top.status, 200) << top.raw;
    auto res = as<protocol::LeaderboardResponse>(top);
    ASSERT_EQ(res.entries.size(), 50u);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(res.entries[i].position, i);
        if (i > 0) {
            EXPECT_GE(res.entries[i - 1].value, res.entries[i].value);
        }
    }
    EXPECT_EQ(res.entries[0].accountId, players[0].accountId);
    EXPECT_EQ(res.entries[0].displayName, "P100");
    // The three-way tie at 900: 10 and 11 reached it in the same millisecond (account id
    // order), 12 a second later.
    const bool tenFirst = players[10].accountId < players[11].accountId;
    EXPECT_EQ(res.entries[10].accountId, tenFirst ? players[10].accountId : players[11].accountId);
    EXPECT_EQ(res.entries[11].accountId, tenFirst ? players[11].accountId : players[10].accountId);
    EXPECT_EQ(res.entries[12].accountId, players[12].accountId);
    for (const auto& e : res.entries)
        EXPECT_NE(e.accountId, me.accountId);

    // The player outside the top 50, centred in the board around them.
    Reply around = board(routes::kLeaderboardAround, me.sessionTicket, 0, 11);
    auto ar = as<protocol::LeaderboardResponse>(around);
    ASSERT_EQ(ar.entries.size(), 10u);  // positions 50..59: the board ends at 59
    EXPECT_EQ(ar.entries.front().position, 50);
    EXPECT_EQ(ar.entries[5].accountId, me.accountId);
    EXPECT_EQ(ar.entries[5].position, 55);
    EXPECT_EQ(ar.entries[5].value, 1000 - 55 * 10);

    // From a later position.
    auto page = as<protocol::LeaderboardResponse>(
        board(routes::kLeaderboardGlobal, me.sessionTicket, 50, 50));
    ASSERT_EQ(page.entries.size(), 10u);
    EXPECT_EQ(page.entries[5].accountId, me.accountId);
    EXPECT_EQ(page.entries[5].position, 55);
}

TEST_P(LeaderboardTest, TheHighestValueIsKeptAndAnEqualValueKeepsItsOlderTime) {
    auto a = server->player("a", "Alpha", 500);
    server->clock.advance(1000);
    auto b = server->player("b", "Bravo", 500);
    // A lower value changes nothing; sending the same value again keeps the older time.
    server->clock.advance(1000);
    Reply lower = server->post(
        routes::kUpdateStatistics,
        {{"statistics", Json::array({{{"name", "TotalFans"}, {"value", 10}}})}}, a.sessionTicket);
    EXPECT_EQ(lower.json["statistics"][0]["value"], 500);
    server->post(routes::kUpdateStatistics,
                 {{"statistics", Json::array({{{"name", "TotalFans"}, {"value", 500}}})}},
                 a.sessionTicket);
    auto top =
        as<protocol::LeaderboardResponse>(board(routes::kLeaderboardGlobal, b.sessionTicket));
    ASSERT_EQ(top.entries.size(), 2u);
    EXPECT_EQ(top.entries[0].accountId, a.accountId);
    // Bravo goes ahead with a higher value.
    server->post(routes::kUpdateStatistics,
                 {{"statistics", Json::array({{{"name", "TotalFans"}, {"value", 501}}})}},
                 b.sessionTicket);
    top = as<protocol::LeaderboardResponse>(board(routes::kLeaderboardGlobal, b.sessionTicket));
    EXPECT_EQ(top.entries[0].accountId, b.accountId);
    EXPECT_EQ(top.entries[0].value, 501);
}

TEST_P(LeaderboardTest, APlayerWithoutAValueStandsLastInTheirOwnBoards) {
    server->player("x", "Xeno", 30);
    server->player("y", "Yoyo", 20);
    auto fresh = server->login("fresh");
    auto around = as<protocol::LeaderboardResponse>(
        board(routes::kLeaderboardAround, fresh.sessionTicket, 0, 5));
    ASSERT_EQ(around.entries.size(), 3u);
    EXPECT_EQ(around.entries[2].accountId, fresh.accountId);
    EXPECT_EQ(around.entries[2].position, 2);
    EXPECT_EQ(around.entries[2].value, 0);
    auto friends =
        as<protocol::LeaderboardResponse>(board(routes::kLeaderboardFriends, fresh.sessionTicket));
    ASSERT_EQ(friends.entries.size(), 1u);
    EXPECT_EQ(friends.entries[0].accountId, fresh.accountId);
    // The empty display name travels as empty; the game shows the account id then.
    EXPECT_EQ(friends.entries[0].displayName, "");
}

TEST_P(LeaderboardTest, FriendsBoardsHoldTheSocialFriendsWhoPlayAndThePlayer) {
    // Me and three social friends: two play (linked), one does not; a stranger plays too.
    struct P {
        protocol::LoginResponse login;
        std::string social;
    };
    auto link = [&](const std::string& dev, const std::string& name, int fans) {
        P p{server->player(dev, name, fans), server->socialUser(name)};
        Reply r =
            server->post(routes::kLinkSocial,
                         {{"accessToken", server->socialToken(p.social)}, {"forceLink", true}},
                         p.login.sessionTicket);
        EXPECT_EQ(r.status, 200) << r.raw;
        server->post(routes::kUpdateAvatar,
                     {{"avatarUrl", "http://127.0.0.1/social/" + p.social + "/picture"}},
                     p.login.sessionTicket);
        return p;
    };
    P me = link("me", "Mia", 1000);
    P up = link("f1", "Finn", 1250);
    P down = link("f2", "Gus", 400);
    P stranger = link("s", "Stan", 5000);
    const std::string notPlaying = server->socialUser("Nora");
    for (const auto& f : {up.social, down.social, notPlaying}) {
        ASSERT_EQ(
            server
                ->admin(routes::kAdminAddSocialFriend, {{"userId", me.social}, {"friendUserId", f}})
                .status,
            200);
    }
    (void)stranger;

    auto top = as<protocol::LeaderboardResponse>(
        board(routes::kLeaderboardFriends, me.login.sessionTicket));
    ASSERT_EQ(top.entries.size(), 3u);
    EXPECT_EQ(top.entries[0].accountId, up.login.accountId);
    EXPECT_EQ(top.entries[0].position, 0);
    EXPECT_EQ(top.entries[0].displayName, "Finn");
    EXPECT_EQ(top.entries[0].avatarUrl, "http://127.0.0.1/social/" + up.social + "/picture");
    EXPECT_EQ(top.entries[1].accountId, me.login.accountId);
    EXPECT_EQ(top.entries[1].position, 1);  // myleaderboardPosition
    EXPECT_EQ(top.entries[2].value, 400);

    auto around = as<protocol::LeaderboardResponse>(
        board(routes::kLeaderboardFriendsAround, me.login.sessionTicket, 0, 100));
    ASSERT_EQ(around.entries.size(), 3u);
    EXPECT_EQ(around.entries[1].displayName, "Mia");
    auto narrow = as<protocol::LeaderboardResponse>(
        board(routes::kLeaderboardFriendsAround, me.login.sessionTicket, 0, 1));
    ASSERT_EQ(narrow.entries.size(), 1u);
    EXPECT_EQ(narrow.entries[0].accountId, me.login.accountId);
    EXPECT_EQ(narrow.entries[0].position, 1);

    // Friendship is both ways: Gus sees Mia, but not Finn (not Gus's friend).
    auto gus = as<protocol::LeaderboardResponse>(
        board(routes::kLeaderboardFriends, down.login.sessionTicket));
    ASSERT_EQ(gus.entries.size(), 2u);
    EXPECT_EQ(gus.entries[0].accountId, me.login.accountId);
}

TEST_P(LeaderboardTest, BadBoardRequestsAreRefused) {
    auto p = server->player("p", "Pat", 1);
    EXPECT_EQ(board(routes::kLeaderboardGlobal, p.sessionTicket, 0, 0).code(), "invalid_request");
    EXPECT_EQ(board(routes::kLeaderboardGlobal, p.sessionTicket, 0, 101).code(), "invalid_request");
    EXPECT_EQ(board(routes::kLeaderboardGlobal, p.sessionTicket, -1, 5).code(), "invalid_request");
    Reply badName = server->post(routes::kLeaderboardGlobal, {{"statisticName", "Total Fans"}},
                                 p.sessionTicket);
    EXPECT_EQ(badName.code(), "invalid_request");
    Reply big = server->post(
        routes::kUpdateStatistics,
        {{"statistics", Json::array({{{"name", "TotalFans"}, {"value", 4294967296LL}}})}},
        p.sessionTicket);
    EXPECT_EQ(big.code(), "invalid_request");
}

TEST_P(LeaderboardTest, PositionsAgreeWithTheFullOrderAcrossBucketEdgesAndNegativeValues) {
    // Values at the edges of the count buckets, on a statistic of the title that may be
    // negative (TotalFans may not).
    server.reset();
    startServer([](runtime::Settings& st) { st.domain.statisticNames = {"TotalFans", "Balance"}; });
    auto setBalance = [&](const std::string& ticket, int value) {
        Reply r = server->post(
            routes::kUpdateStatistics,
            {{"statistics", Json::array({{{"name", "Balance"}, {"value", value}}})}}, ticket);
        ASSERT_EQ(r.status, 200) << r.raw;
    };
    const std::vector<int> pool{-2049, -2048, -1025, -1024, -1023, -1,   0,   1,
                                1023,  1024,  1025,  2047,  2048,  5000, 5000};
    std::vector<protocol::LoginResponse> players;
    std::uint32_t seed = 7;
    auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 16) % pool.size(); };
    for (int i = 0; i < 120; ++i) {
        if (i % 3) server->clock.advance(1);
        players.push_back(server->login("edge-" + std::to_string(i)));
        setBalance(players.back().sessionTicket, pool[next()]);
    }
    // Some players improve (the counts move from the old value to the new one).
    for (int i = 0; i < 120; i += 7) {
        setBalance(players[i].sessionTicket, pool[next()]);
    }
    std::vector<protocol::LeaderboardEntry> full;
    for (int start = 0; start < 120; start += 100) {
        auto page = as<protocol::LeaderboardResponse>(
            board(routes::kLeaderboardGlobal, players[0].sessionTicket, start, 100, "Balance"));
        full.insert(full.end(), page.entries.begin(), page.entries.end());
    }
    ASSERT_EQ(full.size(), 120u);
    for (std::size_t i = 1; i < full.size(); ++i)
        ASSERT_GE(full[i - 1].value, full[i].value);
    auto check = [&] {
        for (std::size_t i = 0; i < players.size(); i += 5) {
            auto around = as<protocol::LeaderboardResponse>(
                board(routes::kLeaderboardAround, players[i].sessionTicket, 0, 7, "Balance"));
            for (const auto& e : around.entries) {
                ASSERT_LT(static_cast<std::size_t>(e.position), full.size());
                EXPECT_EQ(full[e.position].accountId, e.accountId) << "position " << e.position;
                EXPECT_EQ(full[e.position].value, e.value);
            }
            const auto self =
                std::find_if(around.entries.begin(), around.entries.end(),
                             [&](const auto& e) { return e.accountId == players[i].accountId; });
            EXPECT_NE(self, around.entries.end());
        }
    };
    check();
    // Counts that drifted (an outside tool wrote statistics) are rebuilt at the next start.
    server->context().db.write(
        [](storage::Connection& c) { c.execute("DELETE FROM statistic_levels"); });
    EXPECT_TRUE(domain::ranks::verifyOrRebuild(server->context().db));
    EXPECT_FALSE(domain::ranks::verifyOrRebuild(server->context().db));
    check();
    // Deleting an account takes it out of the counts.
    ASSERT_EQ(server->admin(routes::kAdminDeleteAccount, {{"accountId", full[0].accountId}}).status,
              200);
    EXPECT_FALSE(domain::ranks::verifyOrRebuild(server->context().db));
}

TEST_P(LeaderboardTest, TheTopOfTheBoardShowsEveryChangeAtOnce) {
    std::vector<protocol::LoginResponse> players;
    for (int i = 0; i < 120; ++i) {
        players.push_back(
            server->player("c" + std::to_string(i), "C" + std::to_string(100 + i), 10 * i));
    }
    const auto& me = players[0];
    auto top = [&] {
        return as<protocol::LeaderboardResponse>(
            board(routes::kLeaderboardGlobal, me.sessionTicket));
    };
    EXPECT_EQ(top().entries[0].accountId, players[119].accountId);
    // A score below the top 100 changes nothing there; one into it shows at once.
    server->post(routes::kUpdateStatistics,
                 {{"statistics", Json::array({{{"name", "TotalFans"}, {"value", 5}}})}},
                 players[1].sessionTicket);
    server->post(routes::kUpdateStatistics,
                 {{"statistics", Json::array({{{"name", "TotalFans"}, {"value", 100000}}})}},
                 players[2].sessionTicket);
    auto t = top();
    EXPECT_EQ(t.entries[0].accountId, players[2].accountId);
    EXPECT_EQ(t.entries[0].value, 100000);
    EXPECT_EQ(t.entries[1].accountId, players[119].accountId);
    // Names, pictures and deletions too.
    server->post(routes::kUpdateDisplayName, {{"displayName", "Renamed"}},
                 players[2].sessionTicket);
    EXPECT_EQ(top().entries[0].displayName, "Renamed");
    server->post(routes::kUpdateAvatar, {{"avatarUrl", "http://a.example/p.svg"}},
                 players[2].sessionTicket);
    EXPECT_EQ(top().entries[0].avatarUrl, "http://a.example/p.svg");
    server->admin(routes::kAdminDeleteAccount, {{"accountId", players[2].accountId}});
    EXPECT_EQ(top().entries[0].accountId, players[119].accountId);
    // A change written beside the server (an admin command's process) shows within the
    // cache's expiry.
    server->context().db.write([&](storage::Connection& c) {
        c.execute("UPDATE accounts SET display_name = 'Outside' WHERE id = ?",
                  {players[119].accountId});
    });
    server->clock.advance(2000);
    EXPECT_EQ(top().entries[0].displayName, "Outside");
    // Pages past the cached rows come from the store.
    auto deep = as<protocol::LeaderboardResponse>(
        board(routes::kLeaderboardGlobal, me.sessionTicket, 90, 20));
    ASSERT_EQ(deep.entries.size(), 20u);
    EXPECT_EQ(deep.entries[0].position, 90);
}

ZOO_ON_BOTH_STORES(LeaderboardTest);

}  // namespace
}  // namespace server::testing

// Every route refuses a call without a ticket, with an unknown or an expired one (expiry driven
// by the injected clock), and with another account's id; admin and social routes refuse
// without their own credentials.
#include "server/core/crypto.h"
#include "tests/server/support/store_param.h"

namespace server::testing {
namespace {

using protocol::Json;
namespace routes = protocol::routes;

// One call to try: a route and the body sent with it. The admin test fills its own list of these.
struct RouteCase {
    const char* path;
    Json body;
};

// The session routes that the ticket, expiry and foreign-account tests loop over; a new route is
// covered by them only once it is added here. The writing routes carry values such as the name
// Sneaky or 999999 fans, which would show up in later reads if a refused call had still been
// carried out. The list is built anew on each call, so a test may change its bodies.
std::vector<RouteCase> sessionRoutes() {
    return {
        {routes::kLogout, Json::object()},
        {routes::kLinkIdentity, {{"identityId", "dev-x"}, {"forceLink", true}}},
        {routes::kUnlinkIdentity, Json::object()},
        {routes::kAccountInfo, Json::object()},
        {routes::kLinkSocial, {{"accessToken", "t"}}},
        {routes::kUnlinkSocial, Json::object()},
        {routes::kUpdateDisplayName, {{"displayName", "Sneaky"}}},
        {routes::kGetProfile, Json::object()},
        {routes::kUpdateAvatar, {{"avatarUrl", "http://evil.example/x.png"}}},
        {routes::kUpdateUserData, {{"data", {{"GameData", "{\"fanCount\":999999}"}}}}},
        {routes::kGetUserData, Json::object()},
        {routes::kUpdateStatistics,
         {{"statistics", Json::array({{{"name", "TotalFans"}, {"value", 999999}}})}}},
        {routes::kGetStatistics, Json::object()},
        {routes::kLeaderboardGlobal, Json::object()},
        {routes::kLeaderboardAround, Json::object()},
        {routes::kLeaderboardFriends, Json::object()},
        {routes::kLeaderboardFriendsAround, Json::object()},
        {routes::kGetTitleData, Json::object()},
        {routes::kAnalyticsEvents, {{"events", Json::array({{{"name", "x"}, {"timeMs", 1}}})}}},
        {routes::kSubmitReport, {{"email", "a@b.c"}}},
    };
}

class AuthorizationTest : public StoreTest {};

TEST_P(AuthorizationTest, EveryRouteNeedsAValidTicket) {
    auto victim = server->player("victim", "Victim", 10);
    for (const auto& route : sessionRoutes()) {
        Reply none = server->post(route.path, route.body);
        EXPECT_EQ(none.status, 401) << route.path;
        EXPECT_EQ(none.code(), "unauthorized") << route.path;
        Reply bogus = server->post(route.path, route.body, std::string(64, 'a'));
        EXPECT_EQ(bogus.code(), "unauthorized") << route.path;
        // The ticket is genuine and only the scheme word is wrong, so the server has to check the
        // scheme as well as the text after it.
        Reply basic = server->postRaw(route.path, route.body.dump(),
                                      {{"Authorization", "Basic " + victim.sessionTicket}});
        EXPECT_EQ(basic.code(), "unauthorized") << route.path;
        // The ticket's hash is stored, not the ticket: the hash does not work as a ticket.
        Reply hashed = server->post(route.path, route.body, sha256Hex(victim.sessionTicket));
        EXPECT_EQ(hashed.code(), "unauthorized") << route.path;
    }
    // Nothing of the victim changed.
    Reply profile = server->post(routes::kGetProfile, Json::object(), victim.sessionTicket);
    EXPECT_EQ(profile.json["displayName"], "Victim");
}

TEST_P(AuthorizationTest, ExpiredTicketsAreRefusedOnEveryRoute) {
    auto p = server->login("p");
    // Tickets live 24 hours, or 86400000 ms. At 86399999 ms the call still works, and one
    // millisecond later it is refused, so the end of the span is already outside it. The
    // successful call in between does not prolong the ticket.
    server->clock.advance(24LL * 3600 * 1000 - 1);
    EXPECT_EQ(server->post(routes::kGetProfile, Json::object(), p.sessionTicket).status, 200);
    server->clock.advance(1);
    for (const auto& route : sessionRoutes()) {
        Reply r = server->post(route.path, route.body, p.sessionTicket);
        EXPECT_EQ(r.status, 401) << route.path;
        // The code differs from that of an unknown ticket, so a client can tell that a new login
        // is due. Logout is first in the list and is refused too, and the routes after it still
        // see an expired session, not a missing one.
        EXPECT_EQ(r.code(), "session_expired") << route.path;
    }
    // A new login gives a working ticket for the same account.
    auto again = server->login("p");
    EXPECT_EQ(again.accountId, p.accountId);
    EXPECT_EQ(server->post(routes::kGetProfile, Json::object(), again.sessionTicket).status, 200);
}

TEST_P(AuthorizationTest, ASessionRemovedBesideTheServerStopsWorkingWithinTheCacheExpiry) {
    auto p = server->login("p");
    EXPECT_EQ(server->post(routes::kGetProfile, Json::object(), p.sessionTicket).status, 200);
    // The row is deleted directly in the database, so no logout or other route tells the server
    // about it. The call before it has just used the session successfully.
    server->context().db.write([](storage::Connection& c) { c.execute("DELETE FROM sessions"); });
    // The injected clock moves past the cache's expiry without any real waiting. With the row
    // gone, the answer is unauthorized and not session_expired.
    server->clock.advance(2000);
    EXPECT_EQ(server->post(routes::kGetProfile, Json::object(), p.sessionTicket).code(),
              "unauthorized");
}

TEST_P(AuthorizationTest, AnotherAccountsIdIsRefusedOnEveryRoute) {
    auto victim = server->player("victim", "Victim", 10);
    // Gives the first player a stored value that the reads after the loop can compare with.
    server->post(routes::kUpdateUserData, {{"data", {{"GameData", "{\"fanCount\":10}"}}}},
                 victim.sessionTicket);
    auto attacker = server->player("attacker", "Attacker", 1);
    // Taken by value because the body gets an extra accountId below.
    for (auto route : sessionRoutes()) {
        // A logout that went through would end the caller's session, and the routes after it would
        // then answer 401 where the loop expects 403.
        if (std::string(route.path) == routes::kLogout) continue;
        // The ticket is valid but belongs to someone else, hence forbidden with 403 and not
        // unauthorized with 401.
        route.body["accountId"] = victim.accountId;
        Reply r = server->post(route.path, route.body, attacker.sessionTicket);
        EXPECT_EQ(r.status, 403) << route.path << " " << r.raw;
        EXPECT_EQ(r.code(), "forbidden") << route.path;
    }
    // The victim's data is untouched and the attacker still owns only their own.
    Reply data = server->post(routes::kGetUserData, Json::object(), victim.sessionTicket);
    EXPECT_EQ(data.json["data"]["GameData"], "{\"fanCount\":10}");
    Reply stats = server->post(routes::kGetStatistics, Json::object(), victim.sessionTicket);
    EXPECT_EQ(stats.json["statistics"][0]["value"], 10);
    Reply profile = server->post(routes::kGetProfile, Json::object(), victim.sessionTicket);
    EXPECT_EQ(profile.json["displayName"], "Victim");
    EXPECT_EQ(profile.json["avatarUrl"], "");
    // Unlinking with the victim's device id as the identity does not touch the victim.
    Reply unlink =
        server->post(routes::kUnlinkIdentity, {{"identityId", "victim"}}, attacker.sessionTicket);
    // The identity is looked up among the caller's own, so another account's device counts as not
    // linked. The login after it must still reach the same account, which shows that the link is
    // intact.
    EXPECT_EQ(unlink.code(), "not_linked");
    EXPECT_EQ(server->login("victim", false).accountId, victim.accountId);
}

TEST_P(AuthorizationTest, AdminRoutesNeedTheAdminCredentialNotATicket) {
    auto p = server->login("p");
    // Built inside the test because the delete call needs the id of an account that really exists;
    // the last check then proves that no refused call removed it.
    const std::vector<RouteCase> adminRoutes{
        {routes::kAdminSetTitleData, {{"data", {{"mission_data", "{}"}}}}},
        {routes::kAdminDeleteAccount, {{"accountId", p.accountId}}},
        {routes::kAdminListReports, Json::object()},
        {routes::kAdminCreateSocialUser, {{"name", "x"}}},
        {routes::kAdminAddSocialFriend, {{"userId", "1"}, {"friendUserId", "2"}}},
    };
    for (const auto& route : adminRoutes) {
        EXPECT_EQ(server->post(route.path, route.body).code(), "admin_required") << route.path;
        EXPECT_EQ(server->post(route.path, route.body, p.sessionTicket).code(), "admin_required")
            << route.path;
        // The right key with one character added: a comparison of only the leading part would
        // accept it.
        Reply wrong = server->postRaw(route.path, route.body.dump(),
                                      {{"X-Admin-Key", std::string(kAdminKey) + "x"}});
        EXPECT_EQ(wrong.status, 403) << route.path;
    }
    EXPECT_EQ(server->login("p", false).accountId, p.accountId);  // not deleted
}

TEST_P(AuthorizationTest, WithoutAnAdminCredentialAdministrationIsOff) {
    // The running server is released first; otherwise the new one would be constructed on the same
    // store while the old one was still alive.
    server.reset();
    server = std::make_unique<TestServer>(store->url(),
                                          [](runtime::Settings& s) { s.http.adminKey.clear(); });
    Reply r = server->postRaw(routes::kAdminListReports, "{}", {{"X-Admin-Key", ""}});
    EXPECT_EQ(r.code(), "admin_required");
    // The message has to say that administration is off, which tells an operator more than the
    // shared code admin_required does.
    EXPECT_NE(r.json["error"]["message"].get<std::string>().find("off"), std::string::npos);
}

TEST_P(AuthorizationTest, DeletionGoesOnlyThroughTheAdminPathAndRemovesEverything) {
    auto p = server->player("doomed", "Doomed", 77);
    Reply deleted = server->admin(routes::kAdminDeleteAccount, {{"accountId", p.accountId}});
    ASSERT_EQ(deleted.status, 200) << deleted.raw;
    EXPECT_EQ(server->post(routes::kGetProfile, Json::object(), p.sessionTicket).code(),
              "unauthorized");
    // The body leaves out createAccount, which defaults to false, so the login must report the
    // missing account and not create a new one.
    EXPECT_EQ(server->post(routes::kLogin, {{"titleId", kTitle}, {"identityId", "doomed"}}).code(),
              "account_not_found");
    auto other = server->login("other");
    // The second player has sent no value, so the board is empty only if the deleted player's 77
    // is gone.
    auto board = as<protocol::LeaderboardResponse>(
        server->post(routes::kLeaderboardGlobal, Json::object(), other.sessionTicket));
    EXPECT_TRUE(board.entries.empty());
    // The name is free again.
    EXPECT_EQ(
        server->post(routes::kUpdateDisplayName, {{"displayName", "Doomed"}}, other.sessionTicket)
            .status,
        200);
    // Deleting the same account again is reported as not found and does not pass as a success.
    EXPECT_EQ(server->admin(routes::kAdminDeleteAccount, {{"accountId", p.accountId}}).code(),
              "not_found");
}

TEST_P(AuthorizationTest, SocialRoutesNeedASocialToken) {
    auto p = server->login("p");
    for (const char* path : {routes::kSocialMe, routes::kSocialFriends}) {
        EXPECT_EQ(server->get(path).code(), "invalid_social_token") << path;
        // A backend session ticket is not a social token.
        EXPECT_EQ(server->get(path, p.sessionTicket).code(), "invalid_social_token") << path;
    }
    Json share{{"url", "https://a.example"}};
    EXPECT_EQ(server->post(routes::kSocialShare, share).status, 401);
    EXPECT_EQ(server->post(routes::kSocialAppRequests, {{"message", "m"}}).status, 401);
    EXPECT_EQ(server->post(routes::kSocialScores, {{"score", 1}}).status, 401);
}

ZOO_ON_BOTH_STORES(AuthorizationTest);

}  // namespace
}  // namespace server::testing

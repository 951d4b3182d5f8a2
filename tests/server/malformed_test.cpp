// Malformed, oversized and hostile requests get a 4xx with a clear message, never a crash or a
// 5xx; rate limits per client.
#include "tests/server/support/store_param.h"

namespace server::testing {
namespace {

using protocol::Json;
namespace routes = protocol::routes;

// The broken-body test walks this list, so a new POST route gets that coverage only once it is
// added here by hand.
const std::vector<const char*>& allPostRoutes() {
    static const std::vector<const char*> list{
        routes::kLogin,
        routes::kLinkIdentity,
        routes::kUnlinkIdentity,
        routes::kAccountInfo,
        routes::kLinkSocial,
        routes::kUnlinkSocial,
        routes::kUpdateDisplayName,
        routes::kGetProfile,
        routes::kUpdateAvatar,
        routes::kUpdateUserData,
        routes::kGetUserData,
        routes::kUpdateStatistics,
        routes::kGetStatistics,
        routes::kLeaderboardGlobal,
        routes::kLeaderboardAround,
        routes::kLeaderboardFriends,
        routes::kLeaderboardFriendsAround,
        routes::kGetTitleData,
        routes::kAnalyticsEvents,
        routes::kSubmitReport,
        routes::kAdminSetTitleData,
        routes::kAdminDeleteAccount,
        routes::kAdminListReports,
        routes::kAdminCreateSocialUser,
        routes::kAdminAddSocialFriend,
        routes::kSocialScores,
        routes::kSocialAppRequests,
        routes::kSocialShare,
    };
    return list;
}

class MalformedTest : public StoreTest {};

// Each route is tried with each body, 28 times 7 or 196 requests, all against one running server.
// A crash or a hang caused by one pair therefore also shows in the requests after it, and the
// health check at the end confirms that the server still answers.
TEST_P(MalformedTest, BrokenBodiesGetA400WithAMessageOnEveryRoute) {
    auto p = server->login("p");
    const std::string social = server->socialToken(server->socialUser("Sol"));
    // The bodies fail at different depths: cut-off JSON, valid JSON that is not an object, an
    // object whose fields have the wrong types, 100000 nested arrays that could exhaust the stack
    // of a recursive parser, and the bytes 0xff 0xfe, which never occur in UTF-8. The large object
    // mixes field names of many routes so that one body can serve the whole list.
    const std::vector<std::string> bodies{
        "{",
        "[]",
        "\"text\"",
        "null",
        "{\"titleId\": 5, \"identityId\": [1], \"displayName\": {}, \"data\": 7, \"events\": 1, "
        "\"statistics\": \"x\", \"accessToken\": false, \"avatarUrl\": 1, \"name\": 2, "
        "\"userId\": 3, \"url\": 4, \"message\": 5, \"score\": \"s\", \"accountId\": 9, "
        "\"names\": 1, \"keys\": 2, \"statisticName\": 3, \"removeKeys\": 5, \"limit\": \"x\", "
        "\"permissions\": 6, \"email\": 7, \"fields\": 8}",
        std::string(100000, '['),
        "{\"a\":\"\xff\xfe\"}",
    };
    for (const char* path : allPostRoutes()) {
        const std::string route = path;
        // The checks below accept any 4xx, so a missing credential would pass them without the
        // body being looked at. Sending a real ticket together with the admin key avoids that.
        httplib::Headers headers{{"Authorization", "Bearer " + p.sessionTicket},
                                 {"X-Admin-Key", kAdminKey}};
        // rfind with position 0 is a prefix test. These routes take the social token in the same
        // Authorization header, so the whole header set is replaced.
        if (route.rfind("/social", 0) == 0) headers = {{"Authorization", "Bearer " + social}};
        for (const auto& body : bodies) {
            Reply r = server->postRaw(path, body, headers);
            EXPECT_GE(r.status, 400) << path << " " << body.substr(0, 40);
            EXPECT_LT(r.status, 500) << path << " " << body.substr(0, 40) << " " << r.raw;
            EXPECT_FALSE(r.code().empty()) << path;
            EXPECT_FALSE(r.json["error"]["message"].get<std::string>().empty()) << path;
        }
    }
    // Logout last (it takes no fields, so only broken JSON fails it).
    for (const char* body : {"{", "[]", "null", "\"x\""}) {
        // One ticket serves all four attempts and each must give exactly 400, so a refused logout
        // that still ended the session could show up as another status on the next pass.
        Reply r = server->postRaw(routes::kLogout, body,
                                  {{"Authorization", "Bearer " + p.sessionTicket}});
        EXPECT_EQ(r.status, 400) << body;
    }
    // The server is still fine.
    EXPECT_EQ(server->get(routes::kHealth).status, 200);
}

TEST_P(MalformedTest, OversizedBodiesGet413) {
    auto p = server->login("p");
    // Blank space is not a JSON document either, so getting 413 and not 400 shows that size is
    // judged before the content is parsed.
    const std::string twoMiB(2 * 1024 * 1024, ' ');
    Reply r = server->postRaw(routes::kUpdateUserData, twoMiB,
                              {{"Authorization", "Bearer " + p.sessionTicket}});
    EXPECT_EQ(r.status, 413);
    EXPECT_EQ(r.code(), "body_too_large");
    // No ticket is sent here: the size limit has to hold for callers who are not signed in.
    Reply login = server->postRaw(routes::kLogin, twoMiB);
    EXPECT_EQ(login.status, 413);
    const std::string eightMiB(8 * 1024 * 1024, ' ');
    // Reports are tried with 8 MiB, four times the size used above. This pins only that 8 MiB is
    // too much, not where the limit lies.
    Reply report = server->postRaw(routes::kSubmitReport, eightMiB,
                                   {{"Authorization", "Bearer " + p.sessionTicket}});
    EXPECT_EQ(report.status, 413);
    EXPECT_EQ(report.code(), "body_too_large");
    EXPECT_EQ(server->get(routes::kHealth).status, 200);
}

TEST_P(MalformedTest, UnknownRoutesAndWrongMethodsAreJsonErrors) {
    Reply nope = server->get("/api/v1/nope");
    EXPECT_EQ(nope.status, 404);
    EXPECT_EQ(nope.code(), "not_found");
    Reply get = server->get(routes::kLogin);
    EXPECT_EQ(get.status, 405);
    EXPECT_EQ(get.code(), "method_not_allowed");
    Reply postHealth = server->post(routes::kHealth, Json::object());
    EXPECT_EQ(postHealth.status, 405);
    // The path fits the picture route although "abc" is just a made-up user, and the expected code
    // is about the method, not about an unknown user.
    EXPECT_EQ(server->postRaw("/social/abc/picture", "{}").code(), "method_not_allowed");
}

TEST_P(MalformedTest, RepliesCarryARequestId) {
    httplib::Client c("127.0.0.1", server->port());
    auto given = c.Get(routes::kHealth, {{"X-Request-Id", "client-42"}});
    // An httplib result is empty when the request itself failed, so it must be checked before it
    // is dereferenced.
    ASSERT_TRUE(given);
    EXPECT_EQ(given->get_header_value("X-Request-Id"), "client-42");
    auto made = c.Get(routes::kHealth, {{"X-Request-Id", "bad id\n"}});
    ASSERT_TRUE(made);
    EXPECT_FALSE(made->get_header_value("X-Request-Id").empty());
    EXPECT_NE(made->get_header_value("X-Request-Id"), "bad id\n");
}

TEST_P(MalformedTest, BadFieldValuesAreRefusedClearly) {
    auto p = server->login("p");
    Reply longId = server->post(
        routes::kLogin,
        {{"titleId", kTitle}, {"identityId", std::string(200, 'x')}, {"createAccount", true}});
    EXPECT_EQ(longId.code(), "invalid_request");
    // createAccount is left out, yet the expected code is about the form of the id and not about
    // an account that does not exist.
    Reply spaceId = server->post(routes::kLogin, {{"titleId", kTitle}, {"identityId", "a b"}});
    EXPECT_EQ(spaceId.code(), "invalid_request");
    Reply kind = server->post(routes::kLinkIdentity,
                              {{"identityKind", "email"}, {"identityId", "x"}}, p.sessionTicket);
    EXPECT_EQ(kind.code(), "invalid_request");
    // Only the word "identity" is required, so the message can be reworded as long as it still
    // names the field.
    EXPECT_NE(kind.json["error"]["message"].get<std::string>().find("identity"), std::string::npos);
    // An empty list counts as a bad request, not as an update with nothing to do.
    Reply noStats =
        server->post(routes::kUpdateStatistics, {{"statistics", Json::array()}}, p.sessionTicket);
    EXPECT_EQ(noStats.code(), "invalid_request");
}

TEST_P(MalformedTest, ClientsOverTheRateLimitGet429) {
    // The old server must go first. Assigning directly would construct the new one while the old
    // one was still running on the same store.
    server.reset();
    server = std::make_unique<TestServer>(store->url(), [](runtime::Settings& s) {
        s.http.rateLimitPerSecond = 0.001;  // no refill within the test
        s.http.rateLimitBurst = 5;
    });
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(server->get(routes::kHealth).status, 200) << i;
    // The burst of 5 is used up by the loop, and at 0.001 per second a whole new request would
    // take 1000 seconds to earn, so the sixth is refused. Health checks count against the limit
    // like other requests.
    Reply limited = server->get(routes::kHealth);
    EXPECT_EQ(limited.status, 429);
    EXPECT_EQ(limited.code(), "rate_limited");
}

ZOO_ON_BOTH_STORES(MalformedTest);

}  // namespace
}  // namespace server::testing

// The social-network link of an account and the social-network stand-in.
#include "tests/server/support/store_param.h"

namespace server::testing {
namespace {

using protocol::Json;
namespace routes = protocol::routes;

class SocialTest : public StoreTest {};

// Follows one user through the whole path: sign-in yields a code, the code is exchanged for a
// token, and the token then reads the profile and the friend list.
TEST_P(SocialTest, ConsentLoginMeAndFriendsWhoPlay) {
    const std::string ann = server->socialUser("Ann");
    const std::string bob = server->socialUser("Bob");
    const std::string cat = server->socialUser("Cat");
    ASSERT_EQ(server->admin(routes::kAdminAddSocialFriend, {{"userId", ann}, {"friendUserId", bob}})
                  .status,
              200);
    ASSERT_EQ(server->admin(routes::kAdminAddSocialFriend, {{"userId", ann}, {"friendUserId", cat}})
                  .status,
              200);

    Reply users = server->admin(routes::kAdminListSocialUsers, Json::object());
    ASSERT_EQ(users.status, 200);
    // The exact count holds only if the store has no social users when the test starts.
    EXPECT_EQ(users.json["data"].size(), 3u);

    const auto in = server->signIn(ann, kSocialPassword);
    ASSERT_EQ(in.status, 302) << in.page;
    // The code and the verifier come from the same sign-in and have to be handed over as a pair.
    Reply grant = server->exchange(in.code, in.verifier);
    ASSERT_EQ(grant.status, 200) << grant.raw;
    auto token = grant.json["access_token"].get<std::string>();
    EXPECT_EQ(grant.json["user_id"], ann);
    EXPECT_EQ(grant.json["token_type"], "Bearer");
    EXPECT_GT(grant.json["expires_in"].get<std::int64_t>(), 0);

    Reply me = server->social(routes::kSocialMe, token);
    ASSERT_EQ(me.status, 200);
    EXPECT_EQ(me.json["name"], "Ann");
    // The picture address is absolute and contains the port of this test server, so it has to be
    // built at run time.
    EXPECT_EQ(me.json["pictureUrl"],
              "http://127.0.0.1:" + std::to_string(server->port()) + "/social/" + ann + "/picture");

    // Nobody plays yet; then Bob links a game account.
    EXPECT_EQ(server->social(routes::kSocialFriends, token).json["data"].size(), 0u);
    auto bobGame = server->login("bob-phone");
    // Two credentials meet in this call: the session ticket says which game account is meant, the
    // access token which social user it gets linked to.
    ASSERT_EQ(server
                  ->post(routes::kLinkSocial, {{"accessToken", server->socialToken(bob)}},
                         bobGame.sessionTicket)
                  .status,
              200);
    Reply friends = server->social(routes::kSocialFriends, token);
    ASSERT_EQ(friends.json["data"].size(), 1u);
    EXPECT_EQ(friends.json["data"][0]["id"], bob);

    // A failed sign-in is not an error status: 302 means success, and 200 means the form was shown
    // again.
    EXPECT_EQ(server->signIn("123", kSocialPassword).status, 200) << "no such user: the form again";
}

TEST_P(SocialTest, ACodeExpiresAfterTwoMinutes) {
    const std::string ann = server->socialUser("Ann");
    const auto late = server->signIn(ann, kSocialPassword);
    ASSERT_FALSE(late.code.empty()) << late.page;
    // Two codes are issued at the same clock time, one for each side of the limit. Exchanging a
    // single code twice would not tell expiry from a code already used.
    const auto inTime = server->signIn(ann, kSocialPassword);
    server->clock.advance(119'000);
    EXPECT_EQ(server->exchange(inTime.code, inTime.verifier).status, 200);
    // The clock counts milliseconds, so 119'000 plus 1'000 makes exactly 120 seconds. A code of
    // that age is already refused, which means the limit itself is outside the valid range.
    server->clock.advance(1'000);
    Reply expired = server->exchange(late.code, late.verifier);
    EXPECT_EQ(expired.status, 400);
    // The whole body is compared: here "error" is a plain string, as OAuth clients expect, and not
    // the object with a message that the game routes return.
    EXPECT_EQ(expired.json, Json({{"error", "invalid_grant"}}));
}

TEST_P(SocialTest, LinkSocialVerifiesTheTokenAndForceMovesTheLink) {
    const std::string user = server->socialUser("Dee");
    const std::string token = server->socialToken(user);
    auto a = server->login("a");
    auto b = server->login("b");

    Reply bad =
        server->post(routes::kLinkSocial, {{"accessToken", "not-a-token"}}, a.sessionTicket);
    EXPECT_EQ(bad.status, 401);
    EXPECT_EQ(bad.code(), "invalid_social_token");

    Reply linked = server->post(routes::kLinkSocial, {{"accessToken", token}}, a.sessionTicket);
    ASSERT_EQ(linked.status, 200) << linked.raw;
    EXPECT_EQ(linked.json["socialUserId"], user);
    EXPECT_EQ(linked.json["socialName"], "Dee");

    // A valid token alone does not take a link away from another account. The caller gets 409 and
    // has to repeat the request with forceLink.
    Reply elsewhere = server->post(routes::kLinkSocial, {{"accessToken", token}}, b.sessionTicket);
    EXPECT_EQ(elsewhere.status, 409);
    EXPECT_EQ(elsewhere.code(), "social_linked_elsewhere");
    Reply forced = server->post(routes::kLinkSocial, {{"accessToken", token}, {"forceLink", true}},
                                b.sessionTicket);
    EXPECT_EQ(forced.status, 200);
    // Forcing moves the link and does not copy it: account a must lose the "social" key
    // altogether.
    EXPECT_FALSE(server->post(routes::kAccountInfo, Json::object(), a.sessionTicket)
                     .json.contains("social"));
    EXPECT_EQ(
        server->post(routes::kAccountInfo, Json::object(), b.sessionTicket).json["social"]["name"],
        "Dee");

    // An expired social token no longer links.
    server->clock.advance(61LL * 24 * 3600 * 1000);
    // This account logs in after the jump, so its ticket is new and only the social token is old.
    // The same token linked without trouble earlier in the test.
    auto c = server->login("c");
    EXPECT_EQ(server->post(routes::kLinkSocial, {{"accessToken", token}}, c.sessionTicket).code(),
              "invalid_social_token");
}

TEST_P(SocialTest, PicturesAreStableSvgAvatars) {
    // The name carries markup on purpose, because the SVG is built for a user whose name could
    // otherwise end up in it as a live tag.
    const std::string user = server->socialUser("eve <script>");
    Reply pic = server->get("/social/" + user + "/picture?type=square&width=512&height=512");
    ASSERT_EQ(pic.status, 200);
    EXPECT_EQ(pic.raw.rfind("<svg", 0), 0u);
    // Just the first letter is drawn, in upper case: "eve <script>" becomes "E".
    EXPECT_NE(pic.raw.find(">E</text>"), std::string::npos);
    EXPECT_EQ(pic.raw.find("<script>"), std::string::npos);
    // Without the query the bytes must be identical, so the requested type and size do not change
    // the image and drawing it twice gives the same result.
    EXPECT_EQ(server->get("/social/" + user + "/picture").raw, pic.raw);
    EXPECT_EQ(server->get("/social/999999/picture").status, 404);
}

TEST_P(SocialTest, AppRequestsSharesAndScoresAreStored) {
    const std::string a = server->socialUser("Ali");
    const std::string b = server->socialUser("Bea");
    const std::string stranger = server->socialUser("Zed");
    // The friendship has to exist before the app request below, since requests to people who are
    // not friends are refused.
    server->admin(routes::kAdminAddSocialFriend, {{"userId", a}, {"friendUserId", b}});
    const std::string token = server->socialToken(a);
    Json req{{"message", "Hey! Come and play this awesome game!"},
             {"title", "Zoomaloo!"},
             {"to", Json::array({b})}};
    Reply r = server->social(routes::kSocialAppRequests, token, &req);
    ASSERT_EQ(r.status, 200) << r.raw;
    EXPECT_FALSE(r.json["requestId"].get<std::string>().empty());
    Json toStranger{{"message", "hi"}, {"to", Json::array({stranger})}};
    EXPECT_EQ(server->social(routes::kSocialAppRequests, token, &toStranger).code(), "forbidden");

    Json share{{"url", "https://studio.example/zoomaloo"},
               {"title", "Check it out!"},
               {"description", "Good programming tutorials lol!"},
               {"imageUrl", "https://studio.example/logo.png"}};
    Reply s = server->social(routes::kSocialShare, token, &share);
    ASSERT_EQ(s.status, 200) << s.raw;
    Json score{{"score", 1234}};
    EXPECT_EQ(server->social(routes::kSocialScores, token, &score).status, 200);

    // The replies only say that a call was accepted, so the rows are counted in the database
    // itself. The table name is joined into the SQL text, which is fine only for the fixed names
    // passed below. COUNT(*) yields a row even for an empty table, so column 0 can be read without
    // a check.
    auto count = [&](const char* table) {
        return server->context().db.read([&](storage::Connection& c) {
            storage::Row row;
            c.queryOne(std::string("SELECT COUNT(*) FROM ") + table, {}, row);
            return row.integer(0);
        });
    };
    // Two requests were sent but one row is expected: the one to the stranger must be refused
    // before anything is stored.
    EXPECT_EQ(count("social_app_requests"), 1);
    EXPECT_EQ(count("social_shares"), 1);
    EXPECT_EQ(count("social_scores"), 1);

    EXPECT_EQ(server->social(routes::kSocialShare, "", &share).status, 401);
    EXPECT_EQ(server->social(routes::kSocialMe, "bogus").code(), "invalid_social_token");
}

ZOO_ON_BOTH_STORES(SocialTest);

}  // namespace
}  // namespace server::testing

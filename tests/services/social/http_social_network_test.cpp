// The social-network client against the stand-in inside a real zoomaloo-server, and the friends
// leaderboards that the social link makes visible to the backend client.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "protocol/protocol.h"
#include "services/social/http_social_network.h"
#include "tests/services/backend/support/backend_fixture.h"

namespace services {
namespace {

using Users = std::vector<protocol::SocialUser>;
using Board = std::vector<protocol::LeaderboardEntry>;

// Fixture for tests that need both sides of the social link. Users are created and befriended
// through admin calls, consent() logs a social client in as one of them, and linkedPlayer() ties
// such a login to a backend account. Each network() call builds a new client, so a test that has
// linked players still has to log in on its own client.
class HttpSocial : public testing::ServerTest {
  protected:
    std::unique_ptr<HttpSocialNetwork> network() {
        return std::make_unique<HttpSocialNetwork>(endpoint(), queue_);
    }

    // A test user of the stand-in, made through the admin route.
    protocol::SocialUser createUser(const std::string& name) {
        protocol::CreateSocialUserRequest request{name};
        std::string reply;
        // EXPECT is used because the ASSERT macros return without a value and cannot stand in a
        // function that returns one. The reply is shown on failure, and parsing goes on
        // regardless.
        EXPECT_EQ(server_->admin(protocol::routes::kAdminCreateSocialUser,
                                 protocol::toBody(request), &reply),
                  200)
            << reply;
        return protocol::parseBody<protocol::SocialUser>(reply);
    }

    // One request makes the friendship; the tests then look at it from the side of `a`.
    void befriend(const protocol::SocialUser& a, const protocol::SocialUser& b) {
        protocol::AddSocialFriendRequest request{a.id, b.id};
        EXPECT_EQ(
            server_->admin(protocol::routes::kAdminAddSocialFriend, protocol::toBody(request)),
            200);
    }

    // Plays the part of a user who accepted the dialog and picked `userId`, and returns the
    // outcome of the login. Rejected ids come back as an error for the caller to check.
    BackendResult<SocialLoginResult> consent(SocialNetwork& social, const std::string& userId) {
        SocialConsent answer;
        answer.accepted = true;
        answer.userId = userId;
        return run<SocialLoginResult>([&](auto done) { social.login(answer, std::move(done)); });
    }

    // A game install: a backend account with a name and a best score, linked to `user`.
    std::unique_ptr<HttpBackendService> linkedPlayer(const protocol::SocialUser& user, int best,
                                                     std::string* accountId) {
        // The device name is built from the social id, so different users get different devices.
        auto backend = player("device-" + user.id, accountId);
        // This client lives only inside the helper. Its token is needed just for the link call,
        // and the backend client is what the caller keeps.
        auto social = network();
        auto login = consent(*social, user.id);
        EXPECT_TRUE(login.ok());
        auto link = run<protocol::LinkSocialResponse>([&](auto done) {
            // With force set, a link that the social user already has to another account does not
            // make this fail.
            backend->linkSocial(login.value().accessToken, true, std::move(done));
        });
        EXPECT_TRUE(link.ok()) << link.error().describe();
        EXPECT_TRUE(run<std::string>([&](auto done) {
                        // The leaderboard test later finds this name in the entries.
                        backend->updateDisplayName(user.name, std::move(done));
                    }).ok());
        EXPECT_TRUE(
            run<std::vector<protocol::StatisticValue>>([&](auto done) {
                // The boards in these tests are asked for by this same statistic, so `best`
                // decides the player's rank.
                backend->updateStatistics({{protocol::kStatTotalFans, best}}, std::move(done));
            }).ok());
        return backend;
    }
};

// Declining is a normal outcome, not an error: the result is ok() with `cancelled` set and an
// empty token. Code that uses the token therefore has to check `cancelled` as well as ok().
TEST_F(HttpSocial, DeclinedConsentIsACancelledLoginAndSendsNothing) {
    auto social = network();
    SocialConsent declined;
    declined.accepted = false;
    auto result =
        run<SocialLoginResult>([&](auto done) { social->login(declined, std::move(done)); });
    ASSERT_TRUE(result.ok());
    EXPECT_TRUE(result.value().cancelled);
    EXPECT_TRUE(result.value().accessToken.empty());
    EXPECT_FALSE(social->loggedIn());
}

// Asks me() three times on one client, before login, after login and after logout, to show that
// the answer follows the login state.
TEST_F(HttpSocial, LoginAsAChosenTestUserGivesTokenAndGraph) {
    const auto ada = createUser("Ada");
    auto social = network();
    // The list of test users is available before any login, since a user has to be chosen from it
    // first.
    auto users = run<Users>([&](auto done) { social->testUsers(std::move(done)); });
    ASSERT_TRUE(users.ok()) << users.error().describe();
    // Looks for Ada by id anywhere in the list, so other users and their order do not matter.
    ASSERT_TRUE(std::any_of(users.value().begin(), users.value().end(),
                            [&](const auto& u) { return u.id == ada.id; }));

    auto before = run<protocol::SocialUser>([&](auto done) { social->me(std::move(done)); });
    ASSERT_FALSE(before.ok());
    EXPECT_EQ(before.error().kind, BackendErrorKind::NotLoggedIn);

    auto login = consent(*social, ada.id);
    // ASSERT stops the test here, because the lines below read value(), which is only meaningful
    // for a successful result.
    ASSERT_TRUE(login.ok()) << login.error().describe();
    EXPECT_FALSE(login.value().cancelled);
    EXPECT_FALSE(login.value().accessToken.empty());
    EXPECT_EQ(login.value().userId, ada.id);
    EXPECT_TRUE(social->loggedIn());
    EXPECT_EQ(social->userId(), ada.id);

    auto me = run<protocol::SocialUser>([&](auto done) { social->me(std::move(done)); });
    ASSERT_TRUE(me.ok()) << me.error().describe();
    EXPECT_EQ(me.value().name, "Ada");

    // Logout takes no callback; its effect is expected as soon as the call returns.
    social->logout();
    EXPECT_FALSE(social->loggedIn());
    auto after = run<protocol::SocialUser>([&](auto done) { social->me(std::move(done)); });
    ASSERT_FALSE(after.ok());
    EXPECT_EQ(after.error().kind, BackendErrorKind::NotLoggedIn);
}

// Separates two kinds of refusal: a well-formed id that nobody has gives NotFound, while an id
// with spaces and punctuation gives InvalidRequest.
TEST_F(HttpSocial, UnknownOrMalformedTestUserIsRejected) {
    const std::vector<std::pair<std::string, protocol::ErrorCode>> cases{
        {"nosuchuser42", protocol::ErrorCode::NotFound},
        {"not a user id!", protocol::ErrorCode::InvalidRequest},
    };
    for (const auto& [userId, code] : cases) {
        // A new client for each case keeps the loggedIn() check independent of the case before.
        auto social = network();
        auto login = consent(*social, userId);
        ASSERT_FALSE(login.ok()) << userId;
        EXPECT_TRUE(login.error().rejectedWith(code)) << userId << ": " << login.error().describe();
        EXPECT_FALSE(social->loggedIn());
    }
}

TEST_F(HttpSocial, PictureIsFetchedAsBytes) {
    const auto ada = createUser("Ada");
    auto social = network();
    // No login comes before this: both building the address and fetching the picture work for a
    // client that is logged out.
    const std::string address = social->pictureAddress(ada.id);
    EXPECT_NE(address.find("/social/" + ada.id + "/picture?type=square&width=512&height=512"),
              std::string::npos);
    // The address built by the client and the one the server put in the user record must both lead
    // to an image.
    for (const std::string& where : {address, ada.pictureUrl}) {
        auto picture =
            run<Picture>([&](auto done) { social->fetchPicture(where, std::move(done)); });
        ASSERT_TRUE(picture.ok()) << where << ": " << picture.error().describe();
        EXPECT_FALSE(picture.value().bytes.empty());
        EXPECT_NE(picture.value().contentType.find("image/"), std::string::npos);
    }
    // A foreign address is reported through the callback as an ordinary NetworkDown error, so
    // callers need no special case for it.
    auto foreign = run<Picture>(
        [&](auto done) { social->fetchPicture("http://203.0.113.9/p.png", std::move(done)); });
    ASSERT_FALSE(foreign.ok()) << "no host but the game's server is ever contacted";
    EXPECT_EQ(foreign.error().kind, BackendErrorKind::NetworkDown);
}

TEST_F(HttpSocial, AppRequestShareAndScoreAreStored) {
    const auto ada = createUser("Ada");
    const auto bea = createUser("Bea");
    befriend(ada, bea);
    auto social = network();
    // The request, the share and the score below are all sent under this login.
    ASSERT_TRUE(consent(*social, ada.id).ok());

    protocol::SocialAppRequest request{
        "Hey! Come and play this awesome game!", "Zoomaloo!", {bea.id}};
    auto sent = run<protocol::SocialAppRequestResponse>(
        [&](auto done) { social->appRequest(request, std::move(done)); });
    ASSERT_TRUE(sent.ok()) << sent.error().describe();
    EXPECT_FALSE(sent.value().requestId.empty());
    // The response repeats the recipients, here exactly one.
    EXPECT_EQ(sent.value().to, std::vector<std::string>{bea.id});

    protocol::SocialShareRequest share{"https://zoomaloo.example/", "Check it out!",
                                       "Good programming tutorials lol!",
                                       "https://zoomaloo.example/logo.png"};
    // A successful share hands back a text that must not be empty, whereas the score call below
    // only reports success.
    auto posted = run<std::string>([&](auto done) { social->shareLink(share, std::move(done)); });
    ASSERT_TRUE(posted.ok()) << posted.error().describe();
    EXPECT_FALSE(posted.value().empty());

    EXPECT_TRUE(run<Done>([&](auto done) { social->postScore(4200, std::move(done)); }).ok());
}

// Ada has three friends, of whom Bea and Cal have linked the game. With scores of 1500 for Ada,
// 2500 for Bea and 900 for Cal, her board must read Bea, Ada, Cal. Dan has no linked account and
// the stranger no friendship, so neither may appear.
TEST_F(HttpSocial, FriendsWhoPlayAndFriendsBoardsFollowTheSocialLink) {
    const auto ada = createUser("Ada");
    const auto bea = createUser("Bea");
    const auto cal = createUser("Cal");
    const auto dan = createUser("Dan");  // a friend who never linked the game
    befriend(ada, bea);
    befriend(ada, cal);
    befriend(ada, dan);
    std::string adaId, beaId, calId;
    auto adaGame = linkedPlayer(ada, 1500, &adaId);
    auto beaGame = linkedPlayer(bea, 2500, &beaId);
    auto calGame = linkedPlayer(cal, 900, &calId);
    auto stranger = player("device-stranger");  // not a friend: never on Ada's board
    ASSERT_TRUE(
        run<std::vector<protocol::StatisticValue>>([&](auto done) {
            // This score beats all the others, so a board that did not filter by friendship would
            // show the stranger in first place.
            stranger->updateStatistics({{protocol::kStatTotalFans, 99999}}, std::move(done));
        }).ok());

    auto social = network();
    // The logins inside linkedPlayer() belonged to other clients, so this one needs its own.
    ASSERT_TRUE(consent(*social, ada.id).ok());
    auto friends = run<Users>([&](auto done) { social->friendsWhoPlay(std::move(done)); });
    ASSERT_TRUE(friends.ok()) << friends.error().describe();
    std::vector<std::string> names;
    for (const auto& f : friends.value())
        names.push_back(f.name);
    // Sorting makes the comparison independent of the order in which the friends arrive.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Bea", "Cal"}));

    auto info = run<protocol::AccountInfoResponse>(
        [&](auto done) { adaGame->getAccountInfo(std::move(done)); });
    ASSERT_TRUE(info.ok());
    ASSERT_TRUE(info.value().social.has_value()) << "the logout reads this to unlink social too";
    EXPECT_EQ(info.value().social->userId, ada.id);

    auto top = run<Board>([&](auto done) {
        adaGame->getFriendsLeaderboard(protocol::kStatTotalFans, 0, 50, std::move(done));
    });
    ASSERT_TRUE(top.ok()) << top.error().describe();
    // The size is asserted first because the entries are then read by index.
    ASSERT_EQ(top.value().size(), 3u);
    EXPECT_EQ(top.value()[0].accountId, beaId);
    EXPECT_EQ(top.value()[1].accountId, adaId);
    // Positions count from 0: Ada is second and has position 1.
    EXPECT_EQ(top.value()[1].position, 1);
    EXPECT_EQ(top.value()[2].accountId, calId);

    auto around = run<Board>([&](auto done) {
        // 100 is far more than the three entries on the board, so the view around Ada must still
        // hold all of them, with Bea first and Ada in the middle.
        adaGame->getFriendsLeaderboardAroundPlayer(protocol::kStatTotalFans, 100, std::move(done));
    });
    ASSERT_TRUE(around.ok()) << around.error().describe();
    ASSERT_EQ(around.value().size(), 3u);
    EXPECT_EQ(around.value()[1].displayName, "Ada");
    EXPECT_EQ(around.value()[0].value, 2500);

    // After the social unlink Ada's friends board is hers alone.
    ASSERT_TRUE(run<Done>([&](auto done) { adaGame->unlinkSocial(std::move(done)); }).ok());
    // The friendships themselves were not touched; only the link of Ada's account is gone, and
    // that is enough to drop Bea and Cal from her board.
    auto alone = run<Board>([&](auto done) {
        adaGame->getFriendsLeaderboard(protocol::kStatTotalFans, 0, 50, std::move(done));
    });
    ASSERT_TRUE(alone.ok());
    ASSERT_EQ(alone.value().size(), 1u);
    EXPECT_EQ(alone.value()[0].accountId, adaId);
}

// Two accounts compete for one social user: the first link succeeds without force, the second is
// refused without it and accepted with it.
TEST_F(HttpSocial, SecondLinkOfTheSameSocialUserNeedsForce) {
    const auto ada = createUser("Ada");
    auto social = network();
    // This one login supplies the token for all three link attempts, so they differ only in
    // account and force.
    auto login = consent(*social, ada.id);
    ASSERT_TRUE(login.ok());
    auto first = player("device-first");
    auto second = player("device-second");
    ASSERT_TRUE(run<protocol::LinkSocialResponse>([&](auto done) {
                    first->linkSocial(login.value().accessToken, false, std::move(done));
                }).ok());
    auto refused = run<protocol::LinkSocialResponse>(
        [&](auto done) { second->linkSocial(login.value().accessToken, false, std::move(done)); });
    ASSERT_FALSE(refused.ok());
    // The specific code lets a caller tell this conflict from other failures and repeat the call
    // with force.
    EXPECT_TRUE(refused.error().rejectedWith(protocol::ErrorCode::SocialLinkedElsewhere))
        << refused.error().describe();
    auto forced = run<protocol::LinkSocialResponse>(
        [&](auto done) { second->linkSocial(login.value().accessToken, true, std::move(done)); });
    ASSERT_TRUE(forced.ok()) << forced.error().describe();
    EXPECT_EQ(forced.value().socialUserId, ada.id);

    // Force overrides only an existing link: a token that the server does not accept is still
    // rejected.
    auto badToken = run<protocol::LinkSocialResponse>(
        [&](auto done) { second->linkSocial("not-a-token", true, std::move(done)); });
    ASSERT_FALSE(badToken.ok());
    EXPECT_TRUE(badToken.error().rejectedWith(protocol::ErrorCode::InvalidSocialToken));
}

}  // namespace
}  // namespace services

// The social-network client against the stand-in inside a real zoomaloo-server, and the friends
// leaderboards that the social link makes visible to the backend client.
#include <gtest/gtest.h>

#include <unistd.h>

#include <httplib.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "protocol/protocol.h"
#include "services/social/http_social_network.h"
#include "tests/services/backend/support/backend_fixture.h"
#include "tests/services/backend/support/consent_browser.h"

namespace services {
namespace {

using Users = std::vector<protocol::SocialUser>;
using Board = std::vector<protocol::LeaderboardEntry>;

// Default in both createUser and consent, so a login succeeds unless a test passes another
// password.
constexpr const char* kPassword = "correct horse battery";

class HttpSocial : public testing::ServerTest {
  protected:
    [[nodiscard]] std::vector<std::string> serverArgs() const override {
        return {"--social-stand-in"};
    }

    void SetUp() override {
        ServerTest::SetUp();
        // A skip in the base SetUp returns from that function alone, so this one has to stop by
        // itself before it uses server_.
        if (IsSkipped()) return;
        // The desktop consent login is the stand-in's; an older server has none.
        httplib::Client probe("127.0.0.1", server_->port());
        // No answer or a 404 means the route is missing. Any other status counts as present, even
        // an error about the parameters this probe leaves out.
        auto page = probe.Get("/social/oauth/authorize");
        if (!page || page->status == 404)
            GTEST_SKIP() << "this zoomaloo-server has no consent login yet";
    }

    // A client whose "system browser" is the consent browser stand-in.
    std::unique_ptr<HttpSocialNetwork> network() {
        // No dataDir is set here; the test of the remembered login builds its own config for that
        // reason.
        HttpSocialNetwork::Config config;
        config.endpoint = endpoint();
        config.openBrowser = [this](const std::string& address) { browser_.visit(address); };
        config.loginTimeout = std::chrono::seconds(10);
        return std::make_unique<HttpSocialNetwork>(std::move(config), queue_);
    }

    // A test user of the stand-in with a password, made through the admin route.
    protocol::SocialUser createUser(const std::string& name) {
        const protocol::Json request{{"name", name}, {"password", kPassword}};
        std::string reply;
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value. A failed call is therefore reported and the reply is still parsed.
        EXPECT_EQ(server_->admin(protocol::routes::kAdminCreateSocialUser, request.dump(), &reply),
                  200)
            << reply;
        return protocol::parseBody<protocol::SocialUser>(reply);
    }

    void befriend(const protocol::SocialUser& a, const protocol::SocialUser& b) {
        // The tests look at the friendship from the side of `a`, so one call per pair is enough
        // for them.
        protocol::AddSocialFriendRequest request{a.id, b.id};
        EXPECT_EQ(
            server_->admin(protocol::routes::kAdminAddSocialFriend, protocol::toBody(request)),
            200);
    }

    // The player logs in as `userId` in the browser and presses `decision`.
    BackendResult<SocialLoginResult> consent(SocialNetwork& social, const std::string& userId,
                                             const std::string& password = kPassword,
                                             const std::string& decision = "allow") {
        // The answers must be in place before login() starts, since the visit happens during the
        // login. They stay set afterwards, so a later login through browser_ that does not set
        // them reuses them.
        browser_.userId = userId;
        browser_.password = password;
        browser_.decision = decision;
        return run<SocialLoginResult>([&](auto done) { social.login(std::move(done)); });
    }

    // Shared by the clients of one test. After a visit it also holds what the browser saw, such as
    // formStatus and location.
    testing::ConsentBrowser browser_;

    // A game install: a backend account with a name and a best score, linked to `user`.
    std::unique_ptr<HttpBackendService> linkedPlayer(const protocol::SocialUser& user, int best,
                                                     std::string* accountId) {
        // The device name contains the social user's id, so different users get different backend
        // accounts.
        auto backend = player("device-" + user.id, accountId);
        auto social = network();
        auto login = consent(*social, user.id);
        EXPECT_TRUE(login.ok());
        auto link = run<protocol::LinkSocialResponse>([&](auto done) {
            // The `true` forces the link, so it also succeeds when the social user is already
            // linked to another account.
            backend->linkSocial(login.value().accessToken, true, std::move(done));
        });
        EXPECT_TRUE(link.ok()) << link.error().describe();
        EXPECT_TRUE(run<std::string>([&](auto done) {
                        backend->updateDisplayName(user.name, std::move(done));
                    }).ok());
        EXPECT_TRUE(
            run<std::vector<protocol::StatisticValue>>([&](auto done) {
                // This statistic is the one the friends leaderboards are read by.
                backend->updateStatistics({{protocol::kStatTotalFans, best}}, std::move(done));
            }).ok());
        // The social client ends with this function. The link does not depend on it, because it is
        // kept with the backend account on the server.
        return backend;
    }
};

// Declining is an answer and not a failure: the result is ok with cancelled set, and the token is
// empty.
TEST_F(HttpSocial, DeclinedConsentIsACancelledLoginAndSendsNothing) {
    const auto ada = createUser("Ada");
    auto social = network();
    auto result = consent(*social, ada.id, kPassword, "deny");
    ASSERT_TRUE(result.ok()) << result.error().describe();
    EXPECT_TRUE(result.value().cancelled);
    EXPECT_TRUE(result.value().accessToken.empty());
    EXPECT_FALSE(social->loggedIn());
    // The form answers with a redirect whose address carries the refusal, which is how the client
    // learns of it.
    EXPECT_EQ(browser_.formStatus, 302);
    EXPECT_NE(browser_.location.find("error=access_denied"), std::string::npos);
}

TEST_F(HttpSocial, LoginInTheBrowserGivesTokenAndGraphAndIsRemembered) {
    const auto ada = createUser("Ada");
    const auto dir = std::filesystem::temp_directory_path() /
                     ("zoo-social-remember-" + std::to_string(::getpid()));
    // Removes what an earlier run with the same process id may have left; a stored login would
    // break the NotLoggedIn check below.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    HttpSocialNetwork::Config config;
    config.endpoint = endpoint();
    config.dataDir = dir;
    config.openBrowser = [this](const std::string& address) { browser_.visit(address); };
    // The config is copied and not moved, because a second client is built from it further down.
    auto social = std::make_unique<HttpSocialNetwork>(config, queue_);

    auto before = run<protocol::SocialUser>([&](auto done) { social->me(std::move(done)); });
    ASSERT_FALSE(before.ok());
    EXPECT_EQ(before.error().kind, BackendErrorKind::NotLoggedIn);

    auto login = consent(*social, ada.id);
    ASSERT_TRUE(login.ok()) << login.error().describe();
    EXPECT_FALSE(login.value().cancelled);
    EXPECT_FALSE(login.value().accessToken.empty());
    EXPECT_EQ(login.value().userId, ada.id);
    EXPECT_EQ(browser_.redirectStatus, 200);
    EXPECT_TRUE(social->loggedIn());

    auto me = run<protocol::SocialUser>([&](auto done) { social->me(std::move(done)); });
    ASSERT_TRUE(me.ok()) << me.error().describe();
    EXPECT_EQ(me.value().name, "Ada");

    // The next start finds the login in a file only this user may read.
    const auto file = dir / "social-login";
    ASSERT_TRUE(std::filesystem::exists(file));
    // Masking with perms::all leaves the nine read, write and execute bits, so the comparison
    // demands exactly 0600: any right for group or others fails.
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // A second client on the same dataDir plays the next start. It never calls login(), so its
    // login must come from the file.
    auto next = std::make_unique<HttpSocialNetwork>(config, queue_);
    EXPECT_TRUE(next->loggedIn());
    EXPECT_EQ(next->userId(), ada.id);

    next->logout();
    EXPECT_FALSE(next->loggedIn());
    // Logout has to delete the file too, or the next start would be logged in again.
    EXPECT_FALSE(std::filesystem::exists(file));
    auto after = run<protocol::SocialUser>([&](auto done) { next->me(std::move(done)); });
    ASSERT_FALSE(after.ok());
    EXPECT_EQ(after.error().kind, BackendErrorKind::NotLoggedIn);
    std::filesystem::remove_all(dir);
}

TEST_F(HttpSocial, AWrongPasswordGetsNoCodeAndTheLoginTimesOut) {
    const auto ada = createUser("Ada");
    HttpSocialNetwork::Config config;
    config.endpoint = endpoint();
    config.openBrowser = [this](const std::string& address) { browser_.visit(address); };
    // Kept short because this test waits for it to run out: without a redirect nothing else ends
    // the login.
    config.loginTimeout = std::chrono::milliseconds(300);
    auto social = std::make_unique<HttpSocialNetwork>(config, queue_);
    auto login = consent(*social, ada.id, "wrong password");
    ASSERT_FALSE(login.ok());
    EXPECT_EQ(login.error().kind, BackendErrorKind::TimedOut);
    EXPECT_EQ(browser_.formStatus, 200);  // the page again, no redirect
    EXPECT_NE(browser_.pageBody.find("Wrong user or password"), std::string::npos);
    EXPECT_FALSE(social->loggedIn());
}

TEST_F(HttpSocial, AForgedRedirectWithAnotherStateIsIgnored) {
    const auto ada = createUser("Ada");
    auto social = network();
    std::string forgedStatus;
    // Set by hand because this test calls login() directly instead of going through consent().
    browser_.userId = ada.id;
    browser_.password = kPassword;
    HttpSocialNetwork::Config config;
    config.endpoint = endpoint();
    config.loginTimeout = std::chrono::seconds(10);
    // Both requests are made inside openBrowser because the redirect address is known only from
    // the login address passed in. The forged one goes first, so the client has to refuse it and
    // still be waiting when the real one arrives.
    config.openBrowser = [&](const std::string& address) {
        // Another page answers the loopback port first, with a code of its own.
        const auto at = address.find("redirect_uri=");
        // 13 is the length of "redirect_uri=". If no '&' follows, find gives npos and the
        // oversized count makes substr run to the end of the address.
        std::string redirect = address.substr(at + 13, address.find('&', at) - at - 13);
        for (std::string::size_type p; (p = redirect.find("%3A")) != std::string::npos;)
            redirect.replace(p, 3, ":");
        for (std::string::size_type p; (p = redirect.find("%2F")) != std::string::npos;)
            redirect.replace(p, 3, "/");
        const auto hostStart = redirect.find("//") + 2;
        const auto pathStart = redirect.find('/', hostStart);
        const std::string hostPort = redirect.substr(hostStart, pathStart - hostStart);
        httplib::Client attacker(hostPort.substr(0, hostPort.find(':')),
                                 std::stoi(hostPort.substr(hostPort.find(':') + 1)));
        // The path is right but the state is not the one the client put into its login address,
        // and that alone must make it answer 400.
        auto r = attacker.Get(redirect.substr(pathStart) + "?code=forged&state=guess");
        forgedStatus = r ? std::to_string(r->status) : "none";
        browser_.visit(address);
    };
    auto forgedClient = std::make_unique<HttpSocialNetwork>(config, queue_);
    auto login = run<SocialLoginResult>([&](auto done) { forgedClient->login(std::move(done)); });
    EXPECT_EQ(forgedStatus, "400");
    ASSERT_TRUE(login.ok()) << login.error().describe();
    // The login still ends with Ada's id, so the refused request neither finished nor aborted it.
    EXPECT_EQ(login.value().userId, ada.id);
}

// No login takes place here: pictures are fetched without a token from the player.
TEST_F(HttpSocial, PictureIsFetchedAsBytes) {
    const auto ada = createUser("Ada");
    auto social = network();
    const std::string address = social->pictureAddress(ada.id);
    EXPECT_NE(address.find("/social/" + ada.id + "/picture?type=square&width=512&height=512"),
              std::string::npos);
    // Both the address the client builds and the one the server put into the user record must lead
    // to an image.
    for (const std::string& where : {address, ada.pictureUrl}) {
        auto picture =
            run<Picture>([&](auto done) { social->fetchPicture(where, std::move(done)); });
        ASSERT_TRUE(picture.ok()) << where << ": " << picture.error().describe();
        EXPECT_FALSE(picture.value().bytes.empty());
        EXPECT_NE(picture.value().contentType.find("image/"), std::string::npos);
    }
    // An address on another host ends as NetworkDown, the same kind of error as a missing
    // connection, so callers need no extra case for it.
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
    // The calls below act for the logged-in player, so the login has to succeed before them.
    ASSERT_TRUE(consent(*social, ada.id).ok());

    protocol::SocialAppRequest request{
        "Hey! Come and play this awesome game!", "Zoomaloo!", {bea.id}};
    auto sent = run<protocol::SocialAppRequestResponse>(
        [&](auto done) { social->appRequest(request, std::move(done)); });
    ASSERT_TRUE(sent.ok()) << sent.error().describe();
    EXPECT_FALSE(sent.value().requestId.empty());
    // The reply names the receivers; Bea is a friend of Ada's and is therefore in the list.
    EXPECT_EQ(sent.value().to, std::vector<std::string>{bea.id});

    protocol::SocialShareRequest share{"https://zoomaloo.example/", "Check it out!",
                                       "Good programming tutorials lol!",
                                       "https://zoomaloo.example/logo.png"};
    auto posted = run<std::string>([&](auto done) { social->shareLink(share, std::move(done)); });
    ASSERT_TRUE(posted.ok()) << posted.error().describe();
    EXPECT_FALSE(posted.value().empty());

    // Only the success of the call is checked, not the stored score.
    EXPECT_TRUE(run<Done>([&](auto done) { social->postScore(4200, std::move(done)); }).ok());
}

// Ada has three friends, of whom Bea and Cal linked the game and Dan did not. Both the friend list
// and the boards must follow the link: Dan is missing from each, and Ada herself stands on the
// boards.
TEST_F(HttpSocial, FriendsWhoPlayAndFriendsBoardsFollowTheSocialLink) {
    const auto ada = createUser("Ada");
    const auto bea = createUser("Bea");
    const auto cal = createUser("Cal");
    const auto dan = createUser("Dan");  // a friend who never linked the game
    befriend(ada, bea);
    befriend(ada, cal);
    befriend(ada, dan);
    std::string adaId, beaId, calId;
    // The scores 1500, 2500 and 900 differ from the order of creation, so the expected order Bea,
    // Ada, Cal can come only from sorting by value.
    auto adaGame = linkedPlayer(ada, 1500, &adaId);
    auto beaGame = linkedPlayer(bea, 2500, &beaId);
    auto calGame = linkedPlayer(cal, 900, &calId);
    auto stranger = player("device-stranger");  // not a friend: never on Ada's board
    ASSERT_TRUE(
        run<std::vector<protocol::StatisticValue>>([&](auto done) {
            // Higher than all the others, so the stranger would stand first if the board were not
            // limited to friends.
            stranger->updateStatistics({{protocol::kStatTotalFans, 99999}}, std::move(done));
        }).ok());

    // linkedPlayer's social client is gone, so Ada logs in again with a new one to read her
    // friends.
    auto social = network();
    ASSERT_TRUE(consent(*social, ada.id).ok());
    auto friends = run<Users>([&](auto done) { social->friendsWhoPlay(std::move(done)); });
    ASSERT_TRUE(friends.ok()) << friends.error().describe();
    std::vector<std::string> names;
    for (const auto& f : friends.value())
        names.push_back(f.name);
    // Sorted because the test does not depend on the order in which friends are returned.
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
    ASSERT_EQ(top.value().size(), 3u);
    EXPECT_EQ(top.value()[0].accountId, beaId);
    EXPECT_EQ(top.value()[1].accountId, adaId);
    // Positions count from 0: Bea with 2500 is at 0 and Ada with 1500 at 1.
    EXPECT_EQ(top.value()[1].position, 1);
    EXPECT_EQ(top.value()[2].accountId, calId);

    auto around = run<Board>([&](auto done) {
        adaGame->getFriendsLeaderboardAroundPlayer(protocol::kStatTotalFans, 100, std::move(done));
    });
    ASSERT_TRUE(around.ok()) << around.error().describe();
    // The same three entries in the same order; the limit of 100 is larger than the board.
    ASSERT_EQ(around.value().size(), 3u);
    EXPECT_EQ(around.value()[1].displayName, "Ada");
    EXPECT_EQ(around.value()[0].value, 2500);

    // After the social unlink Ada's friends board is hers alone.
    ASSERT_TRUE(run<Done>([&](auto done) { adaGame->unlinkSocial(std::move(done)); }).ok());
    auto alone = run<Board>([&](auto done) {
        adaGame->getFriendsLeaderboard(protocol::kStatTotalFans, 0, 50, std::move(done));
    });
    ASSERT_TRUE(alone.ok());
    ASSERT_EQ(alone.value().size(), 1u);
    // Her friendships still exist; without the link the backend no longer connects them with her
    // account.
    EXPECT_EQ(alone.value()[0].accountId, adaId);
}

// One social user belongs to one game account at a time. The first link needs no force, the second
// account is refused without it, and with it the link moves over.
TEST_F(HttpSocial, SecondLinkOfTheSameSocialUserNeedsForce) {
    const auto ada = createUser("Ada");
    auto social = network();
    auto login = consent(*social, ada.id);
    ASSERT_TRUE(login.ok());
    auto first = player("device-first");
    auto second = player("device-second");
    // The same access token serves all the link calls with Ada's login, so the force flag and the
    // account are what differ.
    ASSERT_TRUE(run<protocol::LinkSocialResponse>([&](auto done) {
                    first->linkSocial(login.value().accessToken, false, std::move(done));
                }).ok());
    auto refused = run<protocol::LinkSocialResponse>(
        [&](auto done) { second->linkSocial(login.value().accessToken, false, std::move(done)); });
    ASSERT_FALSE(refused.ok());
    EXPECT_TRUE(refused.error().rejectedWith(protocol::ErrorCode::SocialLinkedElsewhere))
        << refused.error().describe();
    auto forced = run<protocol::LinkSocialResponse>(
        [&](auto done) { second->linkSocial(login.value().accessToken, true, std::move(done)); });
    ASSERT_TRUE(forced.ok()) << forced.error().describe();
    EXPECT_EQ(forced.value().socialUserId, ada.id);

    // Force settles a conflict between accounts but does not replace a valid token.
    auto badToken = run<protocol::LinkSocialResponse>(
        [&](auto done) { second->linkSocial("not-a-token", true, std::move(done)); });
    ASSERT_FALSE(badToken.ok());
    EXPECT_TRUE(badToken.error().rejectedWith(protocol::ErrorCode::InvalidSocialToken));
}

}  // namespace
}  // namespace services

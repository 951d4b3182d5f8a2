// Social login through the stand-in's consent page (a real HTTP client plays the browser), the
// backend link, the friends boards and pictures, against a real zoomaloo-server child.
#include <gtest/gtest.h>

#include "game/online/social_manager.h"
#include "protocol/protocol.h"
#include "tests/game/online/online_world.h"
#include "tests/services/backend/support/consent_browser.h"

namespace zoomaloo::testing {
namespace {

using services::testing::ServerProcess;
// Drives the game's backend and social managers against a server process and scratch directory
// that the fixture makes for each test. Social users and friendships are created through the
// server's admin routes, and a friend's account comes from a short-lived OnlineWorld that logs in,
// links and saves a score. The consent page is answered by a ConsentBrowser hooked to the world's
// openBrowser. Answers arrive over later frames, so tests wait with synced() or until() before
// reading results. This one password goes into both the created user and the browser's form, so
// the two must stay equal.
constexpr const char* kPassword = "hoofling-password";

class SocialFlow : public ::testing::Test {
  protected:
    void SetUp() override {
        server = std::make_unique<ServerProcess>(std::vector<std::string>{"--social-stand-in"});
        // A server that cannot run skips the test instead of failing it. The skip returns from
        // SetUp at once, so dir stays empty; TearDown still runs, and remove_all on an empty path
        // removes nothing.
        if (!server->running()) GTEST_SKIP() << server->problem();
        dir = freshDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    // Worlds are locals of the test body or of friendAccount, so they are gone by now and no
    // installation still uses the directory.
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Gives back the id from the server's reply, not the name: the browser signs in with it,
    // pictures are looked up by it, and the game stores it as SocialUserID.
    std::string user(const std::string& name) {
        std::string reply;
        const protocol::Json body{{"name", name}, {"password", kPassword}};
        EXPECT_EQ(server->admin(protocol::routes::kAdminCreateSocialUser, body.dump(), &reply), 200)
            << reply;
        return protocol::Json::parse(reply)["id"].get<std::string>();
    }
    void befriend(const std::string& a, const std::string& b) {
        const protocol::Json body{{"userId", a}, {"friendUserId", b}};
        EXPECT_EQ(server->admin(protocol::routes::kAdminAddSocialFriend, body.dump()), 200);
    }
    // An installation that logs in to the social network as `socialUser` in the browser and
    // links it, with a best of `fans`; no display name (the case that confused the old match).
    std::string friendAccount(const std::string& socialUser, int fans, const std::string& device) {
        OnlineWorld other(dir / device, server.get(), device);
        BackendManager& m = other.start();
        EXPECT_TRUE(other.synced());
        services::testing::ConsentBrowser browser{socialUser, kPassword};
        other.openBrowser = [&](const std::string& a) { browser.visit(a); };
        // Stays empty until a successful answer arrives, so a refused login makes the wait below
        // fail and the function return an empty id.
        std::optional<services::SocialLoginResult> login;
        other.social().login([&](services::BackendResult<services::SocialLoginResult> r) {
            EXPECT_TRUE(r.ok());
            if (r) login = r.value();
        });
        EXPECT_TRUE(other.until([&] { return login.has_value(); }));
        if (!login) return {};
        m.UpdateDisplayImage(other.social().pictureAddress(socialUser));
        m.OnSocialLogin(login->accessToken);
        m.SaveFanCountOnBackend(fans);
        EXPECT_TRUE(other.synced());
        for (int i = 0; i < 30; ++i)
            other.frame();  // the avatar and the link answer
        return m.backendId;
    }

    std::unique_ptr<ServerProcess> server;
    std::filesystem::path dir;
};

TEST_F(SocialFlow, LoginLinksAndFindsThePlayerAndPicturesById) {
    const std::string me = user("Me"), near = user("Near"), top = user("Top");
    befriend(me, near);
    befriend(me, top);
    const std::string nearAccount = friendAccount(near, 1250, "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa");
    const std::string topAccount = friendAccount(top, 2000, "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb");
    ASSERT_FALSE(nearAccount.empty());

    OnlineWorld game(dir / "me", server.get());
    BackendManager& m = game.start();
    ASSERT_TRUE(game.synced());
    m.SaveFanCountOnBackend(1000);
    ASSERT_TRUE(game.synced());
    auto& social = game.world().createObject("SocialManager").addComponent<SocialManager>();
    game.frame();
    services::testing::ConsentBrowser browser{me, kPassword};
    game.openBrowser = [&](const std::string& a) { browser.visit(a); };

    // The login has to finish with game time stopped, so its progress cannot depend on scaled
    // time.
    game.world().time().setTimeScale(0);  // paused while the login page is up
    social.SocialLogin();
    ASSERT_TRUE(game.until([&] { return !social.lastAlertText.empty(); }))
        << browser.pageStatus << " " << browser.formStatus << " " << browser.redirectStatus;
    EXPECT_EQ(social.lastAlertText, "Login successful with the social network");
    EXPECT_TRUE(social.isSocialLoggedIn);
    EXPECT_FLOAT_EQ(game.world().time().timeScale(), 0);  // still paused afterwards
    EXPECT_EQ(game.store().getString("SocialUserID"), me);
    ASSERT_TRUE(game.synced());

    m.GetFriendsScore();
    m.GetSocialLeaderBoard();
    // Friends, pictures and the near-player text are separate results, so the wait needs all of
    // them. The size of 3 is the two friends plus the player.
    ASSERT_TRUE(game.until([&] {
        return m.socialFriendId.size() == 3 && m.leaderboardImage.size() == 3 &&
               game.store().getString("Near Info") == "NEAR TO SOCIAL FRIENDS";
    })) << m.socialFriendId.size()
        << " friends, " << m.leaderboardImage.size() << " pictures, \""
        << game.store().getString("Near Info") << "\"";
    // The board runs from the highest score down: Top 2000, Near 1250, Me 1000. Positions count
    // from 0, which puts the player at 2, and the friend just above has 1250.
    EXPECT_EQ(m.socialFriendId[0], topAccount);
    EXPECT_EQ(m.socialFriendId[1], nearAccount);
    EXPECT_EQ(m.myleaderboardPosition, 2);
    EXPECT_EQ(game.store().getInt("Friend Score"), 1250);
    EXPECT_EQ(game.store().getInt("My Score"), 1250);
    const ImageData* picture = m.FriendImage(nearAccount);
    ASSERT_NE(picture, nullptr);
    // Index is the picture owner's place on that same board, so Near has 1 and the player 2.
    EXPECT_EQ(picture->Index, 1);
    // The login gave the player the social picture too.
    ASSERT_NE(m.FriendImage(m.backendId), nullptr);
    EXPECT_EQ(m.FriendImage(m.backendId)->Index, 2);
}

TEST_F(SocialFlow, ACancelledLoginSaysSoAndLinksNothing) {
    const std::string me = user("Me");
    OnlineWorld game(dir / "me", server.get());
    game.start();
    ASSERT_TRUE(game.synced());
    auto& social = game.world().createObject("SocialManager").addComponent<SocialManager>();
    game.frame();
    // The third argument makes the browser refuse consent; the rest of the path is the same as in
    // a successful login.
    services::testing::ConsentBrowser browser{me, kPassword, "deny"};
    game.openBrowser = [&](const std::string& a) { browser.visit(a); };
    social.SocialLogin();
    ASSERT_TRUE(game.until([&] { return !social.lastAlertText.empty(); }));
    EXPECT_EQ(social.lastAlertText, "Login Cancelled");
    EXPECT_FALSE(social.isSocialLoggedIn);
    EXPECT_FLOAT_EQ(game.world().time().timeScale(), 1);
    // A cancelled login must leave no key behind at all, not even an empty one.
    EXPECT_FALSE(game.store().hasKey("SocialUserID"));
}

}  // namespace
}  // namespace zoomaloo::testing

// A machine where no browser can be opened: the social login's page goes to the player as an
// address in the game, which they open in a browser of the same machine (a real HTTP client
// plays it); the login then completes as usual. Against a real zoomaloo-server child.
#include <gtest/gtest.h>

#include "engine/core/service_registry.h"
#include "game/online/login_address_popup.h"
#include "game/online/social_manager.h"
#include "game/online/text_clipboard.h"
#include "protocol/protocol.h"
#include "services/social/http_social_network.h"
#include "tests/game/online/online_world.h"
#include "tests/services/backend/support/consent_browser.h"

namespace zoomaloo::testing {
namespace {

using services::testing::ServerProcess;
// Used both to create the account and to sign in through the consent page, so the two must stay
// the same.
constexpr const char* kPassword = "hoofling-password";

// Keeps the copied text for comparison and always reports success, which is what leads the popup
// to say "Copied!". Without such a service the popup says "Copy by hand".
class RecordingClipboard : public TextClipboard {
  public:
    bool setText(const std::string& text) override {
        copied = text;
        return true;
    }
    std::string copied;
};

// Each test gets its own server process, store folder and social account. The manager and the
// popup are built by hand, and the default opener reports that no browser opened, so a login ends
// up at the dialog unless a test replaces the opener.
class LoginAddress : public ::testing::Test {
  protected:
    void SetUp() override {
        server = std::make_unique<ServerProcess>(std::vector<std::string>{"--social-stand-in"});
        // A skip returns from SetUp and the test body does not run, so a machine that cannot start
        // the server does not count as a failure.
        if (!server->running()) GTEST_SKIP() << server->problem();
        dir = freshDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        game = std::make_unique<OnlineWorld>(dir, server.get());
        game->start();
        // Waits for the backend login and an empty outbox, so the social login starts from a
        // settled state.
        ASSERT_TRUE(game->synced());
        std::string reply;
        const protocol::Json body{{"name", "Me"}, {"password", kPassword}};
        ASSERT_EQ(server->admin(protocol::routes::kAdminCreateSocialUser, body.dump(), &reply), 200)
            << reply;
        // The server picks the id. The tests sign in with it and later expect it in the store as
        // SocialUserID.
        me = protocol::Json::parse(reply)["id"].get<std::string>();
        social = &game->world().createObject("SocialManager").addComponent<SocialManager>();
        engine::GameObject& dialog = game->world().createObject("LoginAddressPopup");
        popup = &dialog.addComponent<LoginAddressPopup>();
        // Has to start hidden, because shown() takes an active popup as the sign that the login
        // asked for it.
        dialog.setActive(false);
        social->loginAddressPopup = popup;
        // The opener found no browser: it reports so, as the application's opener does.
        game->openBrowser = [this](const std::string&) {
            // The cast holds because OnlineWorld creates an HttpSocialNetwork whenever it is given
            // a server, as it is here.
            static_cast<services::HttpSocialNetwork&>(game->social()).loginPageNotOpened();
        };
        game->frame();
    }
    // The game goes first because its store lives in the folder removed next. The server is
    // declared before the game, so it is still running while the clients shut down.
    void TearDown() override {
        game.reset();
        std::filesystem::remove_all(dir);
    }
    bool shown() {
        return game->until([&] { return popup->gameObject().activeSelf(); });
    }

    std::unique_ptr<ServerProcess> server;
    std::filesystem::path dir;
    std::unique_ptr<OnlineWorld> game;
    std::string me;
    SocialManager* social = nullptr;
    LoginAddressPopup* popup = nullptr;
};

TEST_F(LoginAddress, TheAddressOpenedByHandCompletesTheLogin) {
    social->SocialLogin();
    ASSERT_TRUE(shown());
    EXPECT_TRUE(social->loginAddressShown);
    // rfind with position 0 can only match at the start, so this checks that the address begins
    // with the server's origin.
    const std::string origin = "http://127.0.0.1:" + std::to_string(server->port()) + "/";
    EXPECT_EQ(popup->address.rfind(origin, 0), 0u) << popup->address;
    for (const char* part : {"client_id=", "redirect_uri=", "state=", "code_challenge="})
        EXPECT_NE(popup->address.find(part), std::string::npos) << part;
    EXPECT_TRUE(social->lastAlertText.empty()) << "no alert while the login waits";

    // Copied whole, however the dialog lays it out.
    RecordingClipboard clipboard;
    engine::provideService<TextClipboard>(game->world(), &clipboard);
    popup->CopyAddress();
    EXPECT_EQ(clipboard.copied, popup->address);
    EXPECT_EQ(popup->copyResult, "Copied!");

    // Plays the player's part: opens the address and signs in with the account made in SetUp. The
    // result reaches the game through its frames, hence the wait that follows.
    services::testing::ConsentBrowser browser{me, kPassword};
    ASSERT_TRUE(browser.visit(popup->address)) << browser.pageStatus << " " << browser.formStatus;
    ASSERT_TRUE(game->until([&] { return !social->lastAlertText.empty(); }));
    EXPECT_EQ(social->lastAlertText, "Login successful with the social network");
    EXPECT_TRUE(social->isSocialLoggedIn);
    EXPECT_FALSE(popup->gameObject().activeSelf()) << "the dialog goes with the login";
    EXPECT_FALSE(social->loginAddressShown);
    EXPECT_EQ(game->store().getString("SocialUserID"), me);
}

TEST_F(LoginAddress, CancelGivesUpTheLoginAndGivesTheTimeBack) {
    // A value other than the usual 1 shows that cancelling restores the earlier scale and does not
    // simply reset it.
    game->world().time().setTimeScale(0.5f);
    social->SocialLogin();
    ASSERT_TRUE(shown());
    EXPECT_FLOAT_EQ(game->world().time().timeScale(), 0) << "the login holds the game";
    popup->CopyAddress();  // no clipboard on this machine
    EXPECT_EQ(popup->copyResult, "Copy by hand");
    popup->Cancel();
    // The outcome of a cancel arrives in a later frame, so the checks wait for the alert.
    ASSERT_TRUE(game->until([&] { return !social->lastAlertText.empty(); }));
    EXPECT_EQ(social->lastAlertText, "Login Cancelled");
    EXPECT_FALSE(popup->gameObject().activeSelf());
    EXPECT_FALSE(social->isSocialLoggedIn);
    EXPECT_FLOAT_EQ(game->world().time().timeScale(), 0.5f);
    EXPECT_FALSE(game->store().hasKey("SocialUserID"));
}

// A browser that did open: no dialog, the login goes as before.
TEST_F(LoginAddress, NoDialogWhenTheBrowserOpens) {
    services::testing::ConsentBrowser browser{me, kPassword};
    // OnlineWorld looks up openBrowser each time a page is to be opened, so replacing it before
    // SocialLogin is enough.
    game->openBrowser = [&](const std::string& a) { browser.visit(a); };
    social->SocialLogin();
    ASSERT_TRUE(game->until([&] { return !social->lastAlertText.empty(); }));
    EXPECT_EQ(social->lastAlertText, "Login successful with the social network");
    EXPECT_FALSE(popup->gameObject().activeSelf());
    EXPECT_FALSE(social->loginAddressShown);
    // A late report after the login ended shows nothing.
    static_cast<services::HttpSocialNetwork&>(game->social()).loginPageNotOpened();
    // Gives a queued report several frames to arrive before checking that the popup stayed hidden.
    for (int i = 0; i < 5; ++i)
        game->frame();
    EXPECT_FALSE(popup->gameObject().activeSelf());
}

TEST(LoginAddressLines, ALongAddressIsBrokenIntoReadableLines) {
    const std::string address =
        "http://127.0.0.1:8080/social/oauth/authorize?response_type=code&client_id=zoomaloo"
        "&redirect_uri=http%3A%2F%2F127.0.0.1%3A45678%2Fcallback&state=" +
        std::string(43, 's') + "&code_challenge=" + std::string(43, 'c');
    // The second argument is the most characters a line may hold.
    const std::string shown = LoginAddressPopup::readableLines(address, 56);
    std::string joined;
    std::size_t longest = 0, line = 0;
    // Drops the line breaks to rebuild the address and measures each line on the way.
    for (char c : shown) {
        if (c == '\n') {
            longest = std::max(longest, line);
            line = 0;
            continue;
        }
        joined += c;
        ++line;
    }
    // The last line has no break after it, so the loop has not compared its length yet.
    longest = std::max(longest, line);
    EXPECT_EQ(joined, address) << "only line breaks are added";
    EXPECT_LE(longest, 56u);
    // The first break is expected right after the question mark, so the query starts on a line of
    // its own.
    EXPECT_NE(shown.find("authorize?\n"), std::string::npos) << shown;
    EXPECT_EQ(LoginAddressPopup::readableLines("http://a/b", 56), "http://a/b");
}

}  // namespace
}  // namespace zoomaloo::testing

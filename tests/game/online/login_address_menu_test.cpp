// The sign-in address dialog in the real "Game" scene: Connect on the leaderboard with no
// browser to open shows it over the board, and Escape (or a controller's B) closes it by giving
// the login up, leaving the board open. The social client talks to a real zoomaloo-server.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/service_registry.h"
#include "engine/ui/button.h"
#include "game/online/login_address_popup.h"
#include "game/online/social_manager.h"
#include "services/social/http_social_network.h"
#include "support/game_world.h"
#include "tests/services/backend/support/server_process.h"

namespace zoomaloo {
namespace {

TEST(LoginAddressInTheMenu, EscapeCancelsTheSignInAndKeepsTheBoard) {
    services::testing::ServerProcess server({"--social-stand-in"});
    if (!server.running()) GTEST_SKIP() << server.problem();
    testing::GameWorld game("login_address_menu");
    game.store().setInt("IsPlayerNameSet", 1);
    game.store().setString("PlayerName", "Zoe");
    services::HttpEndpoint endpoint;
    endpoint.port = server.port();
    // Declared after the game: it goes first, before the world whose queue takes its replies.
    std::unique_ptr<services::HttpSocialNetwork> social;
    social = std::make_unique<services::HttpSocialNetwork>(
        services::HttpSocialNetwork::Config{
            endpoint,
            {},
            "zoomaloo",
            // No browser on this machine.
            [&social](const std::string&) { social->loginPageNotOpened(); },
            std::chrono::seconds(20)},
        game.world().mainThread());
    engine::provideService<services::SocialNetwork>(game.world(), social.get());
    game.boot("Game");
    Constants::Instance().SetIsTutorialDone(true);
    game.run(1);

    engine::GameObject* menu = game.world().find("/MenuCanvas");
    ASSERT_NE(menu, nullptr);
    engine::GameObject* board = menu->find("LeaderboardScreen");
    ASSERT_NE(board, nullptr);
    board->setActive(true);
    game.frames(2);
    engine::GameObject* connect = board->find("Panel/SocialLoginButton");
    ASSERT_NE(connect, nullptr);
    connect->getComponent<engine::Button>()->press();
    SocialManager& manager = *SocialManager::instance;
    LoginAddressPopup& popup = *manager.loginAddressPopup;
    // The wall-clock bound only keeps a broken login from hanging the test.
    const auto waitFor = [&](const std::function<bool()>& done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < giveUp) {
            game.frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    };
    ASSERT_TRUE(waitFor([&] { return popup.gameObject().activeInHierarchy(); }));
    EXPECT_NE(popup.address.find("code_challenge="), std::string::npos);

    game.input().inject(engine::Action::Back, true);
    game.frames(1);
    game.input().inject(engine::Action::Back, false);
    ASSERT_TRUE(waitFor([&] { return !manager.lastAlertText.empty(); }));
    EXPECT_EQ(manager.lastAlertText, "Login Cancelled");
    EXPECT_FALSE(popup.gameObject().activeSelf());
    EXPECT_TRUE(board->activeSelf()) << "Escape closed the dialog, not the board under it";
    EXPECT_FALSE(manager.isSocialLoggedIn);
}

}  // namespace
}  // namespace zoomaloo

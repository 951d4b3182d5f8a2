// The real zoomaloo binary on a machine where no browser opens (the opener set to a command that
// fails): the Connect button shows the sign-in address, and opening it from another program of
// the same machine (a real HTTP client plays the browser) completes the social login.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "protocol/protocol.h"
#include "protocol/title.h"
#include "tests/app/online/game_process.h"
#include "tests/game/online/server_db.h"
#include "tests/services/backend/support/consent_browser.h"
#include "tests/services/backend/support/server_process.h"

namespace {

namespace fs = std::filesystem;
using zoo_test::readFile;
using zoo_test::waitFor;
using zoomaloo::testing::ServerDb;

TEST(LoginAddressScenario, ConnectWithoutABrowserShowsTheAddressThatCompletesTheLogin) {
    services::testing::ServerProcess server({"--social-stand-in"}, protocol::kTitleId);
    if (!server.running()) GTEST_SKIP() << server.problem();
    std::string reply;
    const protocol::Json body{{"name", "Ann"}, {"password", "hoofling-password"}};
    ASSERT_EQ(server.admin(protocol::routes::kAdminCreateSocialUser, body.dump(), &reply), 200)
        << reply;
    const std::string ann = protocol::Json::parse(reply)["id"].get<std::string>();

    const fs::path dir = zoo_test::freshGameDir("signin");
    {
        // The opener's failure comes on the wall clock, while a headless game runs far ahead of
        // it: the dialog is dumped again and again, and the test reads the dump once it shows.
        std::ofstream script(dir / "s.txt");
        script << "0 set-string PlayerData "
                  "{\"IsTutorialDone\":true,\"IsUITutorialDone\":true,\"playerAge\":12}\n"
                  "0 set-int IsPlayerNameSet 1\n"
                  "0 set-string PlayerName Zoe\n"
                  "9 click LeaderboardButton\n"
                  "11 click LeaderboardScreen/Panel/SocialLoginButton\n";
        for (int i = 0; i < 8000; ++i)
            script << 12 + i / 4.0 << " dump " << (dir / "shown.json").string()
                   << " LoginAddressPopup\n";
    }
    const pid_t game = zoo_test::startGame(dir, "http://127.0.0.1:" + std::to_string(server.port()),
                                           {"ZOO_BROWSER_OPENER=/bin/false"});
    ASSERT_GT(game, 0);

    std::string address;
    const bool shown = waitFor([&] {
        if (!fs::exists(dir / "shown.json")) return false;
        auto d = nlohmann::json::parse(readFile(dir / "shown.json"), nullptr, false);
        if (d.is_discarded()) return false;  // still being written
        auto& popup = d["objects"]["LoginAddressPopup"];
        if (!popup.is_object() || !popup.value("active", false)) return false;
        address = popup["components"]["LoginAddressPopup"]["address"].get<std::string>();
        return !address.empty();
    });
    ASSERT_TRUE(shown) << readFile(dir / "console.log");
    ASSERT_NE(address.find("/social/oauth/authorize?"), std::string::npos) << address;

    services::testing::ConsentBrowser browser{ann, "hoofling-password"};
    EXPECT_TRUE(browser.visit(address)) << browser.pageStatus << " " << browser.formStatus;
    std::string user;
    const bool linked = waitFor([&] {
        user = ServerDb(dir / "data" / "settings.db")
                   .value("SELECT value FROM settings WHERE key = 'SocialUserID'");
        return user == ann;
    });
    zoo_test::stopGame(game);
    EXPECT_TRUE(linked) << "SocialUserID '" << user << "'\n" << readFile(dir / "console.log");

    // The page's state and challenge are the player's to see, never the log's.
    const std::string state = address.substr(address.find("state=") + 6, 12);
    const std::string log = readFile(dir / "console.log") + readFile(dir / "data" / "zoomaloo.log");
    EXPECT_NE(log.find("the game shows the address"), std::string::npos) << log;
    EXPECT_EQ(log.find(state), std::string::npos) << "the state is in the log";
    if (!HasFailure()) fs::remove_all(dir);
}

}  // namespace

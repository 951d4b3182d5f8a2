// The real zoomaloo binary on a machine where no browser opens (the opener set to a command that
// fails): the Connect button shows the sign-in address, and opening it from another program of
// the same machine (a real HTTP client plays the browser) completes the social login.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "protocol/protocol.h"
#include "protocol/title.h"
#include "tests/game/online/server_db.h"
#include "tests/services/backend/support/consent_browser.h"
#include "tests/services/backend/support/server_process.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using zoomaloo::testing::ServerDb;

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Polls `done` on the wall clock; the bound only keeps a broken run from hanging the test.
bool waitFor(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return done();
}

// The game headless in `dir` against `server`, with the browser opener set to `opener`.
pid_t startGame(const fs::path& dir, const std::string& server, const std::string& opener) {
    std::vector<std::string> args{
        ZOOMALOO_BINARY, "--headless", "--data-dir", (dir / "data").string(),
        "--server",      server,       "--until",    "100000",
        "--log-level",   "info",       "--script",   (dir / "s.txt").string()};
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env{"ZOO_BROWSER_OPENER=" + opener};
    for (char** e = environ; *e; ++e)
        if (!std::string(*e).starts_with("ZOO_BROWSER_OPENER=")) env.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string log = (dir / "console.log").string();
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

void stopGame(pid_t pid) {
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
}

TEST(LoginAddressScenario, ConnectWithoutABrowserShowsTheAddressThatCompletesTheLogin) {
    services::testing::ServerProcess server({"--social-stand-in"}, protocol::kTitleId);
    if (!server.running()) GTEST_SKIP() << server.problem();
    std::string reply;
    const protocol::Json body{{"name", "Ann"}, {"password", "hoofling-password"}};
    ASSERT_EQ(server.admin(protocol::routes::kAdminCreateSocialUser, body.dump(), &reply), 200)
        << reply;
    const std::string ann = protocol::Json::parse(reply)["id"].get<std::string>();

    const fs::path dir =
        fs::temp_directory_path() / ("zoomaloo-signin-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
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
    const pid_t game =
        startGame(dir, "http://127.0.0.1:" + std::to_string(server.port()), "/bin/false");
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
    stopGame(game);
    EXPECT_TRUE(linked) << "SocialUserID '" << user << "'\n" << readFile(dir / "console.log");

    // The page's state and challenge are the player's to see, never the log's.
    const std::string state = address.substr(address.find("state=") + 6, 12);
    const std::string log = readFile(dir / "console.log") + readFile(dir / "data" / "zoomaloo.log");
    EXPECT_NE(log.find("the game shows the address"), std::string::npos) << log;
    EXPECT_EQ(log.find(state), std::string::npos) << "the state is in the log";
    if (!HasFailure()) fs::remove_all(dir);
}

}  // namespace

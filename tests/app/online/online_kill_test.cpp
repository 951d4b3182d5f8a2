// The real zoomaloo binary, killed with SIGKILL after a run's best was owed to the backend and
// before it was sent: the next start sends it.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/online/device_id.h"
#include "protocol/title.h"
#include "tests/game/online/server_db.h"
#include "tests/services/backend/support/server_process.h"
#include "tests/services/backend/support/stalled_listener.h"

// POSIX leaves it to the program to declare this. It is handed to posix_spawn so that the game
// inherits the test's environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using zoomaloo::testing::ServerDb;

// Starts the game without waiting for it and returns its process id, which the caller must end
// with killGame. An empty script path leaves out the --script option, so the game runs with no
// scripted commands.
pid_t startGame(const fs::path& dir, const std::string& server, const fs::path& script) {
    std::vector<std::string> args{ZOOMALOO_BINARY, "--headless", "--data-dir", dir.string(),
                                  "--server",      server,       "--until",    "100000",
                                  "--log-level",   "warn"};
    if (!script.empty()) {
        args.push_back("--script");
        args.push_back(script.string());
    }
    // These pointers lead into the strings of `args`, so `args` must be complete by now and must
    // outlive the spawn call. The list has to end with a null pointer.
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string log = (dir / "console.log").string();
    // Appending matters because both starts of the game share one directory: the second run's
    // output follows the first's instead of overwriting it.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0644);
    // File actions run in the order they were added, so stdout already points at the log when
    // stderr is made a copy of it.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// SIGKILL cannot be caught, so the game gets no chance to save or send anything on its way out.
// The wait reaps the process and makes sure it is gone before the next start uses the same data
// directory.
void killGame(pid_t pid) {
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
}

// Polls `done` on the wall clock; the bound only keeps a broken run from hanging the test.
bool waitFor(const std::function<bool()>& done, std::chrono::seconds guard) {
    const auto end = std::chrono::steady_clock::now() + guard;
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // One last look, for a condition that came true during the final sleep.
    return done();
}

// The first start talks to a listener that never answers, and is killed once the best is in its
// store. The second start uses the same directory and a working server, where the value must turn
// up.
TEST(OnlineKill, ABestOwedWhenTheGameIsKilledIsSentOnTheNextStart) {
    // The title the game is built for.
    services::testing::ServerProcess server({}, protocol::kTitleId);
    if (!server.running()) GTEST_SKIP() << server.problem();
    const fs::path dir =
        fs::temp_directory_path() / ("zoomaloo-kill-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path script = dir / "end-of-run.txt";
    // The temporary stream closes at the end of this statement, so the script is fully written
    // before the game starts.
    std::ofstream(script) << "1 call BackendManager SaveFanCountOnBackend 4321\n";

    {
        // The backend hangs: the login and the send never come back.
        services::testing::StalledListener hanging;
        const pid_t game =
            startGame(dir, "http://127.0.0.1:" + std::to_string(hanging.port()), script);
        ASSERT_GT(game, 0);
        const bool owed = waitFor(
            [&] {
                // The store is opened afresh on each poll, while the game is still running. The
                // outbox text only has to contain 4321, so the test does not depend on the rest of
                // its format.
                ServerDb store(dir / "settings.db");
                return store.value("SELECT value FROM settings WHERE key = 'OnlineOutbox'")
                           .find("4321") != std::string::npos;
            },
            std::chrono::seconds(60));
        // Killed before the assertion, so a failure does not leave the game running.
        killGame(game);
        ASSERT_TRUE(owed) << "the owed best never reached the game's store";
    }
    // Both starts share this directory, so the id read here also names the player of the second
    // run.
    const std::string device = app::loadOrMakeDeviceId(dir);
    // No script this time: nothing in this run earns 4321 again, so the value can only come from
    // what the first run stored.
    const pid_t game = startGame(dir, "http://127.0.0.1:" + std::to_string(server.port()), {});
    ASSERT_GT(game, 0);
    ServerDb db(server.databasePath());
    std::string fans;
    const bool sent = waitFor(
        [&] {
            fans = db.value(
                "SELECT s.value FROM statistics s JOIN identities i ON i.account_id = s.account_id"
                " WHERE i.external_id = ? AND s.name = 'TotalFans'",
                {device});
            return fans == "4321";
        },
        std::chrono::seconds(60));
    killGame(game);
    ASSERT_TRUE(sent) << "TotalFans on the server: '" << fans << "'";
    fs::remove_all(dir);
}

}  // namespace

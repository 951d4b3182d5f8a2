#include "tests/services/backend/support/server_process.h"

#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

#include "protocol/routes.h"
#include "tests/services/backend/support/stalled_listener.h"

extern char** environ;

namespace services::testing {

ServerProcess::ServerProcess() {
#ifndef ZOO_SERVER_BINARY
    problem_ = "zoomaloo-server is not part of this build";
#else
    std::random_device random;
    dir_ = std::filesystem::temp_directory_path() /
           ("zoo-client-test-" + std::to_string(::getpid()) + "-" + std::to_string(random()));
    std::filesystem::create_directories(dir_);
    port_ = freeLoopbackPort();

    const std::string binary = ZOO_SERVER_BINARY;
    std::vector<std::string> args{binary,        "serve",
                                  "--host",      "127.0.0.1",
                                  "--port",      std::to_string(port_),
                                  "--db",        (dir_ / "server.sqlite").string(),
                                  "--title-id",  kTitleId,
                                  "--admin-key", kAdminKey};
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string log = (dir_ / "server.log").string();
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    const int rc = posix_spawn(&pid_, binary.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        pid_ = -1;
        problem_ = "cannot start " + binary;
        return;
    }

    // Ready when the health check answers; give up if the child exits or after a generous bound.
    httplib::Client client("127.0.0.1", port_);
    client.set_connection_timeout(std::chrono::milliseconds(200));
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < giveUp) {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            problem_ = "zoomaloo-server exited at start; see " + log;
            return;
        }
        if (auto reply = client.Get(protocol::routes::kHealth); reply && reply->status == 200) {
            ready_ = true;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    problem_ = "zoomaloo-server did not answer its health check; see " + log;
#endif
}

ServerProcess::~ServerProcess() {
    stop();
    std::error_code ignored;
    if (!dir_.empty() && std::getenv("ZOO_KEEP_SERVER_FILES") == nullptr) {
        std::filesystem::remove_all(dir_, ignored);
    }
}

void ServerProcess::stop() {
    ready_ = false;
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    // A server that ignores SIGTERM for long is killed: a test must not hang on it.
    for (int i = 0; i < 500; ++i) {
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
}

int ServerProcess::admin(const std::string& route, const std::string& body,
                         std::string* reply) const {
    httplib::Client client("127.0.0.1", port_);
    httplib::Headers headers{{protocol::kAdminKeyHeader, kAdminKey}};
    auto result = client.Post(route, headers, body, "application/json");
    if (!result) return 0;
    if (reply) *reply = result->body;
    return result->status;
}

}  // namespace services::testing

/*
 * Runs the server binary as a child process for one test and removes its files afterwards. The
 * constructor writes the admin key, starts the child and polls until the port file and the health
 * check show that it is ready. Failures do not throw: they leave ready_ false with a reason in
 * problem_. All later steps depend on pid_, which is positive only while there is a child to stop
 * and reap. adminCommand is separate from that child: it runs the binary again on the same
 * database file.
 */
#include "tests/services/backend/support/server_process.h"

#include <fcntl.h>
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <thread>

#include "protocol/routes.h"

extern char** environ;

namespace services::testing {

ServerProcess::ServerProcess(const std::vector<std::string>& extraServeArgs, std::string titleId)
    : titleId_(std::move(titleId)) {
#ifndef ZOO_SERVER_BINARY
    (void)extraServeArgs;
    problem_ = "zoomaloo-server is not part of this build";
#else
    // The process id and a random number keep the directories of parallel test runs apart.
    std::random_device random;
    dir_ = std::filesystem::temp_directory_path() /
           ("zoo-client-test-" + std::to_string(::getpid()) + "-" + std::to_string(random()));
    std::filesystem::create_directories(dir_);
    // The server picks a free port itself and writes it to the port file once it listens, so
    // no other process can take the port between choosing and binding it.
    const auto portFile = dir_ / "port";
    const auto keyFile = dir_ / "admin-key";
    {
        std::ofstream key(keyFile);
        key << kAdminKey << "\n";
    }
    const std::string binary = ZOO_SERVER_BINARY;
    std::vector<std::string> args{binary,
                                  "--address",
                                  "127.0.0.1",
                                  "--port",
                                  "0",
                                  "--port-file",
                                  portFile.string(),
                                  "--database",
                                  (dir_ / "server.sqlite").string(),
                                  "--title-id",
                                  titleId_,
                                  "--admin-key-file",
                                  keyFile.string(),
                                  "--rate-limit",
                                  "0",
                                  "--log-level",
                                  "warn"};
    args.insert(args.end(), extraServeArgs.begin(), extraServeArgs.end());
    args.push_back("serve");
    // These pointers refer to the strings in args, so args must not change from here until the
    // spawn.
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string log = (dir_ / "server.log").string();
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Must follow the open above: stderr copies whatever stdout refers to at that moment, which is
    // now the log file.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    const int rc = posix_spawn(&pid_, binary.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        // Marks that no child exists, so stop() returns at once.
        pid_ = -1;
        problem_ = "cannot start " + binary;
        return;
    }

    // Ready when the port file appeared and the health check answers; give up if the child
    // exits, or after a generous bound so that a broken server cannot hang the test.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < giveUp) {
        int status = 0;
        // A successful waitpid has reaped the child, and the system may reuse its id. Forgetting
        // it keeps stop() from signalling an unrelated process.
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            problem_ = "zoomaloo-server exited at start; see " + log;
            return;
        }
        // The file may still be missing or empty; the read then fails and the next round tries
        // again. Once known, the port is kept.
        if (port_ == 0) {
            std::ifstream in(portFile);
            int port = 0;
            if (in >> port && port > 0) port_ = static_cast<std::uint16_t>(port);
        }
        if (port_ != 0) {
            httplib::Client client("127.0.0.1", port_);
            client.set_connection_timeout(std::chrono::milliseconds(200));
            // No reply, or a status other than 200, just means another round.
            if (auto reply = client.Get(protocol::routes::kHealth); reply && reply->status == 200) {
                ready_ = true;
                return;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    problem_ = "zoomaloo-server did not answer its health check; see " + log;
#endif
}

ServerProcess::~ServerProcess() {
    stop();
    // With an error_code, remove_all reports a failure without throwing, which a destructor must
    // not do.
    std::error_code ignored;
    if (!dir_.empty() && std::getenv("ZOO_KEEP_SERVER_FILES") == nullptr) {
        std::filesystem::remove_all(dir_, ignored);
    }
}

void ServerProcess::stop() {
    ready_ = false;
    // Makes a second call harmless, as when a test stops the server before the destructor does. It
    // also matters for kill, where an id of 0 or -1 addresses whole groups of processes.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    // A server that ignores SIGTERM for long is killed: a test must not hang on it.
    for (int i = 0; i < 500; ++i) {
        // 500 rounds of 10 ms give the server about five seconds to finish.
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
    // 0 is no HTTP status, so callers can tell a missing reply from a refusal.
    if (!result) return 0;
    if (reply) *reply = result->body;
    return result->status;
}

}  // namespace services::testing

namespace services::testing {

int ServerProcess::adminCommand(const std::vector<std::string>& args, std::string* output) const {
#ifndef ZOO_SERVER_BINARY
    (void)args;
    (void)output;
    return -1;
#else
    std::string command = std::string("'") + ZOO_SERVER_BINARY + "' --database '" +
                          databasePath().string() + "' --title-id " + titleId_ + " admin";
    // The command goes through a shell, so each argument is put in single quotes and a quote
    // inside it is closed, escaped and reopened: it's becomes 'it'\''s'.
    for (const auto& a : args) {
        std::string quoted;
        for (char c : a)
            quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        command += " '" + quoted + "'";
    }
    // popen reads only stdout, so error messages are merged into it.
    command += " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return -1;
    std::string text;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        text.append(buffer, n);
    const int status = ::pclose(pipe);
    if (output) *output = std::move(text);
    // A command ended by a signal has no exit code and gives -1, as does a failed popen.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
}

}  // namespace services::testing

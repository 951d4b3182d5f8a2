#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace services::testing {

// A real zoomaloo-server as a child process on 127.0.0.1, on a free port, with its own temporary
// SQLite file and admin credential. Stopped (and its files removed) by the destructor.
class ServerProcess {
  public:
    static constexpr const char* kTitleId = "7A3F1";
    static constexpr const char* kAdminKey = "test-admin-credential";

    ServerProcess() : ServerProcess(std::vector<std::string>{}) {}
    // `extraServeArgs` go before "serve" (e.g. {"--session-ttl-minutes", "1"}).
    explicit ServerProcess(const std::vector<std::string>& extraServeArgs,
                           std::string titleId = kTitleId);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // True when the binary was built in and the server answered its health check.
    [[nodiscard]] bool running() const { return ready_; }
    [[nodiscard]] std::uint16_t port() const { return port_; }
    // Why running() is false, for GTEST_SKIP / failure messages.
    [[nodiscard]] const std::string& problem() const { return problem_; }

    // An admin POST (X-Admin-Key) with a JSON body; returns the HTTP status, the body in `reply`.
    int admin(const std::string& route, const std::string& body,
              std::string* reply = nullptr) const;

    // The server's SQLite file, for tests that check what reached the store.
    [[nodiscard]] std::filesystem::path databasePath() const { return dir_ / "server.sqlite"; }
    // Runs `zoomaloo-server --database <db> --title-id <id> admin <args>`; its exit code, the
    // output in `output`.
    int adminCommand(const std::vector<std::string>& args, std::string* output = nullptr) const;

    // Stops the server now (SIGTERM, then waits); the port goes dead.
    void stop();

  private:
    std::filesystem::path dir_;
    std::uint16_t port_ = 0;
    pid_t pid_ = -1;
    std::string titleId_;
    bool ready_ = false;
    std::string problem_;
};

}  // namespace services::testing

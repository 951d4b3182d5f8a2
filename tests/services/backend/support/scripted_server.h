#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace services::testing {

// A loopback HTTP server that answers every POST and GET with one fixed reply, for replies the
// real server never sends (garbage bodies, error pages, codes from a newer server).
class ScriptedServer {
  public:
    ScriptedServer(int status, std::string body, std::string contentType = "application/json");
    ~ScriptedServer();
    ScriptedServer(const ScriptedServer&) = delete;
    ScriptedServer& operator=(const ScriptedServer&) = delete;

    [[nodiscard]] std::uint16_t port() const { return port_; }
    [[nodiscard]] int requestCount() const { return requests_.load(); }
    // The Authorization header of the last request ("" when none).
    [[nodiscard]] std::string lastAuthorization() const;

  private:
    std::unique_ptr<httplib::Server> server_;
    std::uint16_t port_ = 0;
    std::atomic<int> requests_{0};
    std::shared_ptr<std::string> lastAuthorization_;
    std::thread thread_;
};

}  // namespace services::testing

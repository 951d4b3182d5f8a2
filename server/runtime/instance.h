#pragma once

#include <memory>
#include <thread>

#include "server/core/clock.h"
#include "server/http/http_server.h"
#include "server/runtime/settings.h"
#include "server/storage/database.h"

namespace server::runtime {

// A running server: the opened (and migrated) store, the domain context and the HTTP front
// serving on its own thread. Used by main() and by in-process tests (port 0, a ManualClock).
class ServerInstance {
  public:
    // Opens the store and binds; throws on failure. `clock` must outlive the instance.
    ServerInstance(Settings settings, const Clock& clock);
    ~ServerInstance();
    ServerInstance(const ServerInstance&) = delete;
    ServerInstance& operator=(const ServerInstance&) = delete;

    [[nodiscard]] int port() const { return port_; }
    [[nodiscard]] domain::Context& context() { return *context_; }
    [[nodiscard]] storage::Database& database() { return *db_; }

    // Serves on a background thread (start) or on the caller's (serve, returns after stop()).
    void start();
    void serve();
    // Stops listening, lets requests in flight finish, then closes the store. Idempotent; call
    // from the thread that owns the instance.
    void stop();
    // Makes serve() return once the requests in flight are answered; any thread.
    void requestStop();

  private:
    Settings settings_;
    std::unique_ptr<storage::Database> db_;
    std::unique_ptr<domain::Context> context_;
    std::unique_ptr<http::HttpServer> http_;
    std::thread thread_;
    int port_ = 0;
    bool stopped_ = false;
};

}  // namespace server::runtime

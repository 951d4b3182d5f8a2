#pragma once

#include <functional>
#include <memory>
#include <string>

#include <httplib.h>

#include "protocol/protocol.h"
#include "server/core/clock.h"
#include "server/runtime/instance.h"

namespace server::testing {

enum class Store { Sqlite, Postgres };

inline constexpr const char* kTitle = "7A3E1";
inline constexpr const char* kAdminKey = "test-admin-credential-0123456789";

// One HTTP reply: status, raw body and the body as JSON (null when it is not JSON).
struct Reply {
    int status = 0;
    std::string raw;
    protocol::Json json;
    // The error code of an error reply, empty otherwise.
    [[nodiscard]] std::string code() const;
};

// The store a test runs on: a temporary SQLite file, or a fresh PostgreSQL schema. available()
// is false (with whyNot) when PostgreSQL cannot be had; tests skip then.
class TestStore {
  public:
    explicit TestStore(Store store);
    ~TestStore();
    [[nodiscard]] bool available() const { return !url_.empty(); }
    [[nodiscard]] const std::string& whyNot() const { return whyNot_; }
    [[nodiscard]] const std::string& url() const { return url_; }
    [[nodiscard]] const std::string& dir() const { return dir_; }

  private:
    std::string dir_;
    std::string url_;
    std::string whyNot_;
};

// An in-process zoomaloo-server on 127.0.0.1 and an ephemeral port, with a ManualClock, talked
// to over real HTTP.
class TestServer {
  public:
    // `tweak` may change the settings before the server starts (limits, keys).
    explicit TestServer(const std::string& storeUrl,
                        const std::function<void(runtime::Settings&)>& tweak = {});
    ~TestServer();

    ManualClock clock;

    [[nodiscard]] int port() const { return instance_->port(); }
    [[nodiscard]] domain::Context& context() { return instance_->context(); }

    Reply post(const std::string& path, const protocol::Json& body, const std::string& ticket = "");
    Reply postRaw(const std::string& path, const std::string& body,
                  const httplib::Headers& headers = {});
    Reply get(const std::string& path, const std::string& bearerToken = "");
    Reply admin(const std::string& path, const protocol::Json& body);
    Reply social(const std::string& path, const std::string& token,
                 const protocol::Json* body = nullptr);

    // Logs in with a device id (creating the account); the reply as a record.
    protocol::LoginResponse login(const std::string& deviceId, bool create = true);
    // A new account with a display name and a TotalFans value; returns its ticket.
    protocol::LoginResponse player(const std::string& deviceId, const std::string& name, int fans);
    // A social stand-in test user; returns its id.
    std::string socialUser(const std::string& name);
    // A social access token for a test user.
    std::string socialToken(const std::string& userId);

  private:
    std::unique_ptr<runtime::ServerInstance> instance_;
    std::unique_ptr<httplib::Client> client_;
};

// Runs `json` through the wire form of T and back (checks the reply shape).
template <class T>
T as(const Reply& r) {
    return protocol::parseBody<T>(r.raw);
}

}  // namespace server::testing

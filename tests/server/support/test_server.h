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
// The social stand-in's sign-in as the game does it (a loopback redirect address).
inline constexpr const char* kSocialPassword = "test-user-password";
inline constexpr const char* kSocialClient = "zoomaloo-desktop";
inline constexpr const char* kSocialRedirect = "http://127.0.0.1:53682/callback";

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
    // A social access token for a test user (consent with the password, then the code).
    std::string socialToken(const std::string& userId);

    // The consent form posted as test user `userId`; its reply, and the code when redirected.
    struct SignIn {
        int status = 0;
        std::string page;
        std::string location;
        std::string code;
        std::string verifier;  // whose challenge the request carried
    };
    SignIn signIn(const std::string& userId, const std::string& password,
                  const std::string& decision = "allow");
    Reply exchange(const std::string& code, const std::string& verifier,
                   const std::string& redirect = kSocialRedirect,
                   const std::string& clientId = kSocialClient);

  private:
    std::unique_ptr<runtime::ServerInstance> instance_;
    std::unique_ptr<httplib::Client> client_;
};

// application/x-www-form-urlencoded form of one value.
std::string formEncode(const std::string& s);

// Runs `json` through the wire form of T and back (checks the reply shape).
template <class T>
T as(const Reply& r) {
    return protocol::parseBody<T>(r.raw);
}

}  // namespace server::testing

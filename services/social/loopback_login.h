#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>

#include "services/backend/backend_result.h"
#include "services/backend/http_endpoint.h"
#include "services/social/social_network.h"

namespace httplib {
class Server;
}

namespace services {

// The desktop login of OAuth 2.0 for native apps (RFC 8252) with PKCE (RFC 7636, S256) and a
// state value: a listener on a free loopback port, the consent page's address handed to the
// system browser, the redirect's code taken on that port and exchanged for the access token.
struct LoopbackLoginConfig {
    HttpEndpoint server;   // the social network's server (the stand-in in zoomaloo-server)
    std::string clientId;  // the game's application id
    // Opens the address in the player's browser. Called on the login's own thread.
    std::function<void(const std::string& address)> openBrowser;
    std::chrono::milliseconds timeout{std::chrono::minutes(5)};
};

struct LoopbackLoginReply {
    SocialLoginResult login;
    std::int64_t expiresInSeconds = 0;
};

class LoopbackLogin {
  public:
    // Blocks until the token arrived, the player declined (cancelled), cancel() was called
    // (cancelled), the time ran out (TimedOut) or a step failed. Redirects that carry another
    // state are answered 400 and ignored: they are not this login's.
    [[nodiscard]] BackendResult<LoopbackLoginReply> run(const LoopbackLoginConfig& config);
    // Thread-safe; ends a run() in progress.
    void cancel();

  private:
    std::mutex mutex_;
    std::condition_variable wake_;
    bool cancelled_ = false;
};

}  // namespace services

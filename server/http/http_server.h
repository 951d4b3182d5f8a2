#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "server/domain/context.h"
#include "server/http/listener.h"

namespace server::http {

struct HttpOptions {
    std::string adminKey;            // the admin credential; empty: admin routes refuse
    double rateLimitPerSecond = 50;  // per client address; 0 turns the limit off
    double rateLimitBurst = 200;
    bool trustForwardedFor = false;  // behind a reverse proxy: the client is X-Forwarded-For
    int threads = 32;                // worker threads that run requests (connections hold none)
    std::string tlsCertFile;         // both set: serve HTTPS directly
    std::string tlsKeyFile;
    std::size_t maxBodyBytes = 1024 * 1024;  // every route but reports
    // Time-outs, connection limits and I/O threads (workers and TLS are taken from above).
    ListenerOptions connections;
};

// The HTTP front of the backend: routes of protocol/routes.h, JSON bodies, session and admin
// checks, body and rate limits, request logs (never tickets, tokens or the admin credential).
class HttpServer {
  public:
    HttpServer(domain::Context& ctx, HttpOptions options);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds the listening socket; port 0 picks a free port. Returns the port; throws
    // std::runtime_error when it cannot bind (or load the TLS files).
    int bind(const std::string& host, int port);
    // Serves until stop(); returns once the requests in flight have been answered.
    void run();
    // Thread-safe and signal-thread-safe (not async-signal-safe: call from a normal thread).
    void stop();
    [[nodiscard]] bool usesTls() const;
    // True from the moment run() accepts connections until it stops. stop() before that point
    // has nothing to stop, so callers wait for this first.
    [[nodiscard]] bool isRunning() const;

  private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace server::http

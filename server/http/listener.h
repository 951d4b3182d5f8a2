#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "server/http/request.h"

namespace server::http {

struct ListenerOptions {
    int ioThreads = 2;       // threads that run every socket (reads, writes, time-outs)
    int workerThreads = 32;  // threads that run handlers; a connection holds none between requests
    std::chrono::milliseconds headerTimeout{10'000};  // first byte to the end of the headers
    std::chrono::milliseconds bodyTimeout{30'000};    // end of the headers to the end of the body
    std::chrono::milliseconds idleTimeout{30'000};  // a keep-alive connection waiting for a request
    std::chrono::milliseconds writeTimeout{30'000};  // sending one reply
    int maxConnections = 10'000;
    int maxConnectionsPerAddress = 256;  // 0: no per-address limit
    std::size_t maxHeaderBytes = 16 * 1024;
    std::string tlsCertFile;  // both set: TLS on every connection
    std::string tlsKeyFile;
};

// Event-driven HTTP/1.1: a few I/O threads carry every connection, so idle and slow
// connections cost no thread; complete requests go to a worker pool. One request per
// connection is read at a time and its reply written before the next is parsed, so pipelined
// requests are answered in order; any framing fault (bad syntax, a body over the route's
// limit, a time-out) is answered, when possible, and ends the connection, so that unread bytes
// are never taken for the next request.
class Listener {
  public:
    using Handler = std::function<void(const Request&, Response&)>;
    // Largest body a path accepts; bigger ones are refused (413) before they are read.
    using BodyLimit = std::function<std::size_t(std::string_view path)>;

    Listener(ListenerOptions options, Handler handler, BodyLimit bodyLimit);
    ~Listener();
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    // Port 0 picks a free port; returns the bound port. Throws std::runtime_error.
    int bind(const std::string& host, int port);
    // Serves until stop(); returns once the requests in flight have been answered.
    void run();
    // Stops accepting, closes connections that wait for a request, lets the rest finish.
    // Any thread; a stop before run() makes run() return at once.
    void stop();
    [[nodiscard]] bool isRunning() const;
    [[nodiscard]] bool usesTls() const;

    class Core;  // the implementation, shared with its connections

  private:
    std::shared_ptr<Core> core_;
};

}  // namespace server::http

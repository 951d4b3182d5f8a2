#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "services/backend/http_endpoint.h"

namespace services {

struct HttpRequest {
    enum class Method { Get, Post };
    Method method = Method::Post;
    std::string path;
    std::string body;
    std::string contentType = "application/json";
    std::vector<std::pair<std::string, std::string>> headers;
};

struct HttpReply {
    enum class Transport {
        Ok,        // a reply arrived: see status and body
        Down,      // no connection, or it broke before a reply came
        TimedOut,  // connected, but no reply within the request time-out
    };
    Transport transport = Transport::Down;
    int status = 0;
    std::string body;
    std::string contentType;
    // What went wrong on the wire, for the log; empty when a reply arrived.
    std::string failure;
};

// One keep-alive connection to the endpoint. Not thread-safe: each worker owns one. stop() may be
// called from another thread to break a call in flight (used at shutdown).
class HttpChannel {
  public:
    explicit HttpChannel(const HttpEndpoint& endpoint);
    ~HttpChannel();
    HttpChannel(const HttpChannel&) = delete;
    HttpChannel& operator=(const HttpChannel&) = delete;

    // Sends one request and waits for its reply. Never throws; never retries.
    HttpReply send(const HttpRequest& request);

    void stop();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace services

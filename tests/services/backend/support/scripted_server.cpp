/*
 * Runs an HTTP server on a free loopback port that gives each GET and POST the same fixed reply,
 * while it counts requests and keeps the latest Authorization header.
 */
#include "tests/services/backend/support/scripted_server.h"

#include <httplib.h>

#include <mutex>

namespace services::testing {
namespace {
std::mutex authMutex;
}

ScriptedServer::ScriptedServer(int status, std::string body, std::string contentType)
    : server_(std::make_unique<httplib::Server>()),
      lastAuthorization_(std::make_shared<std::string>()) {
    auto handler = [this, status, body, contentType](const httplib::Request& request,
                                                     httplib::Response& response) {
        ++requests_;
        {
            std::lock_guard lock(authMutex);
            *lastAuthorization_ = request.get_header_value("Authorization");
        }
        response.status = status;
        response.set_content(body, contentType.c_str());
    };
    server_->Post(".*", handler);
    server_->Get(".*", handler);
    // Bound before the thread starts, so the port is known once the constructor returns.
    port_ = static_cast<std::uint16_t>(server_->bind_to_any_port("127.0.0.1"));
    thread_ = std::thread([this] { server_->listen_after_bind(); });
}

ScriptedServer::~ScriptedServer() {
    // Must come before the join, because the thread stays in listen_after_bind until the server is
    // stopped.
    server_->stop();
    thread_.join();
}

std::string ScriptedServer::lastAuthorization() const {
    std::lock_guard lock(authMutex);
    return *lastAuthorization_;
}

}  // namespace services::testing

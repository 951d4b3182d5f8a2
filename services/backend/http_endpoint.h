#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace services {

// Where a server is and how long a call may take. Defaults suit a phone on a slow network; tests
// shrink them.
struct HttpEndpoint {
    std::string host = "127.0.0.1";
    std::uint16_t port = 0;
    std::chrono::milliseconds connectTimeout{5000};
    // How long the client waits for the reply (and for sending the request) once connected.
    std::chrono::milliseconds requestTimeout{10000};
    // Worker threads, each with its own keep-alive connection. Calls run in parallel up to this.
    int workerCount = 2;
};

}  // namespace services

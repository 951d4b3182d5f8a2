#pragma once

#include <string>

#include "server/domain/context.h"
#include "server/http/http_server.h"

namespace server::runtime {

// Everything the server is configured with, from flags and environment (command_line.cpp).
struct Settings {
    std::string address = "127.0.0.1";
    int port = 8080;
    // SQLite file path ("sqlite:PATH" too) or a PostgreSQL connection string / URL.
    std::string database = "zoomaloo.db";
    int dbConnections = 8;
    std::string logLevel = "info";
    std::string portFile;  // when set, the bound port is written there once listening
    domain::DomainConfig domain;
    http::HttpOptions http;
};

}  // namespace server::runtime

#pragma once

#include <optional>
#include <string>

#include "services/backend/http_endpoint.h"

namespace app {

// Reads a backend address "http://HOST[:PORT][/]" (IPv4, a name, or [IPv6]; port 80 when
// absent). Anything else (another scheme, a path, a bad port) gives nothing and `error` says why.
[[nodiscard]] std::optional<services::HttpEndpoint> parseServerAddress(const std::string& url,
                                                                       std::string& error);

}  // namespace app

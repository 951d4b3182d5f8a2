/*
 * Peels an address from the outside in: scheme, one closing slash, then host and port. The pieces
 * are views into `url`, and the host is copied only once it is known not to be empty. Each refusal
 * sets `error` and returns nothing.
 */
#include "app/online/server_address.h"

#include <charconv>

namespace app {

std::optional<services::HttpEndpoint> parseServerAddress(const std::string& url,
                                                         std::string& error) {
    constexpr std::string_view kScheme = "http://";
    std::string_view rest(url);
    if (rest.substr(0, kScheme.size()) != kScheme) {
        error = "the address must start with http://";
        return std::nullopt;
    }
    rest.remove_prefix(kScheme.size());
    if (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
    if (rest.find('/') != std::string_view::npos || rest.find('?') != std::string_view::npos ||
        rest.find('@') != std::string_view::npos) {
        error = "the address may hold a host and a port only";
        return std::nullopt;
    }
    std::string_view host = rest;
    std::string_view port;
    if (!rest.empty() && rest.front() == '[') {
        const auto close = rest.find(']');
        if (close == std::string_view::npos) {
            error = "unclosed [ in the host";
            return std::nullopt;
        }
        // Brackets keep an IPv6 host's own colons apart from the port's: "[::1]:8080" gives host
        // "::1", `after` ":8080" and port "8080".
        host = rest.substr(1, close - 1);
        const std::string_view after = rest.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') {
                error = "text after the host";
                return std::nullopt;
            }
            port = after.substr(1);
        }
    } else if (const auto colon = rest.rfind(':'); colon != std::string_view::npos) {
        host = rest.substr(0, colon);
        port = rest.substr(colon + 1);
    }
    if (host.empty()) {
        error = "no host";
        return std::nullopt;
    }
    services::HttpEndpoint endpoint;
    endpoint.host = std::string(host);
    endpoint.port = 80;
    // A colon with nothing behind it must fail, not fall back to 80: "host:" enters here and
    // from_chars finds no digits. `rest` cannot be empty, because the host is not.
    if (!port.empty() || rest.back() == ':') {
        unsigned value = 0;
        const auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
        // The end test refuses "80x". The range is tested before the narrowing cast, which would
        // turn 70000 into 4464.
        if (ec != std::errc() || end != port.data() + port.size() || value == 0 || value > 65535) {
            error = "bad port";
            return std::nullopt;
        }
        endpoint.port = static_cast<std::uint16_t>(value);
    }
    return endpoint;
}

}  // namespace app

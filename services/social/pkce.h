#pragma once

#include <string>
#include <string_view>

namespace services {

// The proof key of an authorization-code login (RFC 7636, method S256) and its state value.
struct Pkce {
    std::string verifier;   // 43 characters of base64url (32 random bytes); stays on the device
    std::string challenge;  // base64url(SHA-256(verifier)), no padding; goes in the address
    std::string state;      // random, echoed back by the redirect; ties it to this login
};

// Fresh random values from the kernel's source.
[[nodiscard]] Pkce makePkce();
[[nodiscard]] std::string pkceChallenge(std::string_view verifier);
[[nodiscard]] std::string base64Url(std::string_view bytes);

// application/x-www-form-urlencoded / query escaping: unreserved characters stay, the rest %XX.
[[nodiscard]] std::string formEscape(std::string_view text);

}  // namespace services

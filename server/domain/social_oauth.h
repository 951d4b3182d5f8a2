#pragma once

#include <optional>
#include <string>

#include "server/domain/context.h"

// The social stand-in's sign-in for native apps: OAuth 2.0 authorization codes on a loopback
// redirect address, with PKCE (S256) and the client's state value. A test user proves who they
// are with their password on the consent page; the code it yields is single-use, expires after
// two minutes and is bound to the client id, the redirect address and the code challenge.

namespace server::domain::social {

// The parameters of an authorization request (query of the GET, hidden fields of the POST).
struct AuthorizeParams {
    std::string clientId;
    std::string redirectUri;
    std::string state;
    std::string codeChallenge;
};

// Checks an authorization request; the reason when it must be refused with a page (and never
// redirected: a redirect address that is not loopback http is not trusted with anything).
[[nodiscard]] std::optional<std::string> authorizeProblem(const std::string& responseType,
                                                          const std::string& challengeMethod,
                                                          const AuthorizeParams& p);

// A loopback http address: http://127.0.0.1:<port>/<path> or http://[::1]:<port>/<path>.
[[nodiscard]] bool isLoopbackRedirect(const std::string& uri);

// The redirect address with these query parameters added (values URL-encoded).
[[nodiscard]] std::string redirectWith(const std::string& uri, const std::string& first,
                                       const std::string& firstValue, const std::string& state);

// Checks a test user's password; on success issues a one-time code for the request.
// nullopt: wrong user or password (no difference is shown between the two).
[[nodiscard]] std::optional<std::string> issueCode(Context& ctx, const AuthorizeParams& p,
                                                   const std::string& userId,
                                                   const std::string& password);

struct TokenGrant {
    std::string accessToken;
    std::string userId;
    std::int64_t expiresInSeconds = 0;
};

// Exchanges a code; nullopt (invalid_grant) when the code is unknown, used, expired, or does
// not match the client id, redirect address or verifier. The code is spent either way.
[[nodiscard]] std::optional<TokenGrant> exchangeCode(Context& ctx, const std::string& code,
                                                     const std::string& clientId,
                                                     const std::string& redirectUri,
                                                     const std::string& codeVerifier);

}  // namespace server::domain::social

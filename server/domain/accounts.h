#pragma once

#include <optional>
#include <string>

#include "protocol/account.h"
#include "server/domain/context.h"

namespace server::domain {

// Throws forbidden when a request names an account other than the session's. Empty is fine.
void requireOwnAccount(const Session& session, const std::string& requestedAccountId);

// Login with an identity; creates the account when asked (see protocol::LoginRequest).
[[nodiscard]] protocol::LoginResponse login(Context& ctx, const protocol::LoginRequest& req);

void linkIdentity(Context& ctx, const Session& s, const protocol::LinkIdentityRequest& req);
void unlinkIdentity(Context& ctx, const Session& s, const protocol::UnlinkIdentityRequest& req);
[[nodiscard]] protocol::AccountInfoResponse accountInfo(Context& ctx, const Session& s);

// Checks social access tokens. The local stand-in implements it; a real network would too.
class SocialVerifier {
  public:
    virtual ~SocialVerifier() = default;
    // The token's user, or nullopt when the token is unknown or expired.
    [[nodiscard]] virtual std::optional<protocol::SocialInfo> verify(
        const std::string& accessToken) = 0;
};

[[nodiscard]] protocol::LinkSocialResponse linkSocial(Context& ctx, const Session& s,
                                                      const protocol::LinkSocialRequest& req,
                                                      SocialVerifier& verifier);
void unlinkSocial(Context& ctx, const Session& s);

// Administrative: deletes the account and all it owns. Throws not_found when it does not exist.
void deleteAccount(Context& ctx, const std::string& accountId);

}  // namespace server::domain

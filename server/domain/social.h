#pragma once

#include <optional>
#include <string>

#include "protocol/admin.h"
#include "protocol/social.h"
#include "server/domain/accounts.h"
#include "server/domain/context.h"

// The social-network stand-in: test users, friendships, access tokens (issued by the sign-in
// of social_oauth.h),
// the "me" and "friends who play" graph requests, generated avatar pictures, app requests and
// shared links. It runs on this machine in place of a real network.

namespace server::domain::social {

struct SocialSession {
    std::string userId;
};

// Administrative.
[[nodiscard]] protocol::SocialUser createTestUser(Context& ctx,
                                                  const protocol::CreateSocialUserRequest& req);
void addFriend(Context& ctx, const protocol::AddSocialFriendRequest& req);

// Administrative: every test user (never offered to clients).
[[nodiscard]] protocol::SocialUsersResponse listTestUsers(Context& ctx);
// Throws invalid_social_token when the token is unknown or expired.
[[nodiscard]] SocialSession authenticate(Context& ctx, const std::string& accessToken);
[[nodiscard]] protocol::SocialUser me(Context& ctx, const SocialSession& s);
[[nodiscard]] protocol::SocialUsersResponse friendsWhoPlay(Context& ctx, const SocialSession& s);
void postScore(Context& ctx, const SocialSession& s, const protocol::SocialPostScoreRequest& req);
[[nodiscard]] protocol::SocialAppRequestResponse appRequest(Context& ctx, const SocialSession& s,
                                                            const protocol::SocialAppRequest& req);
[[nodiscard]] protocol::SocialShareResponse share(Context& ctx, const SocialSession& s,
                                                  const protocol::SocialShareRequest& req);

// The user's avatar as an SVG picture (a coloured disc with the initial), or nullopt for an
// unknown user. The same user always gets the same picture.
[[nodiscard]] std::optional<std::string> pictureSvg(Context& ctx, const std::string& userId);

// The picture address of a user.
[[nodiscard]] std::string pictureUrl(const Context& ctx, const std::string& userId);

// Verifies backend link requests against the stand-in's tokens.
class LocalVerifier final : public SocialVerifier {
  public:
    explicit LocalVerifier(Context& ctx) : ctx_(ctx) {}
    std::optional<protocol::SocialInfo> verify(const std::string& accessToken) override;

  private:
    Context& ctx_;
};

}  // namespace server::domain::social

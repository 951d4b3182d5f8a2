#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "protocol/social.h"
#include "services/backend/backend_result.h"

namespace services {

// What the in-game consent dialog decided. The dialog is the game's; the client only carries
// the answer to the network.
struct SocialConsent {
    bool accepted = false;
    std::string userId;  // the test user chosen in the dialog
    std::vector<std::string> permissions{protocol::kSocialPermissionPublicProfile,
                                         protocol::kSocialPermissionEmail,
                                         protocol::kSocialPermissionUserFriends};
};

struct SocialLoginResult {
    bool cancelled = false;   // the player declined the dialog; nothing else is set
    std::string accessToken;  // for the backend's social link; keep it out of logs
    std::string userId;
    std::vector<std::string> grantedPermissions;
};

struct Picture {
    std::string contentType;
    std::vector<std::uint8_t> bytes;
};

// The social network. Like the backend: every call returns at once and calls back once, on the
// main thread, with no retries. Calls other than testUsers, login and pictures need a login and
// fail with NotLoggedIn before it.
class SocialNetwork {
  public:
    virtual ~SocialNetwork() = default;

    [[nodiscard]] virtual bool loggedIn() const = 0;
    [[nodiscard]] virtual std::string userId() const = 0;

    // The users the consent dialog offers.
    virtual void testUsers(BackendCallback<std::vector<protocol::SocialUser>> done) = 0;
    virtual void login(SocialConsent consent, BackendCallback<SocialLoginResult> done) = 0;
    // Forgets the login at once; nothing is sent.
    virtual void logout() = 0;

    // Graph requests: "/me" and "/me/friends" (friends who play this game).
    virtual void me(BackendCallback<protocol::SocialUser> done) = 0;
    virtual void friendsWhoPlay(BackendCallback<std::vector<protocol::SocialUser>> done) = 0;
    // Score for "/me/scores"; the game ignores the reply.
    virtual void postScore(std::int64_t score, DoneCallback done) = 0;

    // The public square picture address of a user, as stored for the avatar.
    [[nodiscard]] virtual std::string pictureAddress(const std::string& userId) const = 0;
    // Downloads a picture by the address pictureAddress() or an avatar field gave.
    virtual void fetchPicture(std::string address, BackendCallback<Picture> done) = 0;

    // The app-request and link-sharing dialogs; replies carry the stored request / post id.
    virtual void appRequest(protocol::SocialAppRequest request,
                            BackendCallback<protocol::SocialAppRequestResponse> done) = 0;
    virtual void shareLink(protocol::SocialShareRequest request,
                           BackendCallback<std::string> done) = 0;
};

}  // namespace services

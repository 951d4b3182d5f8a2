#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "protocol/social.h"
#include "services/backend/backend_result.h"

namespace services {

struct SocialLoginResult {
    bool cancelled = false;   // the player declined on the consent page; nothing else is set
    std::string accessToken;  // for the backend's social link; keep it out of logs
    std::string userId;
};

struct Picture {
    std::string contentType;
    std::vector<std::uint8_t> bytes;
};

// The social network. Like the backend: every call returns at once and calls back once, on the
// main thread, with no retries. Calls other than login and pictures need a login and fail with
// NotLoggedIn before it. A login is remembered across starts until logout.
class SocialNetwork {
  public:
    virtual ~SocialNetwork() = default;

    [[nodiscard]] virtual bool loggedIn() const = 0;
    [[nodiscard]] virtual std::string userId() const = 0;

    // Logs in as a desktop app does: the network's consent page opens in the system browser and
    // answers on a loopback port of the game. One login at a time: a second call while one is
    // open fails at once. A page left unanswered fails with TimedOut after the client's limit.
    virtual void login(BackendCallback<SocialLoginResult> done) = 0;
    // Gives up an open login (it reports cancelled); nothing when none is open.
    virtual void cancelLogin() = 0;
    // Where the consent page goes when no browser could show it: `show` is called on the main
    // thread with the page's address while its login is open, for the player to open by hand in
    // any browser of this machine (the login then completes as usual). The last one set is kept.
    virtual void setOpenByHand(std::function<void(const std::string& address)> show) { (void)show; }
    // Forgets the login at once, the remembered one too; nothing is sent.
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

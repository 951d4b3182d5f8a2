#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/core/main_thread_queue.h"
#include "services/backend/http_caller.h"
#include "services/social/social_network.h"

namespace services {

// SocialNetwork against the local stand-in served by zoomaloo-server under /social. Replies are
// posted to `queue`, which must outlive this object.
class HttpSocialNetwork final : public SocialNetwork {
  public:
    HttpSocialNetwork(HttpEndpoint endpoint, engine::MainThreadQueue& queue);
    ~HttpSocialNetwork() override;

    [[nodiscard]] bool loggedIn() const override;
    [[nodiscard]] std::string userId() const override;

    void testUsers(BackendCallback<std::vector<protocol::SocialUser>> done) override;
    void login(SocialConsent consent, BackendCallback<SocialLoginResult> done) override;
    void logout() override;

    void me(BackendCallback<protocol::SocialUser> done) override;
    void friendsWhoPlay(BackendCallback<std::vector<protocol::SocialUser>> done) override;
    void postScore(std::int64_t score, DoneCallback done) override;

    [[nodiscard]] std::string pictureAddress(const std::string& userId) const override;
    void fetchPicture(std::string address, BackendCallback<Picture> done) override;

    void appRequest(protocol::SocialAppRequest request,
                    BackendCallback<protocol::SocialAppRequestResponse> done) override;
    void shareLink(protocol::SocialShareRequest request,
                   BackendCallback<std::string> done) override;

  private:
    struct Session {
        std::string accessToken;
        std::string userId;
    };

    template <class Reply, class Value, class Convert>
    void call(HttpRequest request, const char* what, bool needsLogin, BackendCallback<Value> done,
              Convert convert);

    // The path of an address on this server, or nothing for another host.
    [[nodiscard]] std::optional<std::string> localPath(const std::string& address) const;

    HttpEndpoint endpoint_;
    mutable std::mutex mutex_;
    Session session_;
    HttpCaller caller_;  // last: destroyed first
};

}  // namespace services

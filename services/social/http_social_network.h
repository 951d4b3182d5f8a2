#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/main_thread_queue.h"
#include "protocol/title.h"
#include "services/backend/http_caller.h"
#include "services/social/loopback_login.h"
#include "services/social/social_network.h"

namespace services {

// SocialNetwork against the local stand-in served by zoomaloo-server under /social. Replies are
// posted to `queue`, which must outlive this object.
class HttpSocialNetwork final : public SocialNetwork {
  public:
    struct Config {
        HttpEndpoint endpoint;
        // Where the remembered login is kept ("social-login", mode 0600); empty: not kept.
        std::filesystem::path dataDir;
        // The game's application id on the social network.
        std::string clientId = protocol::kSocialAppId;
        // Opens the consent page in the player's browser (the system opener; tests follow it
        // with an HTTP client). Called on the login's thread.
        std::function<void(const std::string&)> openBrowser;
        std::chrono::milliseconds loginTimeout{std::chrono::minutes(5)};
    };

    HttpSocialNetwork(Config config, engine::MainThreadQueue& queue);
    HttpSocialNetwork(HttpEndpoint endpoint, engine::MainThreadQueue& queue)
        : HttpSocialNetwork(Config{std::move(endpoint), {}, protocol::kSocialAppId, {}, {}},
                            queue) {}
    ~HttpSocialNetwork() override;

    [[nodiscard]] bool loggedIn() const override;
    [[nodiscard]] std::string userId() const override;

    void login(BackendCallback<SocialLoginResult> done) override;
    void cancelLogin() override;
    void setOpenByHand(std::function<void(const std::string& address)> show) override;
    void logout() override;

    // Thread-safe: the system opener reports that no browser could show the consent page of the
    // open login; its address goes to the open-by-hand handler on the main thread. Nothing when
    // no login is open.
    void loginPageNotOpened();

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

    void forgetLoginAddress();
    // The path of an address on this server, or nothing for another host.
    [[nodiscard]] std::optional<std::string> localPath(const std::string& address) const;

    Config config_;
    engine::MainThreadQueue& queue_;
    HttpEndpoint& endpoint_ = config_.endpoint;
    LoopbackLogin loopback_;
    std::thread loginThread_;
    std::atomic<bool> loginOpen_{false};
    mutable std::mutex mutex_;
    Session session_;
    std::string loginAddress_;  // the open login's consent page, once handed to the opener
    std::function<void(const std::string&)> openByHand_;
    HttpCaller caller_;  // last: destroyed first
};

}  // namespace services

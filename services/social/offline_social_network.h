/*
 * Answers the social interface without a connection. Methods that take a result callback hand it
 * to fail(), which posts one task to the queue, so callers handle the failure along the same path
 * as a networked one. The queue is held by reference and must outlive the object.
 */
#pragma once

#include <string>

#include "engine/core/main_thread_queue.h"
#include "services/social/social_network.h"

namespace services {

// The social network when the game has no server: never logged in, every call fails with
// NetworkDown on the main thread, as a real failure would.
class OfflineSocialNetwork final : public SocialNetwork {
  public:
    explicit OfflineSocialNetwork(engine::MainThreadQueue& queue) : queue_(queue) {}

    [[nodiscard]] bool loggedIn() const override { return false; }
    [[nodiscard]] std::string userId() const override { return {}; }

    void login(BackendCallback<SocialLoginResult> done) override { fail(std::move(done)); }
    // No login ever opens here, so there is nothing to cancel or forget; setOpenByHand() keeps the
    // base class's empty body.
    void cancelLogin() override {}
    void logout() override {}
    void me(BackendCallback<protocol::SocialUser> done) override { fail(std::move(done)); }
    void friendsWhoPlay(BackendCallback<std::vector<protocol::SocialUser>> done) override {
        fail(std::move(done));
    }
    void postScore(std::int64_t, DoneCallback done) override { fail(std::move(done)); }
    [[nodiscard]] std::string pictureAddress(const std::string&) const override { return {}; }
    void fetchPicture(std::string, BackendCallback<Picture> done) override {
        fail(std::move(done));
    }
    void appRequest(protocol::SocialAppRequest,
                    BackendCallback<protocol::SocialAppRequestResponse> done) override {
        fail(std::move(done));
    }
    void shareLink(protocol::SocialShareRequest, BackendCallback<std::string> done) override {
        fail(std::move(done));
    }

  private:
    template <class Value>
    void fail(BackendCallback<Value> done) {
        // Checked before posting, so the queued task can call `done` without a test of its own.
        if (!done) return;
        // The task owns the callback and captures nothing of this object, so it can still run
        // after the object is gone.
        queue_.post([done = std::move(done)] {
            BackendError error;
            error.kind = BackendErrorKind::NetworkDown;
            error.message = "social network: no server configured (offline)";
            done(std::move(error));
        });
    }

    engine::MainThreadQueue& queue_;
};

}  // namespace services

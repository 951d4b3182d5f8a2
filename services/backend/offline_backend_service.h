/*
 * Implements the BackendService interface with no connection and no worker thread. The overrides
 * leave their inputs unnamed because only the callback is used, and they all hand it to the
 * private template that queues the failure. The only state is the title id, which can be set and
 * asked about but plays no part in a call, and a reference to the queue that carries the answers.
 */
#pragma once

#include <string>

#include "engine/core/main_thread_queue.h"
#include "services/backend/backend_service.h"

namespace services {

// The backend when no server address is configured: every call fails with NetworkDown (on the
// main thread, like a real failure), so the game runs its offline paths. Never logged in.
class OfflineBackendService final : public BackendService {
  public:
    explicit OfflineBackendService(engine::MainThreadQueue& queue) : queue_(queue) {}

    // True once a non-empty id was set; setting an empty one makes it false again. It says nothing
    // about whether a server can be reached.
    [[nodiscard]] bool titleIdConfigured() const override { return !titleId_.empty(); }
    void setTitleId(std::string titleId) override { titleId_ = std::move(titleId); }
    // Constant, because loginWithDevice fails like the other calls and so no session can begin.
    [[nodiscard]] bool loggedIn() const override { return false; }

    void loginWithDevice(std::string, bool, BackendCallback<LoginResult> done) override;
    void linkDevice(std::string, bool, DoneCallback done) override;
    void unlinkDevice(std::string, DoneCallback done) override;
    void unlinkCustomId(DoneCallback done) override;
    void unlinkAltDevice(DoneCallback done) override;
    void getAccountInfo(BackendCallback<protocol::AccountInfoResponse> done) override;
    void linkSocial(std::string, bool, BackendCallback<protocol::LinkSocialResponse> done) override;
    void unlinkSocial(DoneCallback done) override;
    void updateDisplayName(std::string, BackendCallback<std::string> done) override;
    void getPlayerProfile(BackendCallback<protocol::PlayerProfile> done) override;
    void updateAvatarUrl(std::string, DoneCallback done) override;
    void updateUserData(StringMap, std::vector<std::string>, DoneCallback done) override;
    void getUserData(std::vector<std::string>, BackendCallback<StringMap> done) override;
    void updateStatistics(std::vector<protocol::StatisticValue>,
                          BackendCallback<std::vector<protocol::StatisticValue>> done) override;
    void getLeaderboard(std::string, int, int, LeaderboardCallback done) override;
    void getLeaderboardAroundPlayer(std::string, int, LeaderboardCallback done) override;
    void getFriendsLeaderboard(std::string, int, int, LeaderboardCallback done) override;
    void getFriendsLeaderboardAroundPlayer(std::string, int, LeaderboardCallback done) override;
    void getTitleData(std::vector<std::string>, BackendCallback<StringMap> done) override;
    void sendAnalyticsEvents(std::vector<protocol::AnalyticsEvent>,
                             BackendCallback<int> done) override;
    void setSignUpMethod(std::string, DoneCallback done) override;
    void submitUserReport(UserReport, BackendCallback<std::string> done) override;

  private:
    // Defined in the .cpp, where its callers are. It takes the callback by value so that it can be
    // moved into the queued job.
    template <class Value>
    void fail(BackendCallback<Value> done);

    // Not owned: the queue must outlive this object's last call, since each call with a callback
    // posts to it.
    engine::MainThreadQueue& queue_;
    std::string titleId_;
};

}  // namespace services

#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "engine/core/main_thread_queue.h"
#include "services/backend/backend_service.h"
#include "services/backend/http_caller.h"

namespace services {

struct HttpBackendConfig {
    HttpEndpoint endpoint;
    std::string titleId;  // may be set later through setTitleId()
};

// BackendService over HTTP to zoomaloo-server. Requests run on a small fixed worker pool (one
// keep-alive connection per worker); replies are posted to `queue`, which must outlive this
// object. Destroying the client drops calls not yet sent and reports nothing more.
class HttpBackendService final : public BackendService {
  public:
    HttpBackendService(HttpBackendConfig config, engine::MainThreadQueue& queue);
    ~HttpBackendService() override;

    [[nodiscard]] bool titleIdConfigured() const override;
    void setTitleId(std::string titleId) override;
    [[nodiscard]] bool loggedIn() const override;

    void loginWithDevice(std::string deviceId, bool createAccount,
                         BackendCallback<LoginResult> done) override;
    void linkDevice(std::string deviceId, bool forceLink, DoneCallback done) override;
    void unlinkDevice(std::string deviceId, DoneCallback done) override;
    void unlinkCustomId(DoneCallback done) override;
    void unlinkAltDevice(DoneCallback done) override;
    void getAccountInfo(BackendCallback<protocol::AccountInfoResponse> done) override;
    void linkSocial(std::string accessToken, bool forceLink,
                    BackendCallback<protocol::LinkSocialResponse> done) override;
    void unlinkSocial(DoneCallback done) override;

    void updateDisplayName(std::string displayName, BackendCallback<std::string> done) override;
    void getPlayerProfile(BackendCallback<protocol::PlayerProfile> done) override;
    void updateAvatarUrl(std::string url, DoneCallback done) override;

    void updateUserData(StringMap data, std::vector<std::string> removeKeys,
                        DoneCallback done) override;
    void getUserData(std::vector<std::string> keys, BackendCallback<StringMap> done) override;

    void updateStatistics(std::vector<protocol::StatisticValue> statistics,
                          BackendCallback<std::vector<protocol::StatisticValue>> done) override;
    void getLeaderboard(std::string statistic, int startPosition, int maxResults,
                        LeaderboardCallback done) override;
    void getLeaderboardAroundPlayer(std::string statistic, int maxResults,
                                    LeaderboardCallback done) override;
    void getFriendsLeaderboard(std::string statistic, int startPosition, int maxResults,
                               LeaderboardCallback done) override;
    void getFriendsLeaderboardAroundPlayer(std::string statistic, int maxResults,
                                           LeaderboardCallback done) override;

    void getTitleData(std::vector<std::string> keys, BackendCallback<StringMap> done) override;

    void sendAnalyticsEvents(std::vector<protocol::AnalyticsEvent> events,
                             BackendCallback<int> done) override;
    void setSignUpMethod(std::string method, DoneCallback done) override;
    void submitUserReport(UserReport report, BackendCallback<std::string> done) override;

  private:
    // Sends `request` to `route` and hands the parsed Reply to `convert` (on the worker), whose
    // result goes to `done` on the main thread. Without a session a call that needs one fails
    // with NotLoggedIn and sends nothing.
    template <class Reply, class Value, class Request, class Convert>
    void call(const char* route, const char* what, const Request& request, bool needsSession,
              BackendCallback<Value> done, Convert convert);

    void unlinkIdentity(protocol::IdentityKind kind, std::string id, const char* what,
                        DoneCallback done);
    void leaderboard(const char* route, const char* what, std::string statistic, int startPosition,
                     int maxResults, LeaderboardCallback done);

    [[nodiscard]] std::string sessionTicket() const;

    mutable std::mutex mutex_;
    std::string titleId_;
    std::string ticket_;  // never logged, never handed out
    // Last member: destroyed first, so no worker outlives the state above.
    HttpCaller caller_;
};

}  // namespace services

/*
 * Answers backend calls without any network: each override throws its arguments away and passes
 * its callback to one shared helper. That helper posts a job to the main thread's queue, and the
 * job calls the callback with a fixed error. The caller has thus always returned from its call
 * before the failure can arrive by this route, just as with a real request. No call changes the
 * object, so the order of calls does not matter.
 */
#include "services/backend/offline_backend_service.h"

namespace services {

// Value is deduced from the callback, so one body serves each result type. The template can live
// in this .cpp because the overrides below are its only callers; a call from another file would
// not link. An empty callback means the caller wants no answer, and nothing is queued.
template <class Value>
void OfflineBackendService::fail(BackendCallback<Value> done) {
    if (!done) return;
    // The job owns the callback and captures nothing of this object, so it can still run after the
    // service is gone.
    queue_.post([done = std::move(done)] {
        BackendError error;
        error.kind = BackendErrorKind::NetworkDown;
        error.message = "no backend server is configured";
        done(std::move(error));
    });
}

void OfflineBackendService::loginWithDevice(std::string, bool, BackendCallback<LoginResult> done) {
    fail(std::move(done));
}
void OfflineBackendService::linkDevice(std::string, bool, DoneCallback done) {
    fail(std::move(done));
}
void OfflineBackendService::unlinkDevice(std::string, DoneCallback done) {
    fail(std::move(done));
}
void OfflineBackendService::unlinkCustomId(DoneCallback done) {
    fail(std::move(done));
}
void OfflineBackendService::unlinkAltDevice(DoneCallback done) {
    fail(std::move(done));
}
void OfflineBackendService::getAccountInfo(BackendCallback<protocol::AccountInfoResponse> done) {
    fail(std::move(done));
}
void OfflineBackendService::linkSocial(std::string, bool,
                                       BackendCallback<protocol::LinkSocialResponse> done) {
    fail(std::move(done));
}
void OfflineBackendService::unlinkSocial(DoneCallback done) {
    fail(std::move(done));
}
void OfflineBackendService::updateDisplayName(std::string, BackendCallback<std::string> done) {
    fail(std::move(done));
}
void OfflineBackendService::getPlayerProfile(BackendCallback<protocol::PlayerProfile> done) {
    fail(std::move(done));
}
void OfflineBackendService::updateAvatarUrl(std::string, DoneCallback done) {
    fail(std::move(done));
}
void OfflineBackendService::updateUserData(StringMap, std::vector<std::string>, DoneCallback done) {
    fail(std::move(done));
}
void OfflineBackendService::getUserData(std::vector<std::string>, BackendCallback<StringMap> done) {
    fail(std::move(done));
}
void OfflineBackendService::updateStatistics(
    std::vector<protocol::StatisticValue>,
    BackendCallback<std::vector<protocol::StatisticValue>> done) {
    fail(std::move(done));
}
void OfflineBackendService::getLeaderboard(std::string, int, int, LeaderboardCallback done) {
    fail(std::move(done));
}
void OfflineBackendService::getLeaderboardAroundPlayer(std::string, int, LeaderboardCallback done) {
    fail(std::move(done));
}
void OfflineBackendService::getFriendsLeaderboard(std::string, int, int, LeaderboardCallback done) {
    fail(std::move(done));
}
void OfflineBackendService::getFriendsLeaderboardAroundPlayer(std::string, int,
                                                              LeaderboardCallback done) {
    fail(std::move(done));
}
void OfflineBackendService::getTitleData(std::vector<std::string>,
                                         BackendCallback<StringMap> done) {
    fail(std::move(done));
}
// The events are dropped here, not kept for a later send; the callback gets the error instead of a
// count.
void OfflineBackendService::sendAnalyticsEvents(std::vector<protocol::AnalyticsEvent>,
                                                BackendCallback<int> done) {
    fail(std::move(done));
}
void OfflineBackendService::setSignUpMethod(std::string, DoneCallback done) {
    fail(std::move(done));
}
// The report is discarded, so the callback gets an error and no report id.
void OfflineBackendService::submitUserReport(UserReport, BackendCallback<std::string> done) {
    fail(std::move(done));
}

}  // namespace services

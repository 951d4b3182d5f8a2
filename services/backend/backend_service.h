#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "protocol/protocol.h"
#include "services/backend/backend_result.h"

namespace services {

using StringMap = std::map<std::string, std::string>;

struct LoginResult {
    std::string accountId;
    bool newlyCreated = false;  // this login created the account
    // When the server stops accepting this session (Unix ms, server time); log in again then.
    std::int64_t ticketExpiresAtMs = 0;
};

// A report attachment as raw bytes; the client encodes it for the wire. Only JPEG is accepted by
// the server (Rejected with invalid_attachment otherwise).
struct ReportAttachmentData {
    std::string name = "Screenshot";
    std::string fileName = "Screenshot";
    std::string contentType = "image/jpeg";
    std::vector<std::uint8_t> bytes;
};

struct UserReport {
    std::string email;
    std::vector<protocol::NamedValue> fields;      // in the order the form lists them
    std::vector<protocol::NamedValue> dimensions;  // e.g. "Platform.Version"
    std::vector<ReportAttachmentData> attachments;
};

using LeaderboardCallback = BackendCallback<std::vector<protocol::LeaderboardEntry>>;

// The game's backend. Every call returns at once; its callback runs later on the main thread
// (through the engine's main-thread queue), exactly once, also on failure (a client destroyed
// first reports nothing more). Calls are not retried and may complete in any order. Calls other
// than login need a successful login first and fail with NotLoggedIn (nothing sent) before it; a
// session the server no longer accepts fails with Rejected (unauthorized or session_expired):
// log in again. A null callback is allowed: the call is made and its result dropped.
class BackendService {
  public:
    virtual ~BackendService() = default;

    [[nodiscard]] virtual bool titleIdConfigured() const = 0;
    virtual void setTitleId(std::string titleId) = 0;
    // True once a login succeeded; the session stays inside the client.
    [[nodiscard]] virtual bool loggedIn() const = 0;

    // Accounts.
    virtual void loginWithDevice(std::string deviceId, bool createAccount,
                                 BackendCallback<LoginResult> done) = 0;
    virtual void linkDevice(std::string deviceId, bool forceLink, DoneCallback done) = 0;
    // An empty id unlinks the device of the current login.
    virtual void unlinkDevice(std::string deviceId, DoneCallback done) = 0;
    virtual void unlinkCustomId(DoneCallback done) = 0;
    virtual void unlinkAltDevice(DoneCallback done) = 0;
    virtual void getAccountInfo(BackendCallback<protocol::AccountInfoResponse> done) = 0;
    virtual void linkSocial(std::string accessToken, bool forceLink,
                            BackendCallback<protocol::LinkSocialResponse> done) = 0;
    virtual void unlinkSocial(DoneCallback done) = 0;

    // Profile. A name held by another player fails with error.nameTaken().
    virtual void updateDisplayName(std::string displayName, BackendCallback<std::string> done) = 0;
    virtual void getPlayerProfile(BackendCallback<protocol::PlayerProfile> done) = 0;
    // An empty address clears the avatar.
    virtual void updateAvatarUrl(std::string url, DoneCallback done) = 0;

    // User data: string pairs of the logged-in account. Empty keys: every pair.
    virtual void updateUserData(StringMap data, std::vector<std::string> removeKeys,
                                DoneCallback done) = 0;
    virtual void getUserData(std::vector<std::string> keys, BackendCallback<StringMap> done) = 0;

    // Statistics keep their highest value; the reply holds the stored values.
    virtual void updateStatistics(std::vector<protocol::StatisticValue> statistics,
                                  BackendCallback<std::vector<protocol::StatisticValue>> done) = 0;
    virtual void getLeaderboard(std::string statistic, int startPosition, int maxResults,
                                LeaderboardCallback done) = 0;
    virtual void getLeaderboardAroundPlayer(std::string statistic, int maxResults,
                                            LeaderboardCallback done) = 0;
    virtual void getFriendsLeaderboard(std::string statistic, int startPosition, int maxResults,
                                       LeaderboardCallback done) = 0;
    virtual void getFriendsLeaderboardAroundPlayer(std::string statistic, int maxResults,
                                                   LeaderboardCallback done) = 0;

    // Title data (e.g. "mission_data"). Empty keys: every pair.
    virtual void getTitleData(std::vector<std::string> keys, BackendCallback<StringMap> done) = 0;

    // Analytics: one batch, accepted or refused as a whole; the reply is the accepted count.
    virtual void sendAnalyticsEvents(std::vector<protocol::AnalyticsEvent> events,
                                     BackendCallback<int> done) = 0;
    // The analytics sign-up-method property of the account.
    virtual void setSignUpMethod(std::string method, DoneCallback done) = 0;
    // The feedback form's report; the reply is the report id.
    virtual void submitUserReport(UserReport report, BackendCallback<std::string> done) = 0;
};

}  // namespace services

// BackendManager: the device login and what follows it (device link, boards, user data, profile,
// title data), and a new login when the server no longer accepts the session.
#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/clock/device_clock.h"
#include "engine/core/service_registry.h"
#include "engine/core/world.h"
#include "engine/json/json_text.h"
#include "engine/store/settings.h"
#include "game/online/backend_guard.h"
#include "game/online/backend_manager.h"
#include "game/online/game_data_reader.h"
#include "game/online/online_outbox.h"
#include "game/online/online_seams.h"
#include "game/run/constants.h"
#include "services/backend/client_identity.h"

namespace zoomaloo {

namespace {
constexpr const char* kMissionDataKey = "mission_data";
}  // namespace

// Looked up on each call and null when no such service is registered, so callers that can run
// before a login test it first.
services::BackendService* BackendManager::backend() const {
    return engine::findService<services::BackendService>(world());
}

const services::ClientIdentity* BackendManager::identity() const {
    return engine::findService<services::ClientIdentity>(world());
}

// An empty string stands for "no identity", which LoginToBackend takes as a reason to stay
// offline.
std::string BackendManager::deviceId() const {
    const services::ClientIdentity* id = identity();
    return id ? id->deviceId : std::string{};
}

// Turns the fractional best into the whole number the backend stores, rounding up: 12.2 gives 13.
// The negated test sends NaN to 0 along with zero and negative values, and the upper limit is
// tested before the cast because converting a double too large for int is undefined.
int BackendManager::storedBestFans() const {
    const double best = std::ceil(static_cast<double>(playerData.HighestFans));
    if (!(best > 0)) return 0;
    return best >= 2147483647.0 ? 2147483647 : static_cast<int>(best);
}

void BackendManager::LoginToBackend() {
    services::BackendService* client = backend();
    const std::string device = deviceId();
    if (!client || device.empty()) {
        spdlog::info("backend: no backend client or device identifier; playing offline");
        return;
    }
    // Several paths ask for a login (start, a lost session, a fresh account); while one is on its
    // way the others end here.
    if (loginInFlight_) return;
    // Set before the request goes out, so that the reply handler, however soon it runs, is what
    // clears it.
    loginInFlight_ = true;
    if (!client->titleIdConfigured()) client->setTitleId(TitleID);
    client->loginWithDevice(device, true,
                            guarded(
                                [this](services::BackendResult<services::LoginResult> result) {
                                    // Cleared before the result is looked at, so a failed login
                                    // can be tried again. When a logout makes this reply stale the
                                    // handler does not run at all, which is why startFreshAccount
                                    // clears the flag itself.
                                    loginInFlight_ = false;
                                    if (!result) {
                                        spdlog::error("backend: login failed: {}",
                                                      result.error().describe());
                                        return;
                                    }
                                    onLoggedIn(result.value());
                                },
                                true));
}

// Sets up the session first and sends requests after. The board requests return early unless
// IsLoggedIn is set, and guarded notes the session number when a request is made.
void BackendManager::onLoggedIn(const services::LoginResult& result) {
    spdlog::info("Login Again Done");
    IsLoggedIn = true;
    // Must come before the requests below: one sent under the old number would have its reply
    // dropped as an older session's.
    ++sessionGeneration_;
    backendId = result.accountId;
    // Back to "unknown" first, so a deadline from the previous session cannot outlive it when the
    // clock is missing or disagrees.
    ticketDeadline_ = 0;
    if (auto* clock = engine::findService<engine::DeviceClock>(world())) {
        // The ticket's expiry is the server's time: trusted on this device only when the two
        // clocks plainly agree (a lifetime between zero and thirty days); otherwise the
        // server's "session expired" reply brings the new login.
        const double nowMs = clock->now() * 1000.0;
        const double lifetimeMs = static_cast<double>(result.ticketExpiresAtMs) - nowMs;
        // The deadline falls at 95% of the lifetime, ahead of the real expiry: a 24-hour ticket is
        // given 22.8 hours. A device clock set past the expiry makes the lifetime negative, and
        // the deadline stays 0.
        if (lifetimeMs > 0 && lifetimeMs <= 30.0 * 24 * 3600 * 1000)
            ticketDeadline_ = static_cast<std::int64_t>(nowMs + lifetimeMs * 0.95);
    }

    LinkDevice(false);
    GetFriendsScore();
    GetSocialLeaderBoard();
    // A new account has no cloud record yet, so the device's values are queued for it; an existing
    // one is read instead.
    if (result.newlyCreated) {
        spdlog::info("Login Again new Done");
        // The stored best, not 0: a game played offline before its first login owes its best
        // (0 on a fresh install, as before).
        SaveFanCountOnBackend(storedBestFans());
        const services::ClientIdentity* id = identity();
        const std::string model =
            id && !id->deviceModel.empty() ? id->deviceModel : Constants::Instance().deviceModel;
        outbox().putUserData("DeviceModel", model);
        outbox().putUserData("Version", id ? id->version : std::string{});
        readProfile(true);
    } else {
        spdlog::info("Login Again prev Done");
        readUserData();
        readProfile(false);
    }
    readTitleData();
    // Last, so that the values queued above can go out along with writes left waiting from before
    // the login.
    SendOutbox();
}

// With an unknown deadline or no clock the answer is false, which leaves it to the server to
// refuse the session.
bool BackendManager::sessionExpiredLocally() const {
    if (ticketDeadline_ == 0) return false;
    auto* clock = engine::findService<engine::DeviceClock>(world());
    return clock && clock->now() * 1000.0 >= static_cast<double>(ticketDeadline_);
}

// True means the error was a lost session and a login has been asked for; false leaves the error
// to the caller. NotLoggedIn counts as lost too, although it is an error kind and not a server
// rejection.
bool BackendManager::sessionLost(const services::BackendError& error) {
    if (!error.rejectedWith(protocol::ErrorCode::SessionExpired) &&
        !error.rejectedWith(protocol::ErrorCode::Unauthorized) &&
        !error.is(services::BackendErrorKind::NotLoggedIn))
        return false;
    spdlog::info("backend: the session is gone ({}); logging in again", error.describe());
    LoginToBackend();
    return true;
}

void BackendManager::LinkDevice(bool /*createAccount*/) {
    services::BackendService* client = backend();
    if (!client) return;
    if (!client->titleIdConfigured()) client->setTitleId(TitleID);
    // The handler touches no state, so it is not tied to the session: a late answer can only write
    // a log line.
    client->linkDevice(deviceId(), true, guarded([](services::BackendResult<services::Done> r) {
                           if (r) spdlog::info("Device linked");
                       }));
}

// Takes the client for granted, since it follows a login that client has just answered.
void BackendManager::readUserData() {
    backend()->getUserData({}, guarded(
                                   [this](services::BackendResult<services::StringMap> result) {
                                       if (!result) {
                                           spdlog::error("Got error retrieving user data: {}",
                                                         result.error().describe());
                                           return;
                                       }
                                       const services::StringMap& data = result.value();
                                       // An account with no data at all is given the device's
                                       // best. Data without "GameData", or with text that cannot
                                       // be read, leaves gameData unchanged.
                                       if (data.empty()) {
                                           SaveFanCountOnBackend(storedBestFans());
                                           return;
                                       }
                                       auto it = data.find("GameData");
                                       if (it == data.end()) return;  // keeps gameData as it was
                                       if (auto read = readGameData(it->second)) gameData = *read;
                                   },
                                   true));
}

// The reply may cross with a name the player chooses, so the state of the names is noted when the
// request is sent and compared when it is answered. With 4 choices at sending and 5 at the reply,
// the profile's name is ignored.
void BackendManager::readProfile(bool newAccount) {
    const std::uint64_t choices = nameChoices_;
    // Needed besides the count: a name queued before this request may be accepted before the
    // profile arrives. The count is then unchanged and nothing is pending any more, yet the
    // profile can still hold the old name.
    const bool namePending = DisplayNamePending();
    backend()->getPlayerProfile(guarded(
        [this, newAccount, choices,
         namePending](services::BackendResult<protocol::PlayerProfile> result) {
            if (!result) {
                spdlog::error("backend: profile request failed: {}", result.error().describe());
                return;
            }
            // A name the player chose meanwhile, or one still queued, is newer than the
            // profile's; its own answer sets the name and the flag.
            if (namePending || choices != nameChoices_ || DisplayNamePending()) return;
            const std::string& name = result.value().displayName;
            SetBackendName(name);
            // Only an existing account with a name gets 1; a new account gets 0 even if the
            // profile came with a name.
            store().setInt("IsPlayerNameSet", !newAccount && !name.empty() ? 1 : 0);
            store().flush();
        },
        true));
}

void BackendManager::readTitleData() {
    // Uses nothing of the manager or the account, so the reply is handled even when the session
    // has changed since.
    backend()->getTitleData(
        {}, guarded([](services::BackendResult<services::StringMap> result) {
            if (!result) {
                spdlog::error("Got error getting titleData: {}", result.error().describe());
                return;
            }
            auto it = result.value().find(kMissionDataKey);
            if (it == result.value().end()) return;
            if (!online_seams::parseMissions(it->second))
                spdlog::info("backend: mission data received; no mission manager takes it yet");
        }));
}

}  // namespace zoomaloo

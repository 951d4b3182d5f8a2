#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/world_instance.h"
#include "game/online/backend_guard.h"
#include "game/online/leaderboard_types.h"
#include "game/online/online_outbox.h"
#include "game/run/player_data.h"
#include "protocol/analytics.h"
#include "protocol/title.h"
#include "services/backend/backend_service.h"

namespace engine {
class Settings;
}
namespace services {
struct ClientIdentity;
}

namespace zoomaloo {

// The backend's cloud game record: the best fan count, {"fanCount": n}.
struct GameData {
    int fanCount = 0;
    template <class V>
    void fields(V& v) {
        v("fanCount", fanCount);
    }
};

// Keeps the player's online identity and owns the in-memory player record. One instance lives
// for the whole process: created in the splash scene, it survives scene loads, and a second copy
// met on a later load removes itself.
class BackendManager : public engine::Behaviour<BackendManager> {
  public:
    static inline engine::WorldInstance<BackendManager> instance;

    std::string backendId;
    std::string TitleID = protocol::kTitleId;
    PlayerData playerData;
    bool IsLoggedIn = false;
    GameData gameData;

    // The friends-board cache (filled by GetSocialLeaderBoard). Friends are told apart by
    // their account id; a picture belongs to the id it was fetched for.
    std::vector<std::string> socialFriendName;
    std::vector<int> socialfriendScore;
    std::vector<std::string> socialFriendId;
    std::vector<ImageData> leaderboardImage;  // sorted by Index
    int myleaderboardPosition = 0;
    // The logout option when no run controller holds it (1: log out of the social network too).
    int LogOutOptionsValue = 0;

    void onCreate() override;
    void start() override;
    void onDestroy() override;
    void inspect(engine::Inspector& inspector) override;

    // Writes the whole record as JSON under "PlayerData" and flushes the store to disk.
    void SavePlayerData();
    // Loads, migrates or creates the player record; runs once before the first login.
    void CheckMigration();

    // The stored "PlayerName"; writing stores it.
    [[nodiscard]] std::string BackendName() const;
    void SetBackendName(const std::string& name);

    // ---- Account ------------------------------------------------------------------------------
    // Device login that creates the account on the first start; on success the writes waiting
    // in the outbox are sent. A second call while one is on its way does nothing.
    void LoginToBackend();
    void LinkDevice(bool createAccount = false);
    void OnSocialLogin(const std::string& accessToken);
    // The logout: unlinks the device (and the social account with the social option), then
    // logs in to a fresh account and reloads the splash scene.
    void UnlinkAllAccounts();
    void UnlinkCustomId();
    void UnlinkAltDeviceId();
    void UnlinkSocial();
    void LoadScene();

    // ---- Cloud data (queued in the store until the server took it) --------------------------
    void SaveFanCountOnBackend(int fanCount);
    void SaveBackendDisplayName(const std::string& displayName);
    void SetSocialID(const std::string& socialid);
    void UpdateDisplayImage(const std::string& url);
    // Asks for `newName` as the display name (queued in the outbox: a name chosen offline is
    // asked for on the next login); the menu hears the answer through
    // MenuManager.ChangeNameCallback, with the text of what went wrong on a refusal.
    void UpdateDisplayName(const std::string& newName);
    // A chosen display name is still waiting for the server's answer.
    [[nodiscard]] bool DisplayNamePending();
    // Queues an analytics event (sent in batches once logged in).
    void LogEvent(protocol::AnalyticsEvent event);
    // Queues the analytics sign-up-method property.
    void SetSignUpMethod(const std::string& method);
    // Sends the next batch of the outbox when logged in and nothing is on its way.
    void SendOutbox();
    [[nodiscard]] OnlineOutbox& outbox();

    // ---- Leaderboards -------------------------------------------------------------------------
    // The global top 50; the callback gets nothing on failure.
    void GetLeaderboard(std::function<void(std::optional<std::vector<LBRowData>>)> callback);
    void GetFriendsScore();
    void GetSocialLeaderBoard();
    // The picture of the friend with `accountId`, or null while it has not arrived.
    [[nodiscard]] const ImageData* FriendImage(const std::string& accountId) const;

    // The text the name popup shows for a refused display name.
    [[nodiscard]] static std::string DisplayNameProblem(const services::BackendError& error);

    // What the menu heard last from UpdateDisplayName (also for screens without the menu).
    bool lastNameAccepted = false;
    std::string lastNameProblem;
    // The last logout or unlink was refused (LogoutNotLinkedInfo shown); cleared by the next.
    bool logoutFailed = false;

  private:
    engine::Settings& store() const;
    [[nodiscard]] services::BackendService* backend() const;
    [[nodiscard]] const services::ClientIdentity* identity() const;
    [[nodiscard]] std::string deviceId() const;
    // Wraps a reply handler so that it runs only while this manager lives and, with `session`,
    // only if no logout or new login happened since the request was sent.
    template <class F>
    auto guarded(F f, bool session = false);
    void onLoggedIn(const services::LoginResult& result);
    void readUserData();
    void readProfile(bool newAccount);
    void readTitleData();
    // A reply that says the session is gone: log in again (the outbox waits for it).
    bool sessionLost(const services::BackendError& error);
    // The device clock says the ticket ran out (only when the clocks agreed at login).
    [[nodiscard]] bool sessionExpiredLocally() const;
    // The server's answer to a chosen display name, for the store, the boards and the menu.
    void answerDisplayName(const std::string& newName, bool accepted, const std::string& problem);
    void finishDisplayName(const OnlineOutbox::Batch& batch, const services::BackendError& error);
    void afterDeviceUnlink(const services::BackendResult<services::Done>& result);
    void startFreshAccount();
    void fetchFriendPicture(const std::string& address, int index, const std::string& accountId);
    [[nodiscard]] int storedBestFans() const;

    bool destroyingDuplicate_ = false;
    bool loginInFlight_ = false;
    bool sending_ = false;
    // Bumped by every login and logout: replies to requests of an older session are dropped.
    std::uint64_t sessionGeneration_ = 0;
    // Bumped by every display name the player chooses: a profile read before it is stale.
    std::uint64_t nameChoices_ = 0;
    std::int64_t ticketDeadline_ = 0;                      // device-clock ms; 0: unknown
    std::map<std::string, std::string> pictureByAddress_;  // downloaded avatars, by address
    std::shared_ptr<OnlineOutbox> outbox_;                 // made on first use, from the store
    AliveToken alive_;
};

template <class F>
auto BackendManager::guarded(F f, bool session) {
    const std::uint64_t generation = sessionGeneration_;
    return whileAlive(alive_,
                      [this, generation, session, f = std::move(f)](auto&&... args) mutable {
                          if (session && generation != sessionGeneration_)
                              return;  // an older session's reply
                          f(std::forward<decltype(args)>(args)...);
                      });
}

}  // namespace zoomaloo

// BackendManager: linking the social account, and the logout that ends in a fresh account.
#include <spdlog/spdlog.h>

#include "engine/core/world.h"
#include "engine/store/settings.h"
#include "game/online/backend_guard.h"
#include "game/online/backend_manager.h"
#include "game/online/online_seams.h"
#include "game/online/social_manager.h"

namespace zoomaloo {

void BackendManager::OnSocialLogin(const std::string& accessToken) {
    services::BackendService* client = backend();
    if (!client) return;
    if (!client->titleIdConfigured()) client->setTitleId(TitleID);
    client->linkSocial(
        accessToken, true,
        guarded(
            [this](services::BackendResult<protocol::LinkSocialResponse> result) {
                if (SocialManager::instance) SocialManager::instance->OnBackendLinked(result);
                if (!result) {
                    spdlog::error("backend: social link failed: {}", result.error().describe());
                    sessionLost(result.error());
                    return;
                }
                LinkDevice(false);
                GetFriendsScore();
                GetSocialLeaderBoard();
                spdlog::info("LoginResult: linked to social user {}", result.value().socialUserId);
            },
            true));
}

void BackendManager::UnlinkAllAccounts() {
    services::BackendService* client = backend();
    if (!client) {
        online_seams::showLogoutNotLinkedInfo();
        return;
    }
    client->getAccountInfo(
        guarded([this](services::BackendResult<protocol::AccountInfoResponse> result) {
            if (!result) {
                spdlog::error("account info fail: {}", result.error().describe());
                return;
            }
            if (result.value().social) {
                LogOutOptionsValue = 1;
                online_seams::setLogOutOption(1);
            }
        }));
    client->unlinkDevice({}, guarded([this](services::BackendResult<services::Done> result) {
                             afterDeviceUnlink(result);
                         }));
}

void BackendManager::UnlinkCustomId() {
    if (services::BackendService* client = backend())
        client->unlinkCustomId(guarded(
            [this](services::BackendResult<services::Done> result) { afterDeviceUnlink(result); }));
}

void BackendManager::UnlinkAltDeviceId() {
    if (services::BackendService* client = backend())
        client->unlinkAltDevice(guarded(
            [this](services::BackendResult<services::Done> result) { afterDeviceUnlink(result); }));
}

void BackendManager::afterDeviceUnlink(const services::BackendResult<services::Done>& result) {
    logoutFailed = !result;
    if (!result) {
        online_seams::showLogoutNotLinkedInfo();
        spdlog::error("Unlinked Customid fail: {}", result.error().describe());
        return;
    }
    spdlog::info("Unlinked Customid");
    if (online_seams::logOutOption(LogOutOptionsValue) == 1) {
        UnlinkSocial();
        return;
    }
    startFreshAccount();
}

void BackendManager::UnlinkSocial() {
    backend()->unlinkSocial(guarded([this](services::BackendResult<services::Done> result) {
        if (!result) {
            logoutFailed = true;
            spdlog::error("Unlink social network fail: {}", result.error().describe());
            online_seams::showLogoutNotLinkedInfo();
            return;
        }
        spdlog::info("Unlinked social network");
        if (SocialManager::instance) SocialManager::instance->SocialLogout();
        // Still the old session: the old account keeps no picture.
        UpdateDisplayImage("");
        startFreshAccount();
    }));
}

void BackendManager::startFreshAccount() {
    // The old account keeps its name (it is not renamed to its id); replies still on their way
    // for it are dropped, and the next login, sent now, creates the new account because the
    // device is no longer linked. The reload follows; the run controller's own login on the
    // new scene finds this one on its way or done.
    ++sessionGeneration_;
    IsLoggedIn = false;
    backendId.clear();
    ticketDeadline_ = 0;
    LogOutOptionsValue = 0;
    SetBackendName("");
    store().setInt("IsPlayerNameSet", 0);
    store().flush();
    socialFriendName.clear();
    socialfriendScore.clear();
    socialFriendId.clear();
    leaderboardImage.clear();
    pictureByAddress_.clear();
    myleaderboardPosition = 0;
    world().time().setTimeScale(1);
    loginInFlight_ = false;  // a login of the old session is answered into the void
    LoginToBackend();
    invoke("LoadScene", 2.0f, [this] { LoadScene(); });
    online_seams::clearStartDirectly();
}

void BackendManager::LoadScene() {
    store().setInt("IsPlayerNameSet", 0);
    store().flush();
    world().scenes().load("SplashScene");
}

}  // namespace zoomaloo

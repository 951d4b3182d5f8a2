/*
 * Connects the game to the social network's client for login, logout, friends, requests, sharing
 * and scores. SocialLogin freezes game time and waits for the client's callback, which restores
 * the time, stores the user id and passes the access token to BackendManager; the success alert
 * then waits for OnBackendLinked. loginScreenShown and linkPending_ mark a step as open, so an end
 * that has no matching start does nothing.
 */
#include "game/online/social_manager.h"

#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/core/clone_map.h"
#include "engine/core/inspect.h"
#include "engine/core/service_registry.h"
#include "engine/core/world.h"
#include "engine/store/settings.h"
#include "engine/ui/button.h"
#include "game/online/backend_guard.h"
#include "game/online/backend_manager.h"
#include "game/online/leaderboard_manager.h"
#include "game/online/login_address_popup.h"
#include "game/online/online_seams.h"
#include "services/social/social_network.h"

namespace zoomaloo {

void SocialManager::onCreate() {
    instance.claim(*this);
}

void SocialManager::onDestroy() {
    // A login screen still up when the scene goes leaves the time as it found it.
    if (loginScreenShown) OnHideUnity(true);
    instance.release(*this);
}

void SocialManager::start() {
    invoke("AfterSomeTime", 2.0f, [this] { AfterSomeTime(); });
}

void SocialManager::inspect(engine::Inspector& in) {
    in.field("isSocialLoggedIn", isSocialLoggedIn);
    in.field("lastAlertText", lastAlertText);
    in.field("loginScreenShown", loginScreenShown);
    in.field("loginAddressShown", loginAddressShown);
    in.field("loginAddressPopup", loginAddressPopup);
    in.op("SocialLogin", [this] { SocialLogin(); });
    in.op("AfterSomeTime", [this] { AfterSomeTime(); });
    in.op("GetFriendsPlayingThisGame", [this] { GetFriendsPlayingThisGame(); });
    in.op("SocialGameRequest", [this] { SocialGameRequest(); });
    in.op("SocialInvite", [this] { SocialInvite(); });
    in.op("SocialShare", [this] { SocialShare(); });
    in.op("CancelLogin", [this] { CancelLogin(); });
}

services::SocialNetwork* SocialManager::social() const {
    return engine::findService<services::SocialNetwork>(world());
}

void SocialManager::ShowAlert(const std::string& text) {
    lastAlertText = text;
    if (!online_seams::showAlert("Alert", text)) spdlog::info("social: alert \"{}\"", text);
}

void SocialManager::setButtonsInteractable(bool interactable) {
    online_seams::setSocialButtonsInteractable(interactable);
    for (engine::Button* b : loginButtons)
        if (b) b->setInteractable(interactable);
}

void SocialManager::remapReferences(const engine::CloneMap& map) {
    // Taken by reference so the remapped pointer is written back into the vector; a copy would
    // leave the old buttons in it.
    for (engine::Button*& b : loginButtons)
        b = map.remap(b);
    loginAddressPopup = map.remap(loginAddressPopup);
}

void SocialManager::AfterSomeTime() {
    services::SocialNetwork* client = social();
    // A missing client counts as logged out, which leaves the login buttons interactable.
    isSocialLoggedIn = client && client->loggedIn();
    setButtonsInteractable(!isSocialLoggedIn);
}

void SocialManager::OnHideUnity(bool isGameShown) {
    engine::Time& time = world().time();
    if (!isGameShown) {
        // A second hide must stop here: from a scale of 1 the first call saves 1 and sets 0, but a
        // second would save that 0, and showing the game would then leave it frozen.
        if (loginScreenShown) return;
        loginScreenShown = true;
        timeScaleBeforeLogin = time.timeScale();
        time.setTimeScale(0);
    } else {
        // Without a matching hide, going on would write a stale or default scale over the current
        // one and could end a pause.
        if (!loginScreenShown) return;
        loginScreenShown = false;
        // The scale that was set before: a paused game stays paused.
        time.setTimeScale(timeScaleBeforeLogin);
    }
}

void SocialManager::SocialLogin() {
    services::SocialNetwork* client = social();
    if (!client) {
        ShowAlert("The social network cannot be reached");
        return;
    }
    // Comes after the client check, so a missing client never stops time, and before login(), so
    // the callback finds a hide to undo however soon it runs.
    OnHideUnity(false);
    // Set before login(), so the client already has the fallback when it finds that no browser
    // opens.
    client->setOpenByHand(whileAlive(
        aliveToken(), [this](const std::string& address) { ShowLoginAddress(address); }));
    client->login(whileAlive(
        aliveToken(), [this](services::BackendResult<services::SocialLoginResult> result) {
            // These steps come before the result is looked at, so failure, cancellation and
            // success alike resume time and remove the address dialog.
            OnHideUnity(true);
            loginAddressShown = false;
            if (loginAddressPopup) loginAddressPopup->Hide();
            if (!result) {
                spdlog::error("social: login failed: {}", result.error().describe());
                ShowAlert(result.error().message.empty() ? "Login failed" : result.error().message);
                return;
            }
            const services::SocialLoginResult& login = result.value();
            // A cancelled login arrives as a result without an error, so it needs its own check
            // before the user id and token are used.
            if (login.cancelled) {
                ShowAlert("Login Cancelled");
                return;
            }
            isSocialLoggedIn = true;
            engine::Settings& s = engine::service<engine::Settings>(world());
            s.setString("SocialUserID", login.userId);
            s.flush();
            setButtonsInteractable(false);
            // With no backend manager there is no link to wait for, so success is announced here.
            if (!BackendManager::instance) {
                ShowAlert("Login successful with the social network");
                return;
            }
            BackendManager::instance->SetSocialID(login.userId);
            if (services::SocialNetwork* c = social())
                BackendManager::instance->UpdateDisplayImage(c->pictureAddress(login.userId));
            // Set before OnSocialLogin: if the answer came during that call, OnBackendLinked would
            // ignore it with the flag still false, and the player would see no alert.
            linkPending_ = true;
            BackendManager::instance->OnSocialLogin(login.accessToken);
        }));
}

void SocialManager::ShowLoginAddress(const std::string& address) {
    // The address carries the login's state: it is the player's to see, never the log's.
    spdlog::info(
        "social: no browser could show the sign-in page; its address is shown in the game");
    loginAddressShown = true;
    if (loginAddressPopup)
        loginAddressPopup->Show(address, [this] { CancelLogin(); });
    else
        ShowAlert("Open this address in a browser on this computer to sign in:\n" + address);
}

void SocialManager::CancelLogin() {
    // Only asks the client to stop; the time scale and the dialog are put back by the callback
    // given to login().
    if (services::SocialNetwork* client = social()) client->cancelLogin();
}

void SocialManager::OnBackendLinked(
    const services::BackendResult<protocol::LinkSocialResponse>& result) {
    // Answers to links that no login here started raise no alert, and clearing the flag gives each
    // login at most one.
    if (!linkPending_) return;
    linkPending_ = false;
    if (result) {
        ShowAlert("Login successful with the social network");
    } else {
        ShowAlert("Could not link the social network: " + result.error().describe());
    }
}

void SocialManager::SocialLogout() {
    // The run controller's value wins when it can be read, then the backend manager's, then 0.
    // With 0 in the run controller and 1 in the backend manager the option is 0, and nothing is
    // logged out.
    const int option = online_seams::logOutOption(
        BackendManager::instance ? BackendManager::instance->LogOutOptionsValue : 0);
    if (option != 1) return;
    if (services::SocialNetwork* client = social()) client->logout();
    // isSocialLoggedIn and the buttons are not touched here; they follow when AfterSomeTime reads
    // the client again.
    invoke("AfterSomeTime", 1.0f, [this] { AfterSomeTime(); });
}

void SocialManager::GetFriendsPlayingThisGame() {
    services::SocialNetwork* client = social();
    if (!client) return;
    client->friendsWhoPlay(whileAlive(
        aliveToken(), [](services::BackendResult<std::vector<protocol::SocialUser>> result) {
            if (!result) {
                spdlog::error("social: /me/friends failed: {}", result.error().describe());
                return;
            }
            // The returned users are not passed on: a successful answer only prompts the
            // leaderboard to load its list.
            if (LeaderboardManager::instance) LeaderboardManager::instance->LoadSocialFriendsList();
        }));
}

void SocialManager::appRequest(const char* message, const char* title) {
    services::SocialNetwork* client = social();
    if (!client) return;
    protocol::SocialAppRequest request;
    request.message = message;
    request.title = title;
    client->appRequest(
        std::move(request),
        whileAlive(
            aliveToken(), [](services::BackendResult<protocol::SocialAppRequestResponse> result) {
                if (!result)
                    spdlog::error("social: app request failed: {}", result.error().describe());
                else
                    spdlog::info("social: app request {} sent to {} friend(s)",
                                 result.value().requestId, result.value().to.size());
            }));
}

void SocialManager::SocialGameRequest() {
    appRequest(kGameRequestMessage, kGameRequestTitle);
}

void SocialManager::SocialInvite() {
    appRequest(kInviteMessage, kInviteTitle);
}

void SocialManager::SocialShare() {
    services::SocialNetwork* client = social();
    if (!client) return;
    protocol::SocialShareRequest request;
    request.url = kStudioPage;
    request.title = kShareTitle;
    request.description = kShareDescription;
    request.imageUrl = kStudioLogo;
    client->shareLink(std::move(request),
                      whileAlive(aliveToken(), [this](services::BackendResult<std::string> result) {
                          if (!result) {
                              spdlog::error("social: share failed: {}", result.error().describe());
                              return;
                          }
                          spdlog::info("social: shared as post {}", result.value());
                      }));
}

void SocialManager::PostScore(float value) {
    services::SocialNetwork* client = social();
    if (!client) return;
    // The cast drops the fraction, so 12.9 is posted as 12. The value must fit a 64-bit integer,
    // and a float holds whole numbers exactly only up to 16777216.
    client->postScore(static_cast<std::int64_t>(value), {});
}

}  // namespace zoomaloo

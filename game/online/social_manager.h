#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/world_instance.h"
#include "game/online/backend_guard.h"
#include "protocol/account.h"
#include "services/backend/backend_result.h"

namespace engine {
class Button;
}
namespace services {
class SocialNetwork;
}

namespace zoomaloo {

class LoginAddressPopup;

// Wraps the social network's client: login (the system browser's consent page, answered on a
// loopback port), logout, friends, app requests and link sharing. The login is handed to the
// backend account, so friends show on the friends board. One per scene.
class SocialManager : public engine::Behaviour<SocialManager> {
  public:
    static inline engine::WorldInstance<SocialManager> instance;

    bool isSocialLoggedIn = false;
    // Login buttons of this scene besides the run controller's SocialAllButtons; all of them
    // are made non-interactive while the player is logged in.
    std::vector<engine::Button*> loginButtons;
    // The alert shown last ("Alert", text), also without the alert screen (tests, logs).
    std::string lastAlertText;
    // The time scale set when the login screen covered the game; restored when it goes.
    float timeScaleBeforeLogin = 1;
    bool loginScreenShown = false;
    // The dialog with the sign-in address, for a machine where no browser could be opened.
    LoginAddressPopup* loginAddressPopup = nullptr;
    // The open login's page was handed to the player to open by hand.
    bool loginAddressShown = false;

    void onCreate() override;
    void start() override;
    void onDestroy() override;
    void remapReferences(const engine::CloneMap& map) override;
    void inspect(engine::Inspector& inspector) override;

    void SocialLogin();
    // Logs out of the social network when the logout option asks for it.
    void SocialLogout();
    void AfterSomeTime();
    void GetFriendsPlayingThisGame();
    void SocialGameRequest();
    void SocialInvite();
    void SocialShare();
    void PostScore(float value);

    // The backend's answer to the link that follows a login: success is announced only now.
    void OnBackendLinked(const services::BackendResult<protocol::LinkSocialResponse>& result);
    // The client's login screen hides (false) or shows (true) the game.
    void OnHideUnity(bool isGameShown);
    // No browser could show the consent page: the player gets its address in the game.
    void ShowLoginAddress(const std::string& address);
    // Gives up the open login (the player cancelled the address dialog).
    void CancelLogin();

    static constexpr const char* kGameRequestMessage = "Hey! Come and play this awesome game!";
    static constexpr const char* kGameRequestTitle = "Zoomaloo!";
    static constexpr const char* kInviteMessage = "This game is awesome, join me. now.";
    static constexpr const char* kInviteTitle = "Invite your friend to join you";
    static constexpr const char* kShareTitle = "Check it out!";
    static constexpr const char* kShareDescription =
        "Ride a Hoofling over the floating platforms of Sugarvale, collect berries, earn fans and "
        "race your friends on the leaderboard.";
    static constexpr const char* kStudioPage = "https://zoomaloo.example/";
    static constexpr const char* kStudioLogo = "https://zoomaloo.example/logo.png";

  private:
    [[nodiscard]] services::SocialNetwork* social() const;
    void ShowAlert(const std::string& text);
    void setButtonsInteractable(bool interactable);
    void appRequest(const char* message, const char* title);
    [[nodiscard]] const AliveToken& aliveToken() const { return alive_; }
    bool linkPending_ = false;
    AliveToken alive_;
};

}  // namespace zoomaloo

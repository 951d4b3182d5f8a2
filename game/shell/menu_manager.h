#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/world_instance.h"
#include "engine/ui/ui_event.h"

namespace engine {
class Dropdown;
class Image;
class InputField;
class Text;
class Toggle;
}  // namespace engine

namespace zoomaloo {

class AlertMenu;
class RateUs;

// The controller of the menu layer of the "Game" scene: the berry and fan figures, the loading
// overlay and the start-up popup (player name, birth date, rating), the store popup's slide,
// the player-name and birth-date entry, the gift boxes, and the balance event every berry
// display listens to. The class spans menu_manager.cpp (start, store, settings, quit),
// menu_manager_name.cpp (name and birth date) and menu_manager_gifts.cpp (gift boxes).
class MenuManager : public engine::Behaviour<MenuManager> {
  public:
    static inline engine::WorldInstance<MenuManager> instance;
    // Survives the reload within its world: the menu starts a run at once when it comes back.
    static inline engine::WorldValue<bool, struct ShouldStartDirectlyTag> shouldStartDirectly;

    // ---- Scene references ------------------------------------------------------------------
    engine::Text* berriesText = nullptr;
    engine::Text* fansCountText = nullptr;
    engine::GameObject* storePopup = nullptr;  // slides in and out ("SlideIn")
    engine::GameObject* storeButton = nullptr;
    engine::GameObject* fakeLoading = nullptr;
    engine::GameObject* fanPanelAnim = nullptr;
    engine::GameObject* ChangeNamePopup = nullptr;
    engine::GameObject* shopManager = nullptr;
    RateUs* rateusPopup = nullptr;
    engine::GameObject* enterNamePopup = nullptr;
    engine::GameObject* newStickerOnStoreBtn = nullptr;
    engine::GameObject* RestartButton = nullptr;
    engine::Dropdown* dropdown_Date = nullptr;
    engine::Dropdown* dropdown_Month = nullptr;
    engine::Dropdown* dropdown_Year = nullptr;
    engine::GameObject* birthDateGroup = nullptr;  // the three dropdowns
    engine::GameObject* nameContainer = nullptr;   // holds the name field
    engine::Text* namePlaceholderText = nullptr;
    engine::InputField* nameText = nullptr;
    engine::Text* PlayerNameOnLBIcon = nullptr;
    engine::GameObject* hooflingSelectionScreen = nullptr;
    AlertMenu* alertMenu = nullptr;
    engine::GameObject* wordHuntPopupManager = nullptr;
    engine::GameObject* socialManager = nullptr;
    engine::Image* Box1 = nullptr;
    engine::Image* Box2 = nullptr;
    std::string BoxPng = "ui/mystery_box_open";
    std::string CloseBoxPng = "ui/mystery_box_closed";
    engine::GameObject* WordHuntGiftBoxMain = nullptr;
    engine::GameObject* WordHuntGiftBoxChild = nullptr;
    engine::GameObject* MisteryBoxMain = nullptr;
    engine::GameObject* MisteryBoxChild = nullptr;
    engine::Toggle* storeToggle = nullptr;
    engine::GameObject* scoreScreen = nullptr;
    engine::GameObject* settingsScreen = nullptr;

    // ---- State --------------------------------------------------------------------------------
    bool isPauseClicked = false;
    bool canShowRatePopup = false;
    int myInt = 0;
    bool isJustEnteringAge = false;
    int maxNameLength = 6;
    bool isValidDate = false;
    bool storeSlideIn = false;  // the store popup's "SlideIn" parameter
    // Raised by UpdateConstants() whenever the berry or sticker balance changes.
    engine::UiEvent<> OnUpdateConstants;

    // ---- Scene-bound handlers -----------------------------------------------------------------
    void SettingsButton();
    void CloseSettings();
    void OpenStorePopup(int status);
    void ActivateStorePanel();
    void QuitGame();
    void OpenChangeNamePopup();
    void OnUserNameContainer();
    void UpdateUserName(const std::string& field);
    void TapToOpenButton1();
    void TapToOpenButton2();
    void IsWordHuntCompleted(engine::GameObject* giftCollection);
    void MysteryBoxOn(engine::GameObject* giftCollection);

    // ---- Called by other parts ----------------------------------------------------------------
    void UpdateConstants();
    void StartUiTutorial();
    void SkipTutorial();
    // The start sequence of each menu start (re-run by a character trial).
    void StartMenu();
    void updatefanCount();
    // The backend's answer to a name change: `status` true when the name was taken on;
    // `problem` is the text the popup shows for a refusal (each refusal has its own).
    void ChangeNameCallback(bool status, const std::string& field,
                            const std::string& problem = "Name already taken");
    [[nodiscard]] int CalculateAge();
    void CheckInfoEntered();
    void AnimatedCountAnimation(int endValue, engine::Text* text);
    // Whether the backend can be reached: a server address is configured.
    [[nodiscard]] bool internetReachable() const;

    void onCreate() override { instance.take(*this); }
    void start() override;
    void onDestroy() override { instance.release(*this); }
    void onEnable() override;
    void inspect(engine::Inspector& inspector) override;
    void remapReferences(const engine::CloneMap& map) override;

  private:
    void ActivateFakeLoading();
    void ShowStartUpPopup();
    void readRateReminder();
    void pulseStickerBadge();
    void openBox(engine::Image* box, engine::GameObject* main, engine::GameObject* child);
    void setPlaceholder(const std::string& text, bool red);
    void submitName(const std::string& name);
    // The name waits in the outbox for the next login: shown as the player's, popup closed.
    void nameQueued(const std::string& name);
    void closeNamePopupWithAge();
    void showAlert(const std::string& title, const std::string& description);
};

}  // namespace zoomaloo

#pragma once

// The character screen: pages through the roster (one page per Hoofling, arrows clamped to it),
// shows each Hoofling's hearts and fire, unlocks by mission level or stickers, selects the
// Hoofling that plays, offers a one-run trial for a rewarded advert and opens the AR preview
// for a one-time fee per app process.
//
// The class spans two files: hoofling_selection.cpp (showing, pages, arrows) and
// hoofling_selection_buttons.cpp (select, sticker unlock, AR, trial, close).

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/world_instance.h"
#include "game/shop/roster.h"

namespace engine {
class Image;
class Text;
class Toggle;
}  // namespace engine

namespace zoomaloo {

class HooflingSelection : public engine::Behaviour<HooflingSelection> {
  public:
    static inline engine::WorldInstance<HooflingSelection> Instance;

    // ---- Scene references --------------------------------------------------------------
    std::vector<engine::GameObject*> uiHooflings;
    std::vector<engine::GameObject*> hooflingsNames;
    std::vector<engine::Toggle*> hooflingsToggle;
    engine::GameObject* openARViewButton = nullptr;
    engine::GameObject* openARViewButtonOnSticker = nullptr;
    engine::GameObject* unlockHooflingButton = nullptr;
    engine::GameObject* unlockHooflingButtonOnPrice = nullptr;
    engine::GameObject* nextButton = nullptr;
    engine::GameObject* previousButton = nullptr;
    engine::GameObject* closeButton = nullptr;
    engine::GameObject* WatchAndTryButton = nullptr;
    engine::GameObject* lightingObject = nullptr;
    engine::GameObject* loaderPortrait = nullptr;
    engine::GameObject* hooflingsParent = nullptr;
    engine::Toggle* hooflingScreenToogle = nullptr;
    engine::Toggle* portalScreenToogle = nullptr;
    engine::Text* berriesIntoAccoutText = nullptr;
    engine::Text* HooflingOpensAtLevelText = nullptr;
    engine::Text* StickersIntoAccoutText = nullptr;
    engine::Text* priceToUnlock = nullptr;      // the sticker button's label
    engine::Text* RealpriceToUnlock = nullptr;  // the main button's label
    engine::Text* HeartInfo = nullptr;
    engine::Text* FireInfo = nullptr;
    engine::Text* BerriesToViewARmode = nullptr;
    engine::Text* StickersToViewARmode = nullptr;
    shop::HooflingsUnlock HooflingModelDetails;
    std::vector<shop::CharacterDetails> CharacterDetails;
    engine::GameObject* PurchaseSuccssesPopUp = nullptr;
    engine::GameObject* HooflingCharactersMainObject = nullptr;
    engine::GameObject* TextOfUnlockNowUsingPrice = nullptr;
    engine::GameObject* TextOfUnlockNowUsingSticker = nullptr;
    std::string RedButton = "ui/button_bg_orange";
    std::string GreenButton = "ui/button_bg_green";
    engine::GameObject* ARtutorialImage = nullptr;
    engine::GameObject* FadeButtonBerries = nullptr;
    engine::GameObject* FadeButtonSticker = nullptr;
    engine::GameObject* ARBerriesIcon = nullptr;
    engine::GameObject* ARStickerIcon = nullptr;
    engine::Image* unlockedPortrait = nullptr;  // the unlocked popup's picture of the new Hoofling

    // ---- State ---------------------------------------------------------------------------
    std::string hooflingName;
    int selectedIndex = 0;

    // ---- Hooks ---------------------------------------------------------------------------
    void onCreate() override;
    void onDestroy() override { Instance.release(*this); }
    void onEnable() override;  // the screen is shown
    void onDisable() override;
    void inspect(engine::Inspector& inspector) override;

    // ---- Pages (hoofling_selection.cpp) -------------------------------------------------
    void ActivateSelectedHoofling(int index);
    void SelectHoofling(int togglePosition);
    void NextHooflingSelection();
    void PreviousHooflingSelection();
    void AfterCharacterChange(int index);
    void CheckHooflingsOpenAtLevel(int index);
    void CheckHooflingUnlockAtSticker(int index);
    void CheckHooflingARViewAtBerriesAndStickers(int index);
    void AfterHooflingUnlocked(int index);
    void BerriesCountUpdated();

    // ---- Buttons (hoofling_selection_buttons.cpp) ---------------------------------------
    void UnlockARHooflingsOnPrice();  // the main button: select an unlocked page
    void UnlockARHooflingsOnSticker();
    void UnlockARHooflings();
    void OpenARModeOnBerries();
    void OpenARModeOnStickers();
    void TryCharacterOnAd();
    void TryCharacter();  // the trial advert rewarded
    void CloseHooflingSlectionScreen();

  private:
    [[nodiscard]] int rosterSize() const;
    [[nodiscard]] const shop::HooflingsModels* model(int index) const;
    [[nodiscard]] shop::HooflingsModels* model(int index);
    [[nodiscard]] bool unlocked(int index);
    void pageChecks(int index);
    void hintState(int index);
    void showEntryInfo(int index);
    void setLabels(const std::string& text);
    void unlockEntry(int index);
    void DelayOnLoadARMode();
};

}  // namespace zoomaloo

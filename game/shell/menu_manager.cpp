#include "game/shell/menu_manager.h"

#include <spdlog/spdlog.h>

#include "engine/core/clone_map.h"
#include "engine/core/inspect.h"
#include "engine/core/service_registry.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/random/random.h"
#include "engine/store/settings.h"
#include "engine/tween/tween.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/online/analytics.h"
#include "game/online/backend_manager.h"
#include "game/run/constants.h"
#include "game/run/level_manager.h"
#include "game/run/tutorial/in_run_tutorial.h"
#include "game/shell/alert_menu.h"
#include "game/shell/audio_manager.h"
#include "game/shell/local_time.h"
#include "game/shell/name_rules.h"
#include "game/shell/rate_us.h"
#include "game/shell/screen_motion.h"
#include "game/ui_access.h"

namespace zoomaloo {

namespace {

// A rating request is repeated when more than this many whole days lie between the last one and
// today's midnight.
constexpr std::int64_t kRateReminderDays = 6;

std::string playerName(const engine::Settings& s) {
    return s.getString("PlayerName");
}

// The name popup's title says what it asks.
constexpr const char* kNameTitle = "Your Name";
constexpr const char* kBirthDateTitle = "Your Birthday";
constexpr const char* kNameAndBirthDateTitle = "About You";

void titleNamePopup(engine::GameObject* popup, const char* title) {
    if (engine::GameObject* t = popup ? popup->find("Panel/Header/Title") : nullptr)
        ui::setText(t->getComponent<engine::Text>(), title);
}

bool startUpPopupShown(const MenuManager& menu) {
    return (menu.ChangeNamePopup && menu.ChangeNamePopup->activeSelf()) ||
           (menu.rateusPopup && menu.rateusPopup->shown());
}

}  // namespace

void MenuManager::start() {
    StartMenu();
}

void MenuManager::onEnable() {
    // Back from the AR preview the character screen is shown again (the roster's business);
    // the balance is refreshed either way.
    if (started()) ui::setText(berriesText, ui::formatN0(Constants::Instance().TotalBerries()));
}

void MenuManager::StartMenu() {
    Constants& c = Constants::Instance();
    ui::setText(berriesText, ui::formatN0(c.TotalBerries()));
    ui::setText(fansCountText, ui::formatN0(c.GetHighestFans()));
    ui::show(fanPanelAnim, true);
    AnimatedCountAnimation(static_cast<int>(c.GetHighestFans()), fansCountText);
    // Banner adverts join with the advertising work.

    // The shuffled content orders are read (or made) once per menu start.
    if (auto* r = engine::findService<engine::Random>(world())) {
        c.LoadSequences(*r);
    } else {
        c.LoadSequences();
    }
    readRateReminder();
    ActivateFakeLoading();
}

void MenuManager::readRateReminder() {
    engine::Settings& s = Constants::Instance().store();
    const std::string last = s.getString("LastRatePopupTime");
    if (last.empty()) return;
    std::int64_t ticks = 0;
    try {
        std::size_t used = 0;
        ticks = std::stoll(last, &used);
        if (used != last.size()) throw std::invalid_argument("trailing text");
    } catch (const std::exception&) {
        spdlog::error("menu: stored \"LastRatePopupTime\" \"{}\" is not a date; reminder reset",
                      last);
        s.setString("LastRatePopupTime", "");
        return;
    }
    const LocalTime now = localNow(world());
    const LocalTime then = LocalTime::fromBinaryTicks(ticks);
    const std::int64_t wholeDays = (now.midnight().seconds - then.seconds) / LocalTime::kDay;
    if (wholeDays > kRateReminderDays) {
        canShowRatePopup = true;
        s.setString("LastRatePopupTime", std::to_string(now.binaryTicks()));
    }
}

void MenuManager::ActivateFakeLoading() {
    ui::show(fakeLoading, true);
    if (!gameObject().activeInHierarchy()) return;
    startRoutine([](MenuManager* self) -> engine::Routine {
        co_await engine::WaitForSecondsRealtime{0.25f};
        ui::show(self->fakeLoading, false);
        engine::Settings& s = Constants::Instance().store();
        std::string shown = playerName(s);
        // The backend player id stands in for a player without a name.
        if (shown.empty() && BackendManager::instance) shown = BackendManager::instance->backendId;
        // Offline without a name yet: the button invites the player to choose one.
        if (shown.empty()) shown = "Name?";
        ui::setText(self->PlayerNameOnLBIcon,
                    cutName(shown, static_cast<std::size_t>(self->maxNameLength)));
        self->ShowStartUpPopup();
        self->pulseStickerBadge();
        LevelManager* lm = LevelManager::Instance;
        const bool tutorialDone = Constants::Instance().IsTutorialDone();
        if (self->shouldStartDirectly) {
            self->shouldStartDirectly = false;
            if (lm) lm->PlayState();
            if (!tutorialDone && InRunTutorial::instance) InRunTutorial::instance->StartTutorial();
            co_return;
        }
        // The first run's tutorial starts once no start-up popup is up; with the name popup up
        // it starts when that popup closes (`CheckInfoEntered`).
        self->CheckInfoEntered();
        if (!tutorialDone) co_return;
        // The menu tutorial's hand waits for the start-up popups too (it would point through
        // them).
        co_await engine::WaitUntil{[self] { return !startUpPopupShown(*self); }};
        self->StartUiTutorial();
    }(this));
}

void MenuManager::ShowStartUpPopup() {
    engine::Settings& s = Constants::Instance().store();
    Constants& c = Constants::Instance();
    const bool nameQueued =
        BackendManager::instance && BackendManager::instance->DisplayNamePending();
    if (s.getInt("IsPlayerNameSet", 0) == 0 && internetReachable() && !nameQueued) {
        OpenChangeNamePopup();
        // A first launch asks the birth date with the name: the backend's yes to the name
        // takes the age from the dropdowns too.
        const bool askAge = c.playerAge() == 0;
        ui::show(birthDateGroup, askAge);
        titleNamePopup(ChangeNamePopup, askAge ? kNameAndBirthDateTitle : kNameTitle);
        return;
    }
    if (c.playerAge() == 0 && internetReachable()) {
        // Only the birth date is asked: the name stands as the placeholder.
        titleNamePopup(ChangeNamePopup, kBirthDateTitle);
        isJustEnteringAge = true;
        if (nameText) nameText->setReadOnly(false);
        setPlaceholder(playerName(s), false);
        ui::show(birthDateGroup, true);
        ui::show(ChangeNamePopup, true);
        if (ChangeNamePopup) motion::popIn(*ChangeNamePopup);
        return;
    }
    // The death-count prompt comes once per install: it only applies while no rating request
    // was ever made (the counter is written again after every scene load's fifth death).
    if (s.getInt("CharacterFirstDie", 0) == 5 && s.getString("LastRatePopupTime").empty()) {
        if (!shouldStartDirectly) {
            if (rateusPopup) rateusPopup->Popup(true);
            s.setInt("CharacterFirstDie", 6);
            s.setString("LastRatePopupTime", std::to_string(localNow(world()).binaryTicks()));
        }
        return;
    }
    if (canShowRatePopup && rateusPopup) {
        rateusPopup->Popup(true);
        return;
    }
    // A word finished in an earlier run whose gift was never handed out (the game was left
    // before the menu came back) is handed out now.
    if (!shouldStartDirectly && WordHuntGiftBoxMain)
        IsWordHuntCompleted(WordHuntGiftBoxMain->parent());
}

void MenuManager::pulseStickerBadge() {
    if (!newStickerOnStoreBtn || motion::reducedMotion()) return;
    engine::Transform& t = newStickerOnStoreBtn->transform();
    engine::tween::kill(t);
    t.setLocalScale({1, 1, 1});
    // Four half-cycles to 2.5 and back, then a 7 s rest, for ever.
    startRoutine([](engine::Transform* badge) -> engine::Routine {
        for (;;) {
            co_await engine::WaitForSecondsRealtime{7.0f};
            engine::tween::scaleTo(*badge, 2.5f, 0.3f)
                .setEase(engine::Ease::InOutSine)
                .setLoops(4, engine::LoopType::PingPong)
                .setUnscaled();
            co_await engine::WaitForSecondsRealtime{1.2f};
        }
    }(&t));
}

void MenuManager::AnimatedCountAnimation(int endValue, engine::Text* text) {
    ui::countTo(world(), text, myInt, endValue, 1.0f, [this](int v) { myInt = v; });
}

void MenuManager::updatefanCount() {
    Constants& c = Constants::Instance();
    ui::setText(fansCountText, ui::formatN0(c.GetHighestFans()));
    AnimatedCountAnimation(c.GetFans(), fansCountText);
}

void MenuManager::UpdateConstants() {
    ui::setText(berriesText, ui::formatN0(Constants::Instance().TotalBerries()));
    OnUpdateConstants.invoke();
}

void MenuManager::OpenStorePopup(int status) {
    storeSlideIn = status != 0;
    // Banner adverts join with the advertising work (status 1 shows one, 0 hides both).
    // Opening and closing are both reported, with or without the popup's frame in this scene.
    analytics::logEvent("Open_StorePopUp", analytics::kSceneName, analytics::kMenuScene);
    if (!storePopup) return;
    auto* rect = storePopup;
    engine::tween::kill(rect->transform());
    if (storeSlideIn) {
        rect->setActive(true);
        rect->transform().setLocalPosition({0, -1100, 0});
        engine::tween::moveLocalY(rect->transform(), 0, motion::reducedMotion() ? 0.0f : 0.4f)
            .setEase(engine::Ease::OutBack)
            .setUnscaled();
        ui::show(newStickerOnStoreBtn, false);
    } else {
        engine::tween::moveLocalY(rect->transform(), -1100, motion::reducedMotion() ? 0.0f : 0.3f)
            .setEase(engine::Ease::InBack)
            .setUnscaled()
            .onComplete([rect] { rect->setActive(false); });
    }
    if (AudioManager::instance) AudioManager::instance->PlayBtnClickSound();
}

void MenuManager::ActivateStorePanel() {
    if (storeToggle) storeToggle->setIsOn(true);
}

void MenuManager::SettingsButton() {
    // The game banner advert joins with the advertising work.
    ui::show(settingsScreen, true);
}

void MenuManager::CloseSettings() {
    ui::show(settingsScreen, false);
}

void MenuManager::QuitGame() {
    world().requestQuit();
}

void MenuManager::StartUiTutorial() {
    InRunTutorial* tutorial = InRunTutorial::instance;
    if (!tutorial || tutorial->uiTutorialStep.isUITutorialDone ||
        Constants::Instance().IsUiTutorialDone())
        return;
    if (hooflingSelectionScreen && hooflingSelectionScreen->activeSelf()) return;
    tutorial->uiTutorialStep.tutorialStep = 0;
    tutorial->HooflingScreenUITutorial();
}

void MenuManager::SkipTutorial() {
    stopAllRoutines();
}

bool MenuManager::internetReachable() const {
    return !Constants::Instance().store().getString("BackendServerUrl").empty();
}

void MenuManager::showAlert(const std::string& title, const std::string& description) {
    if (alertMenu) alertMenu->ShowMenu(title, description);
}

void MenuManager::remapReferences(const engine::CloneMap& map) {
    engine::remapInspected(*this, map);  // the references inspect() lists
    berriesText = map.remap(berriesText);
    fansCountText = map.remap(fansCountText);
    PlayerNameOnLBIcon = map.remap(PlayerNameOnLBIcon);
}

void MenuManager::inspect(engine::Inspector& in) {
    in.field("isPauseClicked", isPauseClicked);
    in.field("shouldStartDirectly", shouldStartDirectly);
    in.field("canShowRatePopup", canShowRatePopup);
    in.field("myInt", myInt);
    in.field("isJustEnteringAge", isJustEnteringAge);
    in.field("maxNameLength", maxNameLength);
    in.field("isValidDate", isValidDate);
    in.field("storeSlideIn", storeSlideIn);
    std::string icon = ui::text(PlayerNameOnLBIcon);
    in.field("PlayerNameOnLBIcon", icon);
    std::string placeholder = ui::text(namePlaceholderText);
    in.field("namePlaceholderText", placeholder);
    in.field("berriesText", berriesText);
    in.field("fansCountText", fansCountText);
    in.field("storePopup", storePopup);
    in.field("storeButton", storeButton);
    in.field("fakeLoading", fakeLoading);
    in.field("fanPanelAnim", fanPanelAnim);
    in.field("ChangeNamePopup", ChangeNamePopup);
    in.field("shopManager", shopManager);
    in.field("rateusPopup", rateusPopup);
    in.field("enterNamePopup", enterNamePopup);
    in.field("newStickerOnStoreBtn", newStickerOnStoreBtn);
    in.field("RestartButton", RestartButton);
    in.field("dropdown_Date", dropdown_Date);
    in.field("dropdown_Month", dropdown_Month);
    in.field("dropdown_Year", dropdown_Year);
    in.field("birthDateGroup", birthDateGroup);
    in.field("nameContainer", nameContainer);
    in.field("nameText", nameText);
    in.field("hooflingSelectionScreen", hooflingSelectionScreen);
    in.field("alertMenu", alertMenu);
    in.field("wordHuntPopupManager", wordHuntPopupManager);
    in.field("socialManager", socialManager);
    in.field("Box1", Box1);
    in.field("Box2", Box2);
    in.field("BoxPng", BoxPng);
    in.field("CloseBoxPng", CloseBoxPng);
    in.field("WordHuntGiftBoxMain", WordHuntGiftBoxMain);
    in.field("WordHuntGiftBoxChild", WordHuntGiftBoxChild);
    in.field("MisteryBoxMain", MisteryBoxMain);
    in.field("MisteryBoxChild", MisteryBoxChild);
    in.field("storeToggle", storeToggle);
    in.field("scoreScreen", scoreScreen);
    in.field("settingsScreen", settingsScreen);
    in.op("SettingsButton", [this] { SettingsButton(); });
    in.op("CloseSettings", [this] { CloseSettings(); });
    in.op("OpenStorePopup", [this](int status) { OpenStorePopup(status); });
    in.op("ActivateStorePanel", [this] { ActivateStorePanel(); });
    in.op("QuitGame", [this] { QuitGame(); });
    in.op("OpenChangeNamePopup", [this] { OpenChangeNamePopup(); });
    in.op("OnUserNameContainer", [this] { OnUserNameContainer(); });
    in.op("UpdateUserName", [this](std::string field) { UpdateUserName(field); });
    in.op("ChangeNameCallback", [this](bool status, std::string field, std::string problem) {
        ChangeNameCallback(status, field, problem);
    });
    in.op("TapToOpenButton1", [this] { TapToOpenButton1(); });
    in.op("TapToOpenButton2", [this] { TapToOpenButton2(); });
    in.op("IsWordHuntCompleted", [this] {
        IsWordHuntCompleted(WordHuntGiftBoxMain ? WordHuntGiftBoxMain->parent() : nullptr);
    });
    in.op("MysteryBoxOn",
          [this] { MysteryBoxOn(MisteryBoxMain ? MisteryBoxMain->parent() : nullptr); });
    in.op("UpdateConstants", [this] { UpdateConstants(); });
    in.op("CalculateAge", [this] { (void)CalculateAge(); });
    in.op("updatefanCount", [this] { updatefanCount(); });
    in.op("StartMenu", [this] { StartMenu(); });
    in.op("StartUiTutorial", [this] { StartUiTutorial(); });
    in.op("SkipTutorial", [this] { SkipTutorial(); });
    in.op("CheckInfoEntered", [this] { CheckInfoEntered(); });
}

}  // namespace zoomaloo

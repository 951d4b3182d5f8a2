// The main menu's player-name and birth-date entry.
#include <spdlog/spdlog.h>

#include "engine/core/game_object.h"
#include "engine/core/service_registry.h"
#include "engine/core/world.h"
#include "engine/store/settings.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/online/backend_manager.h"
#include "game/run/constants.h"
#include "game/run/level_manager.h"
#include "game/run/tutorial/in_run_tutorial.h"
#include "game/shell/birth_date.h"
#include "game/shell/local_time.h"
#include "game/shell/menu_manager.h"
#include "game/shell/name_rules.h"
#include "game/shell/screen_motion.h"
#include "game/ui_access.h"

namespace zoomaloo {

namespace {

constexpr engine::Color kRed = engine::Color::rgba8(220, 40, 40);
constexpr engine::Color kGrey = engine::Color::rgba8(120, 120, 130);

int optionNumber(const engine::Dropdown* d, int fallback) {
    if (!d) return fallback;
    try {
        return std::stoi(d->selectedText());
    } catch (const std::exception&) {
        return fallback;
    }
}

}  // namespace

void MenuManager::setPlaceholder(const std::string& text, bool red) {
    ui::setText(namePlaceholderText, text);
    if (namePlaceholderText) namePlaceholderText->setColor(red ? kRed : kGrey);
}

void MenuManager::OpenChangeNamePopup() {
    isJustEnteringAge = false;
    if (nameText) {
        nameText->setReadOnly(false);
        nameText->setText(Constants::Instance().store().getString("PlayerName"));
    }
    ui::show(ChangeNamePopup, true);
    if (ChangeNamePopup) motion::popIn(*ChangeNamePopup);
    ui::show(birthDateGroup, false);
    if (auto* rect = nameContainer ? nameContainer->getComponent<engine::RectTransform>() : nullptr)
        rect->setAnchoredPosition({12.5f, 85});
}

void MenuManager::OnUserNameContainer() {
    ui::show(enterNamePopup, true);
}

void MenuManager::UpdateUserName(const std::string& typed) {
    std::string field = typed;
    if (field.empty() && nameText) field = nameText->text();
    const std::string placeholder = ui::text(namePlaceholderText);
    if (!placeholder.empty() && field.empty()) field = placeholder;
    if (!isJustEnteringAge) {
        switch (checkPlayerName(field)) {
            case NameCheck::Invalid:
                if (nameText) nameText->setText("");
                setPlaceholder("Invalid Name", true);
                return;
            case NameCheck::TooShort:
                if (nameText) nameText->setText("");
                setPlaceholder("Name is too short", true);
                return;
            case NameCheck::Ok:
                break;
        }
        submitName(field);
        invoke("CheckInfoEntered", 1.0f, [this] { CheckInfoEntered(); });
        return;
    }
    Constants::Instance().SetPlayerAge(CalculateAge());
    if (isValidDate) {
        ui::show(ChangeNamePopup, false);
        isJustEnteringAge = false;
    }
    invoke("CheckInfoEntered", 1.0f, [this] { CheckInfoEntered(); });
}

void MenuManager::submitName(const std::string& name) {
    BackendManager* backend = BackendManager::instance;
    if (!backend) {
        ChangeNameCallback(false, name, "No connection, try again");
        return;
    }
    // The answer comes through ChangeNameCallback on the main thread, whenever the server
    // gives it; offline the name waits in the outbox and is asked for on the next login.
    backend->UpdateDisplayName(name);
    if (!backend->IsLoggedIn) nameQueued(name);
}

void MenuManager::nameQueued(const std::string& name) {
    ui::setText(PlayerNameOnLBIcon, cutName(name, static_cast<std::size_t>(maxNameLength)));
    closeNamePopupWithAge();
}

void MenuManager::ChangeNameCallback(bool status, const std::string& field,
                                     const std::string& problem) {
    engine::Settings& s = Constants::Instance().store();
    if (!status) {
        // A name chosen offline may be refused while the popup is closed: the placeholder keeps
        // the reason for the next menu start, which asks for a name again.
        if (nameText) nameText->setText("");
        setPlaceholder(problem.empty() ? "Name could not be saved" : problem, true);
        return;
    }
    s.setInt("IsPlayerNameSet", 1);
    s.setString("PlayerName", field);
    s.flush();
    ui::setText(PlayerNameOnLBIcon, cutName(field, static_cast<std::size_t>(maxNameLength)));
    closeNamePopupWithAge();
}

void MenuManager::closeNamePopupWithAge() {
    // The age comes from the dropdowns only when the player saw them: the name-only popup
    // hides them, and their untouched defaults are no one's birth date (the birth date is
    // asked at the next menu start instead).
    if (birthDateGroup && !birthDateGroup->activeSelf()) {
        ui::show(ChangeNamePopup, false);
        return;
    }
    Constants::Instance().SetPlayerAge(CalculateAge());
    if (isValidDate) ui::show(ChangeNamePopup, false);
}

int MenuManager::CalculateAge() {
    const int day = optionNumber(dropdown_Date, 0);
    const int month = dropdown_Month ? dropdown_Month->value() + 1 : 0;
    const int year = optionNumber(dropdown_Year, 0);
    const auto age = ageFromBirthDate(year, month, day, localNow(world()));
    if (!age) {
        isValidDate = false;
        showAlert("Alert", "Please check the date, entered date is invalid! \n" +
                               std::to_string(day) + "-" + std::to_string(month) + "-" +
                               std::to_string(year));
        return 0;
    }
    isValidDate = true;
    engine::Settings& s = Constants::Instance().store();
    s.setInt("DOB_dd", dropdown_Date ? dropdown_Date->value() : 0);
    s.setInt("DOB_mm", dropdown_Month ? dropdown_Month->value() : 0);
    s.setInt("DOB_yy", dropdown_Year ? dropdown_Year->value() : 0);
    return *age;
}

void MenuManager::CheckInfoEntered() {
    if (Constants::Instance().IsTutorialDone()) return;
    if ((fakeLoading && fakeLoading->activeSelf()) ||
        (ChangeNamePopup && ChangeNamePopup->activeSelf()))
        return;
    // The in-run tutorial starts from step 0 (at most once per scene).
    if (LevelManager::Instance) LevelManager::Instance->tutorialStep = 0;
    if (InRunTutorial* tutorial = InRunTutorial::instance) tutorial->StartTutorial();
}

}  // namespace zoomaloo

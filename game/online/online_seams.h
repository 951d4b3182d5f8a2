#pragma once

#include <string>

#include "game/missions/mission_manager.h"
#include "game/run/level_manager.h"
#include "game/shell/alert_menu.h"
#include "game/shell/menu_manager.h"

// Where the online code meets screens and managers that grow in their own time (the menu's
// name popup, the mission table, the run controller's logout controls). Each call compiles
// whether or not the other side has the operation yet, and does nothing while it has not.
namespace zoomaloo::online_seams {

// MissionManager.ParseMissions(missionData): the title's mission table.
template <class M = MissionManager>
bool parseMissions(const std::string& missionData) {
    if constexpr (requires(M & m) { m.ParseMissions(missionData); }) {
        if (M::instance) {
            M::instance->ParseMissions(missionData);
            return true;
        }
    }
    return false;
}

// MenuManager.ChangeNameCallback(status, newName[, problem text | taken]): the name popup's
// answer, with the text of what went wrong when the menu shows one, else whether the name was
// refused as taken.
template <class M = MenuManager>
bool changeNameCallback(bool status, const std::string& newName, const std::string& problem,
                        bool taken) {
    if constexpr (requires(M & m) { m.ChangeNameCallback(status, newName, problem); }) {
        if (M::instance) {
            M::instance->ChangeNameCallback(status, newName, problem);
            return true;
        }
    } else if constexpr (requires(M & m) { m.ChangeNameCallback(status, newName, taken); }) {
        if (M::instance) {
            M::instance->ChangeNameCallback(status, newName, taken);
            return true;
        }
    } else if constexpr (requires(M & m) { m.ChangeNameCallback(status, newName); }) {
        if (M::instance) {
            M::instance->ChangeNameCallback(status, newName);
            return true;
        }
    }
    return false;
}

// MenuManager.shouldStartDirectly = false, when the menu has it.
template <class M = MenuManager>
void clearStartDirectly() {
    if constexpr (requires { M::shouldStartDirectly = false; }) M::shouldStartDirectly = false;
}

// LevelManager.LogOutOptionsValue, read and written when the run controller has it.
template <class L = LevelManager>
int logOutOption(int fallback) {
    if constexpr (requires(L & l) { l.LogOutOptionsValue; }) {
        if (L::Instance) return L::Instance->LogOutOptionsValue;
    }
    return fallback;
}
template <class L = LevelManager>
void setLogOutOption(int value) {
    if constexpr (requires(L & l) { l.LogOutOptionsValue = value; }) {
        if (L::Instance) L::Instance->LogOutOptionsValue = value;
    }
}

// Shows the run controller's LogoutNotLinkedInfo object, when it has one.
template <class L = LevelManager>
bool showLogoutNotLinkedInfo() {
    if constexpr (requires(L & l) { l.LogoutNotLinkedInfo->setActive(true); }) {
        if (L::Instance && L::Instance->LogoutNotLinkedInfo) {
            L::Instance->LogoutNotLinkedInfo->setActive(true);
            return true;
        }
    }
    return false;
}

// AlertMenu.ShowMenu(title, text) through the menu's alertMenu, when the menu has one.
template <class M = MenuManager>
bool showAlert(const std::string& title, const std::string& text) {
    if constexpr (requires(M & m) { m.alertMenu->ShowMenu(title, text); }) {
        if (M::instance && M::instance->alertMenu) {
            M::instance->alertMenu->ShowMenu(title, text);
            return true;
        }
    }
    return false;
}

// The run controller's SocialAllButtons (the menus' social-login buttons), made (non-)
// interactable, when it has them.
template <class L = LevelManager>
void setSocialButtonsInteractable(bool interactable) {
    if constexpr (requires(L & l) { l.SocialAllButtons; }) {
        if (!L::Instance) return;
        for (auto* button : L::Instance->SocialAllButtons)
            if (button) button->setInteractable(interactable);
    }
}

}  // namespace zoomaloo::online_seams

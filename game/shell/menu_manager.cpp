#include "game/shell/menu_manager.h"

#include "engine/core/inspect.h"
#include "game/run/level_manager.h"

namespace zoomaloo {

MenuManager* MenuManager::instance = nullptr;
bool MenuManager::shouldStartDirectly = false;

void MenuManager::start() {
    if (shouldStartDirectly && LevelManager::Instance) {
        shouldStartDirectly = false;
        LevelManager::Instance->PlayState();
    }
}

void MenuManager::inspect(engine::Inspector& in) {
    in.field("isPauseClicked", isPauseClicked);
    in.field("shouldStartDirectly", shouldStartDirectly);
}

}  // namespace zoomaloo

#include "game/shell/menu_manager.h"

#include "engine/core/inspect.h"
#include "engine/core/service_registry.h"
#include "engine/core/world.h"
#include "engine/random/random.h"
#include "game/run/constants.h"
#include "game/run/level_manager.h"

namespace zoomaloo {

void MenuManager::start() {
    // The shuffled content orders are read (or made) once per menu start.
    if (auto* r = engine::findService<engine::Random>(world())) {
        Constants::Instance().LoadSequences(*r);
    } else {
        Constants::Instance().LoadSequences();
    }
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

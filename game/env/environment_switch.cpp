/*
 * Carries out a change of world: the shared state is written first, then sound and meteors follow,
 * and the level handlers re-theme last. That order matters because ImageChanger reads the stored
 * environment and the theme index when it applies a theme.
 */
#include "game/env/environment_switch.h"

#include "engine/core/world.h"
#include "game/env/level_handler.h"
#include "game/run/level_manager.h"
#include "game/shell/audio_manager.h"
#include "game/ui_access.h"

namespace zoomaloo {

using E = Constants::environments;

E musicOf(E environment) {
    return environment == E::halloween || environment == E::christmas ? environment : E::normal;
}

void SwitchEnvironment(engine::World& world, E environment,
                       const std::vector<levelHandler*>& handlers) {
    Constants::Instance().SetCurrentEnvironment(environment);
    LevelManager* lm = LevelManager::Instance;
    const int env = static_cast<int>(environment);
    if (lm) lm->bgIndex = themeIndexOf(env);
    if (AudioManager* audio = AudioManager::instance) {
        // Entry sounds are numbered from 0 for environment 1, hence the subtraction.
        if (environment != E::normal) audio->PlayPortalEnterSound(env - 1);
        audio->PlayBGSound(AudioManager::ClipType::clipsBG, musicOf(environment));
    }
    if (lm) ui::show(lm->meteor, environment == E::night);
    if (!handlers.empty()) {
        for (levelHandler* h : handlers)
            if (h) h->ChangeTheme();
        return;
    }
    // Reached only with an empty list; a list holding nothing but null entries still returns
    // above.
    std::vector<levelHandler*> all;
    world.findObjectsOfType(all, true);
    for (levelHandler* h : all)
        h->ChangeTheme();
}

}  // namespace zoomaloo

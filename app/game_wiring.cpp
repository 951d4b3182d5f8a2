/*
 * Joins the engine's world to the game's singletons, scenes and optional bot. Scene names go back
 * as plain strings, so callers need none of the game's headers.
 */
#include "app/game_wiring.h"

#include "engine/core/world_instance.h"
#include "game/bot/bot_player.h"
#include "game/run/constants.h"
#include "game/run/constants_inspect.h"
#include "game/scenes/creature_showcase.h"
#include "game/scenes/game_scenes.h"
#include "game/shell/settings_screen.h"

namespace app {

std::string wireGame(engine::World& world, engine::Settings& settings,
                     std::function<ScreenSize()> screen, bool bot) {
    const engine::WorldScope scope(world);  // the settings below are this world's
    zoomaloo::Constants::Instance().deviceModel = screen().deviceModel;
    // `screen` is moved into the lambda here, so the direct call for the device model has to come
    // before. The model is thus read once, while width, height and dpi are asked for again
    // whenever the lambda runs.
    zoomaloo::Constants::Instance().Bind(&settings, [screen = std::move(screen)] {
        const ScreenSize s = screen();
        return zoomaloo::ScreenMetrics{s.width, s.height, s.dpi};
    });
    zoomaloo::registerGameScenes(world);
    zoomaloo::publishConstants(world);  // the dump and scripts read and set its fields
    if (bot) zoomaloo::BotPlayer::enable(world);
    return zoomaloo::kFirstScene;
}

void setDeveloperSession(engine::World& world, bool on) {
    const engine::WorldScope scope(world);
    zoomaloo::SettingsScreen::developerMode = on;
}

std::string gameDemoScene(const std::string& name) {
    if (name == "creatures") return zoomaloo::scene::kCreatureShowcaseScene;
    return {};
}

const char* gameMenuScene() {
    return "Game";
}

}  // namespace app

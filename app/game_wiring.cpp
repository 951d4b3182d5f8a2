#include "app/game_wiring.h"

#ifdef ZOO_APP_HAS_GAME
#include "engine/core/world_instance.h"
#include "game/bot/bot_player.h"
#include "game/run/constants.h"
#include "game/scenes/creature_showcase.h"
#include "game/scenes/game_scenes.h"
#endif

namespace app {

bool gameAvailable() {
#ifdef ZOO_APP_HAS_GAME
    return true;
#else
    return false;
#endif
}

std::string wireGame([[maybe_unused]] engine::World& world,
                     [[maybe_unused]] engine::Settings& settings,
                     [[maybe_unused]] std::function<ScreenSize()> screen,
                     [[maybe_unused]] bool bot) {
#ifdef ZOO_APP_HAS_GAME
    const engine::WorldScope scope(world);  // the settings below are this world's
    zoomaloo::Constants::Instance().deviceModel = screen().deviceModel;
    zoomaloo::Constants::Instance().Bind(&settings, [screen = std::move(screen)] {
        const ScreenSize s = screen();
        return zoomaloo::ScreenMetrics{s.width, s.height, s.dpi};
    });
    zoomaloo::registerGameScenes(world);
    if (bot) zoomaloo::BotPlayer::enable(world);
    return zoomaloo::kFirstScene;
#else
    return {};
#endif
}

std::string gameDemoScene([[maybe_unused]] const std::string& name) {
#ifdef ZOO_APP_HAS_GAME
    if (name == "creatures") return zoomaloo::scene::kCreatureShowcaseScene;
#endif
    return {};
}

const char* gameMenuScene() {
    return "Game";
}

}  // namespace app

// A world change as a portal makes it, the music a scene starts with in every world, and the
// night obstacle line written once per run.
#include "game/env/environment_switch.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/log/log.h"
#include "engine/render/sprite_renderer.h"
#include "game/env/image_changer.h"
#include "game/env/level_handler.h"
#include "game/run/level_manager.h"
#include "game/shell/audio_manager.h"
#include "support/game_world.h"

namespace zoomaloo {
namespace {

using E = Constants::environments;

const engine::AudioClip* musicClip(std::size_t i) {
    for (const auto& e : AudioManager::instance->soundClips)
        if (e.clipType == AudioManager::ClipType::clipsBG)
            return i < e.clips.size() ? e.clips[i] : nullptr;
    return nullptr;
}

// A silent world has no synthesised sounds: the music and portal clips get short stand-ins
// under their recipe names, as the sound table names them.
void standInClips(engine::World& world) {
    auto* audio = world.system<engine::AudioSystem>();
    ASSERT_NE(audio, nullptr);
    const std::int16_t samples[64] = {};
    for (const char* name : {"music_normal", "music_halloween", "music_christmas", "portal_night",
                             "portal_snow", "portal_halloween", "portal_christmas", "btn_click"})
        audio->clips().addPcm(name, samples, 22050, 1);
}

// A returning player: the tutorial is done, so the stored world is played.
void returning(testing::GameWorld& game, int environment) {
    game.store().setString("PlayerData", "{\"IsTutorialDone\":true,\"IsUITutorialDone\":true}");
    game.store().setInt("currentEnvironment", environment);
    game.boot("StartScreen");
    Constants::Instance().SetIsTutorialDone(true);
    standInClips(game.world());
    game.world().scenes().loadImmediately("Game");
    game.frames(2);
}

TEST(WorldMusic, EveryWorldHasMusicWhenTheSceneStarts) {
    // Night and snow play the normal music; halloween and christmas their own.
    for (auto [env, clip] : {std::tuple{1, 0u}, std::tuple{2, 0u}, std::tuple{0, 0u},
                             std::tuple{3, 1u}, std::tuple{4, 2u}}) {
        testing::GameWorld game("music");
        returning(game, env);
        ASSERT_NE(AudioManager::instance, nullptr);
        ASSERT_NE(musicClip(clip), nullptr);
        EXPECT_EQ(AudioManager::instance->currentMusic(), musicClip(clip)) << "world " << env;
    }
}

TEST(SwitchEnvironment, DoesWhatRunningThroughThePortalDoes) {
    testing::GameWorld game("switch");
    returning(game, 0);
    LevelManager& lm = *LevelManager::Instance;
    engine::World& w = game.world();
    // The scene's own backdrop is re-themed through the handlers found in the world.
    engine::GameObject* trees = w.find("Parallax/Layer_trees");
    ASSERT_NE(trees, nullptr);
    struct Case {
        E env;
        int index;
        bool meteor;
        const char* sound;
        std::size_t music;
        const char* trees;
    };
    for (const Case c :
         {Case{E::night, 5, true, "portalEnter 0", 0, "backgrounds/night_trees"},
          Case{E::halloween, 7, false, "portalEnter 2", 1, "backgrounds/halloween_trees"},
          Case{E::christmas, 8, false, "portalEnter 3", 2, "backgrounds/christmas_trees"},
          Case{E::snow, 6, false, "portalEnter 1", 0, "backgrounds/snow_trees"},
          Case{E::normal, 0, false, nullptr, 0, "backgrounds/normal_trees"}}) {
        AudioManager::instance->PlaySound(AudioManager::ClipType::btnClick);
        SwitchEnvironment(w, c.env, {});
        EXPECT_EQ(Constants::Instance().currentEnvironment(), c.env);
        EXPECT_EQ(lm.bgIndex, c.index);
        ASSERT_NE(lm.meteor, nullptr);
        EXPECT_EQ(lm.meteor->activeSelf(), c.meteor) << c.index;
        EXPECT_EQ(AudioManager::instance->lastEffect(), c.sound ? c.sound : "btnClick");
        EXPECT_EQ(AudioManager::instance->currentMusic(), musicClip(c.music)) << c.index;
        EXPECT_EQ(trees->getComponent<engine::SpriteRenderer>()->sprite(), c.trees);
    }
}

TEST(NightObstacles, TheirLogLineIsWrittenOncePerRun) {
    testing::GameWorld game("night-line");
    auto lines = [] {
        int n = 0;
        for (const auto& l : engine::log::capturedErrors())
            n += l.text == "in night mode";
        return n;
    };
    engine::log::clearCapture();
    for (int run = 1; run <= 2; ++run) {
        if (run == 1)
            returning(game, 1);
        else
            game.world().scenes().loadImmediately("Game");
        game.frames(2);
        LevelManager::Instance->PlayState();
        game.run(12);  // the ground chain carries an obstacle every few platforms
        EXPECT_EQ(lines(), run) << "run " << run << " distance "
                                << LevelManager::Instance->DistanceTraveled << " env "
                                << static_cast<int>(Constants::Instance().currentEnvironment());
    }
}

}  // namespace
}  // namespace zoomaloo
